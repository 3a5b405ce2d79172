/*
 * Carries data requests between the program and the data service as six-element envelopes, and
 * unpacks the answers into the AdoSets and LayoutSets slots. Each Request function builds an
 * envelope and passes it to SendRequest. SendRequest hands it to the remote hook or to a fresh
 * in-process TMidServerService, retries once after ServerFailover, and passes the result to
 * ProcessResult. ProcessResult dispatches on the envelope's first element and leaves the outcome
 * of change and exec requests in file-level globals, which LastApplyError, LastApplyFailedRows and
 * LastExecError read back. RequestApplyRows must set g_lastApplyTable before sending, because
 * ProcessResult names that table in its error message.
 */
#include "data/Requests.h"

#include "common/AppPaths.h"
#include "common/Errors.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/DbErrorText.h"
#include "data/JsonRows.h"
#include "data/BatchTransaction.h"
#include "data/TMidServerService.h"
#include "data/RecordsetXml.h"
#include "data/RowsPayload.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace nemosa {

namespace {

// Error text of the last ExecResult; RequestExec clears it before each send.
QString g_lastExecError;
QString g_lastApplyTable; // the table of the change request in flight, named in its error message
// Filled from an ApplyResult and cleared by RequestApplyRows before each send, so a request that
// gets no answer leaves both empty.
QList<int> g_lastApplyFailedRows;
QString g_lastApplyError;

// Shows the busy state for the lifetime of a scope, so every return and exception path of
// SendRequest restores it; does nothing when no Busy hook is installed.
struct BusyScope {
    BusyScope() {
        if (DataRequestHooks().Busy)
            DataRequestHooks().Busy(true);
    }
    ~BusyScope() {
        if (DataRequestHooks().Busy)
            DataRequestHooks().Busy(false);
    }
};

// A result envelope of six null elements, the shape each handshake fills in and ProcessResult
// reads positions 0 to 4 from.
QVariantList EmptyResult() { return QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}; }

} // namespace

// One process-wide hook set, created on first use; each hook is checked for being set before it is
// called.
RequestHooks& DataRequestHooks() {
    static RequestHooks hooks;
    return hooks;
}

QString PatchFilePath() {
    return QDir(AppPaths::InstallRoot()).filePath(QStringLiteral("BIN/NEMOSA_patch.ini"));
}

void WriteIniInt(const QString& file, const QString& section, const QString& key, int value) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(section + u'/' + key, value);
    ini.sync();
}

// Only port index 9 advances the server: server 2 on port 9 becomes server 3 on port 0, and server
// 3 on port 9 becomes 4, which wraps to 1. With any other port both numbers stay as they are, but
// the range check, the INI writes and the re-read still run.
void ServerFailover() {
    SessionState& s = Session();
    if (s.PortNo == 9) {
        s.ServerNo = s.ServerNo + 1;
        s.PortNo = 0;
    }
    if (s.ServerNo > 3)
        s.ServerNo = 1;
    WriteIniInt(PatchFilePath(), QStringLiteral("FILEINFO"), QStringLiteral("SERVER"), s.ServerNo);
    WriteIniInt(PatchFilePath(), QStringLiteral("FILEINFO"), QStringLiteral("PORT"), s.PortNo);
    if (DataRequestHooks().DMRead)
        DataRequestHooks().DMRead();
}

