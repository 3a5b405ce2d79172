#pragma once

#include "remote/RemoteChannel.h"

#include <QByteArray>
#include <QDateTime>

namespace nemosa::remote {

/// Client proxy of MidService (library "MidServiceLibrary"): files, time, versions and programs of
/// the server. File and folder names are relative to the server's root. Every call throws
/// RemoteError when it fails or the server refuses it.
class TMidService_Proxy {
public:
    explicit TMidService_Proxy(TRemoteChannel& channel) : m_channel(channel) {}

    int Sum(int A, int B);
    bool UploadAfile(const QString& FileName, const QByteArray& FileBin);
    bool DownloadAFile(const QString& FileName, QByteArray& FileBin);
    QDateTime GetServerTime();
    /// The version text of each named program, joined by "^" in the order given.
    QString GetVersion(const QString& Exe1, const QString& Exe2, const QString& Exe3, const QString& Exe4);
    /// One line per entry of the folder: name (folders end in "/"), tab, size, tab, modification time.
    QString GetDirFile(const QString& aDir1);
    bool Server_Excute(const QString& aFile);
    bool Server_KillExcute(const QString& aFile);
    bool Server_mkdir(const QString& aDir);

private:
    RemoteAnswer call(const QString& operation, const QJsonArray& params);
    TRemoteChannel& m_channel;
};

} // namespace nemosa::remote
