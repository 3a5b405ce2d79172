/*
 * Forwards each MidServerService operation through the shared channel by operation name. The
 * parameters go as a JSON array in declaration order, and the result and out values are read back
 * from the answer. Reference parameters are filled from the answer's out list, starting with its
 * first element.
 */
#include "remote/MidServerServiceProxy.h"

#include "remote/EnvelopeJson.h"
#include "remote/RemoteContract.h"

namespace nemosa::remote {

// Every operation goes to the same library and service; only the operation name and parameters
// differ.
RemoteAnswer TMidServerService_Proxy::call(const QString& operation, const QJsonArray& params) {
    return m_channel.Dispatch(MidServerLibrary(), MidServerServiceName(), operation, params);
}

QString TMidServerService_Proxy::Calcuate(int Number) {
    return call(QStringLiteral("Calcuate"), {Number}).result.toString();
}

QString TMidServerService_Proxy::DoExecuteSQL(int SQLOperation, const QString& SQLQuery, int& RecordAffected) {
    const RemoteAnswer a = call(QStringLiteral("DoExecuteSQL"), {SQLOperation, SQLQuery});
    // The affected-record count is the answer's first out value, so the answer must carry at least
    // one.
    RecordAffected = a.out.at(0).toInt();
    return a.result.toString();
}

bool TMidServerService_Proxy::DoHandleTable(int Tableoperation, const QString& TableName, const QString& TableBody,
                                            int& RecordAffected) {
    const RemoteAnswer a = call(QStringLiteral("DoHandleTable"), {Tableoperation, TableName, TableBody});
    RecordAffected = a.out.at(0).toInt();
    return a.result.toBool();
}

int TMidServerService_Proxy::DoHandshake(const QVariant& IDStore, const QVariant& IDNation, const QString& VerProgram,
                                         const QString& VerData, const QVariant& InObjects, QVariant& OutObjects) {
    // IDStore and IDNation go through ElementToJson, and InObjects is sent as a whole request
    // envelope.
    const RemoteAnswer a = call(QStringLiteral("DoHandshake"),
                                {ElementToJson(IDStore), ElementToJson(IDNation), VerProgram, VerData,
                                 RequestToJson(InObjects.toList())});
    const int count = a.result.toInt();
    // OutObjects keeps its previous value when the returned count is zero or negative.
    if (count > 0)
        OutObjects = ElementFromJson(a.out.at(0));
    return count;
}

} // namespace nemosa::remote
