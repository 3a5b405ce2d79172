/*
 * Turns each MidService member into one remote call: call() hands the operation name and its
 * arguments, in order, as a JSON array to the shared TRemoteChannel under the MidService library
 * and service names. Each method then converts the answer's result to its own return type.
 */
#include "remote/MidServiceProxy.h"

#include "remote/RemoteContract.h"

namespace nemosa::remote {

RemoteAnswer TMidService_Proxy::call(const QString& operation, const QJsonArray& params) {
    return m_channel.Dispatch(MidServiceLibrary(), MidServiceName(), operation, params);
}

int TMidService_Proxy::Sum(int A, int B) { return call(QStringLiteral("Sum"), {A, B}).result.toInt(); }

bool TMidService_Proxy::UploadAfile(const QString& FileName, const QByteArray& FileBin) {
    // The bytes travel as Base64 text so they pass through the JSON envelope unchanged.
    return call(QStringLiteral("UploadAfile"), {FileName, QString::fromLatin1(FileBin.toBase64())}).result.toBool();
}

bool TMidService_Proxy::DownloadAFile(const QString& FileName, QByteArray& FileBin) {
    const RemoteAnswer a = call(QStringLiteral("DownloadAFile"), {FileName});
    // The file's bytes come back in Base64 as the first out parameter, and FileBin is set before
    // the result is returned.
    FileBin = QByteArray::fromBase64(a.out.at(0).toString().toLatin1());
    return a.result.toBool();
}

QDateTime TMidService_Proxy::GetServerTime() {
    // The server time arrives as ISO 8601 text with milliseconds; text in any other form gives an
    // invalid QDateTime.
    return QDateTime::fromString(call(QStringLiteral("GetServerTime"), {}).result.toString(), Qt::ISODateWithMs);
}

QString TMidService_Proxy::GetVersion(const QString& Exe1, const QString& Exe2, const QString& Exe3,
                                      const QString& Exe4) {
    return call(QStringLiteral("GetVersion"), {Exe1, Exe2, Exe3, Exe4}).result.toString();
}

QString TMidService_Proxy::GetDirFile(const QString& aDir1) {
    return call(QStringLiteral("GetDirFile"), {aDir1}).result.toString();
}

bool TMidService_Proxy::Server_Excute(const QString& aFile) {
    return call(QStringLiteral("Server_Excute"), {aFile}).result.toBool();
}

bool TMidService_Proxy::Server_KillExcute(const QString& aFile) {
    return call(QStringLiteral("Server_KillExcute"), {aFile}).result.toBool();
}

bool TMidService_Proxy::Server_mkdir(const QString& aDir) {
    return call(QStringLiteral("Server_mkdir"), {aDir}).result.toBool();
}

} // namespace nemosa::remote
