#pragma once

#include "remote/RemoteChannel.h"

#include <QVariant>

namespace nemosa::remote {

/// Client proxy of MidServerService (library "MidServerLibrary"): the operations of the in-process
/// data service, with the same parameters in the same order, served by the server. Every call throws
/// RemoteError when it fails.
class TMidServerService_Proxy {
public:
    explicit TMidServerService_Proxy(TRemoteChannel& channel) : m_channel(channel) {}

    QString Calcuate(int Number);
    QString DoExecuteSQL(int SQLOperation, const QString& SQLQuery, int& RecordAffected);
    bool DoHandleTable(int Tableoperation, const QString& TableName, const QString& TableBody, int& RecordAffected);
    /// InObjects is a request envelope; rows handed in process travel as their texts.
    int DoHandshake(const QVariant& IDStore, const QVariant& IDNation, const QString& VerProgram,
                    const QString& VerData, const QVariant& InObjects, QVariant& OutObjects);

private:
    RemoteAnswer call(const QString& operation, const QJsonArray& params);
    TRemoteChannel& m_channel;
};

} // namespace nemosa::remote