int SendRequest(const QVariantList& request) {
    // Runs before the busy scope and outside the try, so the server choice is re-read before every
    // request.
    if (DataRequestHooks().ProcServerRead)
        DataRequestHooks().ProcServerRead();
    BusyScope busy;
    try {
        SessionState& s = Session();
        if (s.DataPathMode == QStringLiteral("remote")) {
            // The server's own service serves the request; the remote path does its own fail-over.
            QVariantList remoteResult = EmptyResult();
            // Without a remote hook, or when the hook reports nothing carried out, the request
            // fails here with no fail-over of its own.
            if (!DataRequestHooks().RemoteHandshake ||
                DataRequestHooks().RemoteHandshake(request, remoteResult) <= 0)
                return 0;
            ProcessResult(remoteResult);
            return 1;
        }
        QVariant result = EmptyResult();
        // The session's stored connection text is the identity the handshake is made with.
        s.IDStoreText = s.StoredConnText;
        TMidServerService service(QStringLiteral("0"));
        service.SetDirectRows(true); // in process: rows travel without their JSON and XML texts
        const QString tag = QStringLiteral("La--");
        int count = service.DoHandshake(s.IDStoreText, tag, s.VerProgramText, QStringLiteral("."), request, result);
        // One retry: after the fail-over the identity falls back to "S0" when it is empty, and a
        // second failure gives 0.
        if (count <= 0) {
            ServerFailover();
            if (s.IDStoreText.isEmpty())
                s.IDStoreText = QStringLiteral("S0");
            count = service.DoHandshake(s.IDStoreText, tag, s.VerProgramText, QStringLiteral("."), request, result);
            if (count <= 0)
                return 0;
        }
        ProcessResult(result.toList());
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

// The state_chk column is appended only when the layout has at least one named field. An empty
// layout keeps the dataset's current fields, and JSON rows are then loaded into whatever the slot
// already holds. The layout copy is taken before the rows are appended.
void LoadRows(const QString& layout, const QString& rows, int slot) {
    const std::shared_ptr<DataSet> ds = AdoSets().at(slot);
    try {
        if (!layout.isEmpty()) {
            DataSet shape;
            XmlToDataSet(layout, shape);
            QList<FieldDef> fields;
            for (const FieldDef& f : shape.Fields())
                if (!f.name.isEmpty())
                    fields.append(f);
            if (!fields.isEmpty()) {
                FieldDef chk;
                chk.name = QStringLiteral("state_chk");
                chk.type = FieldType::Integer;
                fields.append(chk);
                ds->SetFields(fields);
                ds->Open();
            }
        }
        LayoutSets().replace(slot, std::shared_ptr<DataSet>(ds->CloneLayout()));
        if (!rows.isEmpty())
            JsonToDataSet(rows, *ds);
    } catch (const InputError& e) {
        // Unreadable layout or rows are shown to the user, not thrown; the slot keeps whatever had
        // been loaded by then.
        Messages().show(e.text());
    }
}

void ProcessResult(const QVariantList& result) {
    if (result.isEmpty())
        return;
    // Element 0 names the result kind and the other positions depend on it; element 4 carries the
    // slot for open and stored-procedure results.
    switch (result.value(0).toInt()) {
    case Envelope::OpenResult: {
        const int slot = result.value(4).toInt();
        // Element 1 holds either rows passed in process or text. With rows, the fields come from
        // ExchangedLayout, so both paths give the same field types.
        if (const std::shared_ptr<const DataSet> rows = PayloadRows(result.value(1))) {
            const std::shared_ptr<DataSet> ds = AdoSets().at(slot);
            // The layout as the exchange gives it, the rows as they were read.
            CopyRows(*ds, ExchangedLayout(rows->Fields()), *rows, VisibleRows(*rows));
            LayoutSets().replace(slot, std::shared_ptr<DataSet>(ds->CloneLayout()));
            break;
        }
        const QString e2 = result.value(2).toString();
        // The "ReturnStr" marker in element 2 means element 1 is a plain answer text for
        // GlobalTable, not rows.
        if (e2 == QStringLiteral("ReturnStr")) {
            GlobalTable().ReturnStr = result.value(1).toString();
            return;
        }
        if (e2.isEmpty())
            return; // the query failed; the slot keeps its fresh, closed dataset
        const std::shared_ptr<DataSet> ds = AdoSets().at(slot);
        try {
            XmlToDataSet(e2, *ds);
        } catch (const InputError& e) {
            Messages().show(e.text());
            return;
        }
        // When the XML already carried rows, nothing more is done; otherwise element 1's JSON rows
        // are appended under the fields the XML gave.
        if (ds->RecordCount() > 0)
            return;
        LoadRows(QString(), result.value(1).toString(), slot);
        break;
    }
    case Envelope::ApplyResult: {
        // Element 2 lists the failed row positions separated by commas; e.g. "0, 3," gives [0, 3],
        // because empty parts are dropped and each part is trimmed before conversion.
        g_lastApplyFailedRows.clear();
        for (const QString& part : result.value(2).toString().split(u',', Qt::SkipEmptyParts))
            g_lastApplyFailedRows.append(part.trimmed().toInt());
        const QString err = result.value(1).toString();
        g_lastApplyError = err;
        // Inside a batch the batch's owner reports the refused rows.
        if (!err.isEmpty() && !BatchTransaction::OpenOnAny())
            Messages().show(TranslateDbError(err, g_lastApplyTable));
        break;
    }
    case Envelope::StoredProcResult:
        // Element 2 is the layout XML, element 1 the JSON rows and element 4 the slot.
        LoadRows(result.value(2).toString(), result.value(1).toString(), result.value(4).toInt());
        break;
    case Envelope::ExecResult:
        g_lastExecError = result.value(2).toString();
        break;
    default:
        break;
    }
}

int RequestOpen(const QString& sql, int slot, bool slotWasFilled) {
    try {
        return SendRequest({Envelope::OpenCommand, sql, 0, 0, slot, slotWasFilled ? 1 : 0});
    } catch (const std::exception&) {
        ServerFailover();
        return 0;
    }
}

int RequestApply(int slot, const QString& table, const QVariant& key) {
    // Sends every visible row in view order, so failed positions match the rows as they are shown.
    return RequestApplyRows(slot, table, key, VisibleRows(*AdoSets().at(slot)));
}

int RequestApplyRows(int slot, const QString& table, const QVariant& key, const QList<int>& storedRows) {
    g_lastApplyFailedRows.clear();
    g_lastApplyTable = table;
    g_lastApplyError.clear();
    try {
        const std::shared_ptr<DataSet> ds = AdoSets().at(slot);
        const std::shared_ptr<DataSet> layout = LayoutSets().at(slot);
        auto rows = std::make_shared<DataSet>();
        // The rows are copied under the slot's current fields into a dataset of their own, so
        // later edits to the slot do not change what was sent.
        CopyRows(*rows, ds->Fields(), *ds, storedRows);
        return SendRequest({Envelope::ApplyCommand, 2, table, QVariant::fromValue(RowsPayload{layout}), key,
                            QVariant::fromValue(RowsPayload{rows})});
    } catch (const std::exception&) {
        ServerFailover();
        return 0;
    }
}

QString LastApplyError() { return g_lastApplyError; }

int RequestExec(const QString& sql) {
    g_lastExecError.clear();
    const QString zero = QStringLiteral("0");
    // Returns 1 only when the send succeeded and the ExecResult carried no error text. A send that
    // fails without an error text gets a fixed message, so LastExecError is never empty after a 0.
    if (SendRequest({Envelope::ExecCommand, sql, zero, zero, zero, zero}) <= 0) {
        if (g_lastExecError.isEmpty())
            g_lastExecError = QStringLiteral("요청을 처리하지 못했습니다.");
        return 0;
    }
    return g_lastExecError.isEmpty() ? 1 : 0;
}

QString LastExecError() { return g_lastExecError; }

QList<int> LastApplyFailedRows() { return g_lastApplyFailedRows; }

int RequestStoredProc(const QString& procName, int slot, const QStringList& names, const QStringList& values,
                      const QList<int>& sizes) {
    // The slot gets a fresh dataset before the call, so after a failure it no longer holds the
    // previous rows.
    AdoSets().replace(slot);
    QVariantList sizeList;
    for (int s : sizes)
        sizeList.append(s);
    // Element 5 holds the slot followed by a 0, unlike the flat slot position of an open request.
    const QVariantList slotInfo{slot, 0};
    const int r = SendRequest({Envelope::StoredProcCommand, procName, QVariant(names), QVariant(values),
                               QVariant(sizeList), QVariant(slotInfo)});
    if (r <= 0) {
        Messages().show(QStringLiteral("Select 서버장애입니다.(Stored ). 관리자에게 연락바랍니다."));
    }
    return r;
}

bool CodeExists(const QString& table, const QString& field, const QString& value) {
    // Table and field are spliced into the SQL as given, and only the value is quoted through
    // SqlQuote. The check uses the CodeCheck slot, whose number is also the Emp slot.
    return GlobalTable().IsOpen_CodeCheck(
        slot::CodeCheck, QStringLiteral("select * from ") + table + QStringLiteral(" where ") + field + QStringLiteral(" = ") +
                             SqlQuote(value));
}

bool CodeExistsSql(const QString& sql) { return GlobalTable().IsOpen_CodeCheck(slot::CodeCheck, sql); }

QString StripQuotes(const QString& text) {
    QString out = text;
    // Every quote character is removed wherever it stands; e.g. it's "ok" becomes its ok.
    out.remove(u'"').remove(u'\'');
    return out;
}

QStringList SplitByText(const QString& text, const QString& separator) {
    if (separator.isEmpty())
        return {text};
    // Appending one separator makes the split end with an empty piece, which is then dropped. So
    // "a,b" gives [a, b], "a," gives [a, ""] and an empty text gives [""].
    QStringList parts = (text + separator).split(separator);
    parts.removeLast();
    return parts;
}

} // namespace nemosa
