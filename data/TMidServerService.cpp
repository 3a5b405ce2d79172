/*
 * Serves request envelopes against a pooled database connection. DoHandshake reads the command
 * code in element 0 and hands the padded list to commandOpen, commandApply, commandStoredProc or
 * commandExec. Each of these first calls PrepareConnection, which resolves the connection text,
 * puts it in the session, acquires the pooled connection and makes a fresh DataSet. Open answers
 * rows as JSON with an XML layout, or as the DataSet itself in process. Apply writes changed rows
 * through BuildChangeSql with per-row savepoints, and exec answers an affected count and error
 * text. ReturnStr, mException and ResultSuccess carry state between these steps.
 */
#include "data/TMidServerService.h"

#include "common/AppPaths.h"
#include "common/Errors.h"
#include "common/Logs.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "data/BatchTransaction.h"
#include "data/ChangeSqlBuilder.h"
#include "data/JsonRows.h"
#include "data/PreparedStatements.h"
#include "data/QueryReader.h"
#include "data/RecordsetXml.h"
#include "data/RowsPayload.h"
#include "data/ServiceMonitor.h"
#include "data/SqlText.h"
#include "data/StoredProcedures.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace nemosa {

namespace {

// Read through ApplyInOneTransaction; shared by every service instance in the process.
bool g_applyInOneTransaction = true;

// Empty until SetConnectionTextDecoder; ResolveConnectionText checks it before calling.
std::function<QString(const QString&)>& Decoder() {
    static std::function<QString(const QString&)> d;
    return d;
}

// Prefers the database's own message to the driver's text, both trimmed.
QString ErrorText(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// Pads the envelope to six elements so the handlers can index in[0] to in[5] without range checks;
// longer lists are kept whole.
QVariantList Padded(const QVariantList& in) {
    QVariantList out = in;
    while (out.size() < 6)
        out.append(QVariant());
    return out;
}

// Accepts a string list as well as a variant list and yields a QVariantList of the elements.
QVariantList ListOf(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QStringList)
        return QVariant(v.toStringList()).toList();
    return v.toList();
}

} // namespace

TMidServerService::TMidServerService(const QString& title_) : title(title_) {}

// Drops the DataSet, then moves the destroyed count on, wrapping at 10 (9 becomes 0), and restarts
// the monitor's ticks.
TMidServerService::~TMidServerService() {
    mDS.reset();
    ServiceMonitor::DestroyedCount() = (ServiceMonitor::DestroyedCount() + 1) % 10;
    ServiceMonitor::MonitorTicks() = 0;
}

void TMidServerService::SetConnectionTextDecoder(std::function<QString(const QString&)> decoder) {
    Decoder() = std::move(decoder);
}

void TMidServerService::SetApplyInOneTransaction(bool on) { g_applyInOneTransaction = on; }

bool TMidServerService::ApplyInOneTransaction() { return g_applyInOneTransaction; }

// Three cases in order. A text holding Provider= is used as it is. A text with no Provider at all,
// made only of hex digit pairs, goes through the decoder when one is set, behind an OLE DB
// provider header. Anything else, an empty store included, gives the session's current text, or
// the embedded default when that is empty.
QString TMidServerService::ResolveConnectionText(const QString& idStore) {
    if (idStore.contains(QStringLiteral("Provider="), Qt::CaseInsensitive))
        return idStore;
    static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    if (!idStore.contains(QStringLiteral("Provider"), Qt::CaseInsensitive) && Decoder() &&
        hex.match(idStore).hasMatch())
        return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;User ID=") + Decoder()(idStore);
    const QString current = Session().ConnectionText;
    return current.isEmpty() ? DefaultConnectionText() : current;
}

// Returns the number plus 1000 as text: 5 gives "1005".
QString TMidServerService::Calcuate(int Number) { return QString::number(Number + 1000); }

// Resets the monitor ticks, counts one preparation and points Session().ConnectionText at the
// resolved text, so SqlQuote and CurrentBackend follow this request's backend. mDS is null between
// the reset and the new DataSet, so an exception from resolving or acquiring leaves it null; every
// caller catches it.
void TMidServerService::PrepareConnection(const QString& connectionText) {
    ServiceMonitor::MonitorTicks() = 0;
    ++ServiceMonitor::PreparedCount();
    mInitialized = true;
    mDS.reset();
    const QString resolved = ResolveConnectionText(connectionText);
    Session().ConnectionText = resolved;
    m_conn = ConnectionPool::Acquire(resolved);
    mDS = std::make_unique<DataSet>();
}

// Classifies by the trimmed, lower-cased start. Text beginning with insert, delete, update, exec
// or create is a command; anything else is read as a query. mException also receives the first of
// exec, select, update, delete found anywhere in the text as written, with case counting.
bool TMidServerService::IsQueryText(const QString& sql) {
    const QString t = sql.trimmed().toLower();
    if (sql.contains(QStringLiteral("exec")))
        mException = QStringLiteral("exec ");
    else if (sql.contains(QStringLiteral("select")))
        mException = QStringLiteral("select ");
    else if (sql.contains(QStringLiteral("update")))
        mException = QStringLiteral("update ");
    else if (sql.contains(QStringLiteral("delete")))
        mException = QStringLiteral("delete ");
    for (const char* w : {"insert", "delete", "update", "exec", "create"})
        if (t.startsWith(QLatin1String(w)))
            return false;
    return true;
}

// An empty statement returns 0 and leaves *ok true. On failure the error goes to ReturnStr and
// both logs, *ok becomes false and 0 is returned. ResultSuccess is counted on every path past the
// empty check, failures included.
int TMidServerService::ExecStatement(const QString& tag, const QString& sql, DataSet* rows, bool* ok,
                                     const QString& rowKey) {
    if (ok)
        *ok = true;
    if (sql.isEmpty())
        return 0;
    int affected = 0;
    QSqlQuery q(m_conn.db);
    // Literals and numbers are masked by SqlForLog; rowKey, when given, follows in brackets.
    const QString logged = rowKey.isEmpty() ? SqlForLog(sql) : SqlForLog(sql) + QStringLiteral(" [") + rowKey + u']';
    TraceHistory(tag + u':' + logged);
    bool good;
    if (IsQueryText(sql)) {
        q.setForwardOnly(true);
        good = q.exec(sql);
        if (good) {
            DataSet local;
            DataSet& target = rows ? *rows : local;
            ReadQueryRows(q, *m_conn.dialect, target);
            // Text that IsQueryText takes for a query but the driver reports as no select gives
            // rows affected instead of the row count.
            affected = q.isSelect() ? target.RecordCount() : q.numRowsAffected();
            mException = QStringLiteral("SQL Record= ") + QString::number(target.RecordCount());
        }
    } else {
        good = q.exec(sql);
        if (good) {
            affected = q.numRowsAffected();
            ServiceMonitor::AddHistoryRow(QStringLiteral("exe"), QStringLiteral("Ok"), QStringLiteral("Success"), sql, 1);
        }
    }
    if (!good) {
        const QString msg = ErrorText(q.lastError());
        ReturnStr = msg;
        WriteErrorLog(tag + u'=' + msg + u'=' + logged);
        TraceHistory(QStringLiteral("Error:") + tag + u'=' + msg + u'=' + logged);
        if (ok)
            *ok = false;
        affected = 0;
    }
    ++ResultSuccess;
    return affected;
}

// Uses the fields already read. When the result gave no columns, it takes the layout from the
// record of the dialect's row-less query, and returns an empty text when even that fails.
QString TMidServerService::LayoutXmlOf(const DataSet& rows, const QString& sql) {
    if (rows.FieldCount() > 0)
        return LayoutToXml(rows.Fields());
    // The driver told nothing about the columns: ask for the row-less form of the query.
    QSqlQuery q(m_conn.db);
    if (!q.exec(m_conn.dialect->RowlessQuery(sql)))
        return QString();
    return LayoutToXml(FieldsOfRecord(q.record(), *m_conn.dialect));
}

void TMidServerService::RunSavepointStatements(const QStringList& statements) {
    // SQLite prepares a savepoint statement like any other: kept per connection, not parsed per row.
    // PostgreSQL prepares no savepoint statement (a refused prepare would spoil the transaction); it
    // takes the statements in one text, one round trip to the server for the end of a row's savepoint
    // and the start of the next.
    const schema::Backend backend = m_conn.dialect->backend();
    // Empty texts are dropped. Where the release text is empty, as on SQL Server, only the next
    // SAVEPOINT or the rollback is sent.
    QStringList texts;
    for (const QString& sql : statements)
        if (!sql.isEmpty())
            texts.append(sql);
    // Example on PostgreSQL: "RELEASE SAVEPOINT nemosa_sp" and "SAVEPOINT nemosa_sp" go as one
    // text, "RELEASE SAVEPOINT nemosa_sp; SAVEPOINT nemosa_sp".
    if (backend == schema::Backend::Postgres && texts.size() > 1)
        texts = QStringList{texts.join(QStringLiteral("; "))};
    for (const QString& sql : texts) {
        if (backend == schema::Backend::Sqlite) {
            const PreparedStatements::Statement st = PreparedStatements::Get(m_conn.db, sql);
            // Failures are only written to the error log and the loop goes on; finish releases the
            // cached query's result so it can run again.
            if (!st.prepared || !st.query->exec())
                WriteErrorLog(ErrorText(st.query->lastError()) + u'=' + SqlForLog(sql));
            else
                st.query->finish();
            continue;
        }
        QSqlQuery q(m_conn.db);
        if (!q.exec(sql))
            WriteErrorLog(ErrorText(q.lastError()) + u'=' + SqlForLog(sql));
    }
}

// Binds values by position 0 to n-1. A query that failed to prepare counts as a failure without
// running. rowKey is a callable, so the row's key text is built only when the error log needs it.
bool TMidServerService::ExecBound(const QString& tag, QSqlQuery& q, bool prepared, const QString& sql,
                                  const QVariantList& values, int& affected,
                                  const std::function<QString()>& rowKey) {
    affected = 0;
    bool good = prepared;
    if (good) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        good = q.exec();
    }
    ++ResultSuccess;
    if (good) {
        affected = q.numRowsAffected();
        ServiceMonitor::AddHistoryRow(QStringLiteral("exe"), QStringLiteral("Ok"), QStringLiteral("Success"), sql, 1);
        return true;
    }
    // The statement carries "?" for every value; the log names the row by its key only.
    ReturnStr = ErrorText(q.lastError());
    const QString logged = sql + QStringLiteral(" [") + rowKey() + u']';
    WriteErrorLog(tag + u'=' + ReturnStr + u'=' + logged);
    TraceHistory(QStringLiteral("Error:") + tag + u'=' + ReturnStr + u'=' + logged);
    return false;
}

// Returns the record count plus the rows each statement changed: 3 records with 2 statements of 1
// row each give 5. Failing rows go into m_failedRows as positions, and ReturnStr gets their
// distinct error texts, one a line.
int TMidServerService::BuildChangeSql(const QString& tag, DataSet& ds, const QVariant& key, int changeType,
                                      const QString& tableName) {
    Q_UNUSED(changeType);
    int total = ds.RecordCount();
    ds.First();
    m_failedRows.clear();
    const BoundChanges plan = BuildBoundChanges(ds, key, tableName);
    const qsizetype count = plan.changes.size();
    // With nothing to write, the record count comes back with ReturnStr cleared.
    if (count == 0) {
        ReturnStr.clear();
        return total;
    }
    // One transaction for a request of more than one statement (unless switched off), each statement
    // under its own savepoint, so a failing statement is reported and skipped while the others are
    // written. Inside a batch the batch's transaction holds them.
    // Inside a batch or a scoped request the outer transaction holds them.
    const bool inBatch = OuterTransactionOpenOn(m_conn.db.connectionName());
    // A single statement runs with neither an own transaction nor a savepoint.
    bool ownTransaction = false;
    if (!inBatch && count > 1 && ApplyInOneTransaction()) {
        // If begin fails outside a batch, the statements still run one by one without savepoints,
        // as savepoints needs ownTransaction or inBatch.
        ownTransaction = m_conn.db.transaction();
        if (!ownTransaction)
            WriteErrorLog(tag + u'=' + ErrorText(m_conn.db.lastError()) + QStringLiteral("=begin transaction"));
    }
    const bool savepoints = count > 1 && (ownTransaction || inBatch);

    // Each statement is prepared once per connection and bound per row.
    PreparedStatements::Statement insertQ, updateQ;
    TraceHistory(tag + u':' + plan.insertSql + u'\n' + plan.updateSql);

    // Every failing statement's text is kept: a later statement that succeeds must not hide it.
    QStringList errors;
    // One name serves every row: each row's savepoint is released or rolled back to before the next is
    // set, and a savepoint name used again means the latest one. The end of a row's savepoint waits to go
    // with the start of the next row's.
    const QString sp = QStringLiteral("nemosa_sp");
    // Holds the end of the previous row's savepoint so it is sent with the next SAVEPOINT. For
    // rows A (ok) and B (failing): SAVEPOINT, A, then RELEASE and SAVEPOINT together, B, and after
    // the loop ROLLBACK TO.
    QStringList savepointEnd;
    for (const BoundChange& ch : plan.changes) {
        if (savepoints) {
            savepointEnd.append(m_conn.dialect->SavepointSql(sp));
            RunSavepointStatements(savepointEnd);
            savepointEnd.clear();
        }
        // The insert and update statements are each fetched from PreparedStatements on first use
        // and reused for the later rows of their kind.
        PreparedStatements::Statement& st = ch.isInsert ? insertQ : updateQ;
        const QString& sql = ch.isInsert ? plan.insertSql : plan.updateSql;
        if (!st.query)
            st = PreparedStatements::Get(m_conn.db, sql);
        if (!ch.isInsert)
            ServiceMonitor::ShowSql(sql);
        // Cleared per row, so ReturnStr holds only this row's error when ExecBound fails.
        ReturnStr.clear();
        int affected = 0;
        const bool ok = ExecBound(tag, *st.query, st.prepared, sql, ch.values, affected,
                                  [&] { return ChangeRowKey(ds, ch.row, plan.keyColumns); });
        total += affected;
        if (!ok) {
            m_failedRows.append(ch.row);
            if (!errors.contains(ReturnStr))
                errors.append(ReturnStr);
        }
        if (savepoints)
            savepointEnd.append(ok ? m_conn.dialect->ReleaseSavepointSql(sp)
                                   : m_conn.dialect->RollbackToSavepointSql(sp));
    }
    // Sends the last row's release or rollback, which the loop left waiting.
    RunSavepointStatements(savepointEnd);
    // Frees the results of the cached queries so the next request can run them again.
    for (const auto* st : {&insertQ, &updateQ})
        if (st->query)
            st->query->finish();
    // After a refused commit, every planned row is reported failed and the commit error joins the
    // texts.
    if (ownTransaction && !m_conn.db.commit()) {
        const QString msg = ErrorText(m_conn.db.lastError());
        m_conn.db.rollback();
        WriteErrorLog(tag + u'=' + msg + QStringLiteral("=commit"));
        // Nothing of the request was written.
        errors.append(msg);
        m_failedRows.clear();
        for (const BoundChange& ch : plan.changes)
            m_failedRows.append(ch.row);
    }
    ReturnStr = errors.join(u'\n');
    return total;
}

// Fills mDS from in-process payloads: in[3] gives the layout, through ExchangedLayout, and in[5]
// gives the rows. Example: layout (id, name) and rows (name, id, extra) map id from place 1 and
// name from place 0 by lower-cased name, and extra is dropped. A layout column with no match stays
// null in every row.
void TMidServerService::LoadChangeRows(const QVariantList& in) {
    const std::shared_ptr<const DataSet> layout = PayloadRows(in[3]);
    const std::shared_ptr<const DataSet> rows = PayloadRows(in[5]);
    mDS->SetFields(ExchangedLayout(layout->Fields()));
    mDS->Open();
    // Columns are matched by name as the JSON text matches them; the same layout matches by place.
    const QList<FieldDef>& to = mDS->Fields();
    const QList<FieldDef>& from = rows->Fields();
    QList<int> source(to.size(), -1);
    bool samePlaces = to.size() == from.size();
    for (int i = 0; samePlaces && i < to.size(); ++i)
        samePlaces = to[i].name == from[i].name;
    if (samePlaces) {
        for (int i = 0; i < to.size(); ++i)
            source[i] = i;
    } else {
        QHash<QString, int> byName;
        for (int i = 0; i < from.size(); ++i)
            byName.insert(from[i].name.toLower(), i);
        for (int i = 0; i < to.size(); ++i)
            source[i] = byName.value(to[i].name.toLower(), -1);
    }
    QVariantList row(to.size());
    for (int r = 0; r < rows->RecordCount(); ++r) {
        for (int i = 0; i < to.size(); ++i)
            row[i] = source[i] < 0 ? QVariant() : rows->ValueAt(r, source[i]);
        mDS->AppendRecord(row);
    }
    mDS->First();
}

// Runs in[1] and answers {OpenResult, e1, e2, row count, in[4], in[5]}, echoing in[4] and in[5]. A
// connection failure returns 0 and leaves out untouched. A failing statement still answers, with a
// row count of 0.
int TMidServerService::commandOpen(const QString& store, const QString& tag, const QVariantList& in,
                                   QVariantList& out) {
    FreeChk = 1;
    const QString sql = in[1].toString();
    try {
        PrepareConnection(store);
    } catch (const std::exception& e) {
        const QString msg = QString::fromStdString(e.what());
        WriteErrorLog(msg);
        ServiceMonitor::AddHistoryRow(QStringLiteral("error"), QStringLiteral("Failure"), msg, sql, 0);
        return 0;
    }
    const bool isQuery = IsQueryText(sql);
    const auto shared = std::make_shared<DataSet>();
    DataSet& rows = *shared;
    ExecStatement(tag, sql, &rows);
    const int rowCount = rows.RecordCount();
    QVariant e1, e2;
    // A statement containing "MAX(" as written answers only the first cell of the first row as
    // text in e1, with the literal "ReturnStr" in e2.
    if (sql.contains(QStringLiteral("MAX("))) {
        e2 = QStringLiteral("ReturnStr");
        e1 = rows.RecordCount() > 0 && rows.FieldCount() > 0 ? rows.TextAt(0, 0) : QString();
    } else if (m_directRows && isQuery && rows.FieldCount() > 0) {
        // In process: the rows themselves.
        e1 = e2 = QVariant::fromValue(RowsPayload{shared});
    } else {
        const QString rowsJson = isQuery ? DataSetToJson(rows) : QString();
        // The layout travels as row-less XML, the rows as JSON.
        e2 = isQuery ? LayoutXmlOf(rows, sql) : QString();
        e1 = rowsJson;
    }
    out = {Envelope::OpenResult, e1, e2, rowCount, in[4], in[5]};
    ServiceMonitor::AddHistoryRow(RedactConnectionText(store), QStringLiteral("Run SQL"),
                                  QString::number(ServiceMonitor::RequestCounter()), sql, rowCount);
    return 1;
}

// Answers {ApplyResult, error texts, failed row positions, "", "", ""}. in[1] is the change type,
// in[2] the table (upper-cased before use), in[3] the layout, in[4] the key and in[5] the rows.
int TMidServerService::commandApply(const QString& store, const QString& tag, const QVariantList& in,
                                    QVariantList& out) {
    FreeChk = 1;
    const QString table = in[2].toString();
    ServiceMonitor::AddHistoryRow(RedactConnectionText(store), QStringLiteral("Mod Data"),
                                  QString::number(ServiceMonitor::RequestCounter()), table, 0);
    const std::shared_ptr<const DataSet> layoutRows = PayloadRows(in[3]);
    // A layout with no fields (payload) or empty text (XML) answers 0 before any connection is
    // prepared.
    if (layoutRows ? layoutRows->FieldCount() == 0 : in[3].toString().isEmpty())
        return 0;
    try {
        PrepareConnection(store);
        // The in-process path needs both layout and rows as payloads; otherwise the layout is read
        // as XML and the rows as JSON.
        const bool direct = layoutRows && PayloadRows(in[5]);
        if (!direct)
            XmlToDataSet(in[3].toString(), *mDS);
        try {
            if (direct)
                LoadChangeRows(in);
            else
                JsonToDataSet(in[5].toString(), *mDS);
        } catch (const InputError& e) {
            // Bad row data is shown to the user, then rethrown to the outer handler, which logs it
            // and answers 0.
            Messages().show(e.text());
            throw;
        }
        BuildChangeSql(tag, *mDS, in[4], in[1].toInt(), table.toUpper());
        if (ResultSuccess > 0)
            mException += QStringLiteral("Success = %1").arg(ResultSuccess);
        if (ResultError > 0)
            mException += QStringLiteral(" , Failure = %1").arg(ResultError);
        // [1] every distinct database error text of the request, one a line (empty when none);
        // [2] the positions (0-based, in the order the rows were sent) of the rows whose statement
        //     failed, joined by "," (empty when every statement was written); [3]..[5] empty.
        QStringList failed;
        for (int r : m_failedRows)
            failed.append(QString::number(r));
        out = {Envelope::ApplyResult, ReturnStr, failed.join(u','), QString(), QString(), QString()};
        return 1;
    } catch (const std::exception& e) {
        const QString msg = QString::fromStdString(e.what());
        WriteErrorLog(msg);
        ServiceMonitor::AddHistoryRow(QStringLiteral("error"), QStringLiteral("Failure"), msg, table, 0);
        return 0;
    }
}

// A built-in procedure registered under the name comes before the database's own, and a backend
// without stored procedures refuses any unregistered name. Answers {StoredProcResult, rows as
// JSON, layout XML, row count, in[5] slot info}.
int TMidServerService::commandStoredProc(const QString& store, const QString& tag, const QVariantList& in,
                                         QVariantList& out) {
    FreeChk = 1;
    const QString name = in[1].toString();
    try {
        PrepareConnection(store);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromStdString(e.what()));
        return 0;
    }
    DataSet rows;
    try {
        QList<ProcedureParam> params;
        // One parameter comes as a plain string in in[2], with its value in in[3] and size 7;
        // otherwise in[2], in[3] and in[4] are parallel lists of names, values and sizes.
        if (in[2].metaType().id() == QMetaType::QString) {
            params.append({in[2].toString(), in[3].toString(), 7});
        } else {
            const QVariantList names = ListOf(in[2]), values = ListOf(in[3]), sizes = ListOf(in[4]);
            for (int i = 0; i < names.size(); ++i)
                params.append({names[i].toString(), values.value(i).toString(), sizes.value(i).toInt()});
        }
        TraceHistory(tag + u':' + name);
        if (const auto* proc = StoredProcedures::Find(name)) {
            (*proc)(ProcedureCall{m_conn.db, m_conn.dialect, params}, rows);
        } else if (m_conn.dialect->hasStoredProcedures()) {
            QStringList names;
            for (const auto& p : params)
                names.append(p.name);
            QSqlQuery q(m_conn.db);
            q.setForwardOnly(true);
            // The dialect writes one ? per parameter, bound in the order of params, for example
            // "exec p @a = ?, @b = ?" on SQL Server.
            if (!q.prepare(m_conn.dialect->StoredProcCallSql(name, names)))
                throw InputError(ErrorText(q.lastError()));
            for (const auto& p : params)
                q.addBindValue(p.value);
            if (!q.exec())
                throw InputError(ErrorText(q.lastError()));
            ReadQueryRows(q, *m_conn.dialect, rows);
        } else {
            throw InputError(QStringLiteral("저장 프로시저 '%1'이(가) 없습니다.").arg(name));
        }
        ServiceMonitor::AddHistoryRow(tag, QStringLiteral("S.P"), QStringLiteral("Success"),
                                      QStringLiteral("S.P Record= ") + QString::number(rows.RecordCount()), 1);
    } catch (const std::exception& e) {
        const QString msg = QString::fromStdString(e.what());
        WriteErrorLog(tag + u'=' + msg + u'=' + name);
        TraceHistory(tag + QStringLiteral("Error") + name);
        ServiceMonitor::AddHistoryRow(tag, QStringLiteral("S.P Error"), QStringLiteral("Failure"), mException, 0);
        return 0;
    }
    // The first two elements of in[5] are echoed back in [4] and [5].
    const QVariantList slotInfo = ListOf(in[5]);
    const QString xml = LayoutToXml(rows.Fields());
    ServiceMonitor::ShowSql(xml);
    out = {Envelope::StoredProcResult, DataSetToJson(rows), xml, rows.RecordCount(), slotInfo.value(0),
           slotInfo.value(1)};
    ServiceMonitor::AddHistoryRow(RedactConnectionText(store), QStringLiteral("Stored SQL"),
                                  QString::number(ServiceMonitor::RequestCounter()), name, rows.RecordCount());
    return 1;
}

int TMidServerService::commandExec(const QString& store, const QString& tag, const QVariantList& in,
                                   QVariantList& out) {
    // Cleared first, so [2] holds no earlier request's error; ExecStatement sets it only on
    // failure.
    ReturnStr.clear();
    try {
        PrepareConnection(store);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromStdString(e.what()));
        return 0;
    }
    const int n = ExecStatement(tag, in[1].toString(), nullptr);
    // The statement's error text travels in [2] so that the caller can tell a failed statement.
    out = {Envelope::ExecResult, QString::number(n), ReturnStr, QString(), QString(), QString()};
    return 1;
}

// Resets the per-request counters and needs at least two elements. Under a company scope, the
// member one or else the current one, only the four known commands are accepted. The whole call
// then runs again through RunScoped with m_scope cleared, so the inner call takes the plain switch
// path. OutObjects is set only when the count is positive.
int TMidServerService::DoHandshake(const QVariant& IDStore, const QVariant& IDNation, const QString& VerProgram,
                                   const QString& VerData, const QVariant& InObjects, QVariant& OutObjects) {
    Q_UNUSED(VerProgram);
    Q_UNUSED(VerData);
    mException.clear();
    ResultSuccess = 0;
    ResultError = 0;
    const QString tag = IDNation.toString();
    const QVariantList raw = ListOf(InObjects);
    if (raw.size() <= 1)
        return 0;
    const QVariantList in = Padded(raw);
    const QString store = IDStore.toString();
    QVariantList out;
    int count = 0;
    const std::optional<CompanyScope> scope = m_scope ? m_scope : CurrentCompanyScope();
    if (scope) {
        const int code = in[0].toInt();
        if (code != Envelope::OpenCommand && code != Envelope::ApplyCommand &&
            code != Envelope::StoredProcCommand && code != Envelope::ExecCommand)
            return 0;
        // The same request, inside the scope's transaction.
        std::optional<CompanyScope> own = std::move(m_scope);
        m_scope.reset();
        count = RunScoped(*scope, store, tag, [&] {
            const CompanyScopeGuard unscoped(std::nullopt);
            QVariant result;
            const int n = DoHandshake(IDStore, IDNation, VerProgram, VerData, InObjects, result);
            if (n > 0)
                out = result.toList();
            return n;
        });
        m_scope = std::move(own);
        if (count > 0)
            OutObjects = out;
        return count;
    }
    switch (in[0].toInt()) {
    case Envelope::OpenCommand:
        // Each known command counts one request before it runs; the counter shows in the history
        // rows.
        ++ServiceMonitor::RequestCounter();
        count = commandOpen(store, tag, in, out);
        break;
    case Envelope::ApplyCommand:
        ++ServiceMonitor::RequestCounter();
        count = commandApply(store, tag, in, out);
        break;
    case Envelope::StoredProcCommand:
        ++ServiceMonitor::RequestCounter();
        count = commandStoredProc(store, tag, in, out);
        break;
    case Envelope::ExecCommand:
        ++ServiceMonitor::RequestCounter();
        count = commandExec(store, tag, in, out);
        break;
    default:
        return 0;
    }
    if (count > 0)
        OutObjects = out;
    return count;
}

// Refuses with 0 any backend but PostgreSQL. With no outer transaction open and ScopeChangesOn
// true, the session runs DISCARD ALL and the dialect's set-up statements, then checkSession. Any
// failure there calls ForgetServedScopes and refuses. The command's count is kept only if the
// ScopeTransaction finishes.
int TMidServerService::RunScoped(const CompanyScope& scope, const QString& store, const QString& tag,
                                 const std::function<int()>& command) {
    try {
        PrepareConnection(store);
    } catch (const std::exception& e) {
        WriteErrorLog(tag + u'=' + QString::fromStdString(e.what()));
        return 0;
    }
    if (m_conn.dialect->backend() != schema::Backend::Postgres) {
        // The row policies exist only on the server's PostgreSQL database: refused, never unscoped.
        WriteErrorLog(tag + QStringLiteral("=회사별 격리는 PostgreSQL 데이터베이스에서만 됩니다."));
        return 0;
    }
    if (!OuterTransactionOpenOn(m_conn.db.connectionName()) && ScopeChangesOn(m_conn.db.connectionName(), scope)) {
        // Temporary tables, held cursors and session settings of another company's requests go first.
        QStringList reset{QStringLiteral("DISCARD ALL")};
        reset << m_conn.dialect->sessionSetup();
        for (const QString& sql : reset) {
            QSqlQuery q(m_conn.db);
            if (!q.exec(sql)) {
                WriteErrorLog(tag + u'=' + ErrorText(q.lastError()) + u'=' + sql);
                ForgetServedScopes();
                return 0;
            }
        }
        if (const QString refusal = m_conn.dialect->checkSession(m_conn.db); !refusal.isEmpty()) {
            WriteErrorLog(tag + u'=' + refusal);
            ForgetServedScopes();
            return 0;
        }
    }
    ScopeTransaction transaction(m_conn.db, scope);
    if (!transaction.IsOpen()) {
        WriteErrorLog(tag + u'=' + transaction.Error());
        return 0;
    }
    const int count = command();
    // A refused commit wrote nothing: the request failed whatever its result said.
    return transaction.Finish() ? count : 0;
}

// Runs one statement on the session's connection, as an empty store resolves to the current text.
// A query answers recordset XML with its row count in RecordAffected; a command answers an empty
// text with its affected count. Any failure gives an empty text and RecordAffected 0.
QString TMidServerService::DoExecuteSQL(int SQLOperation, const QString& SQLQuery, int& RecordAffected) {
    Q_UNUSED(SQLOperation);
    RecordAffected = 0;
    try {
        PrepareConnection(QString());
        DataSet rows;
        const bool isQuery = IsQueryText(SQLQuery);
        bool ok = true;
        const int n = ExecStatement(QString(), SQLQuery, &rows, &ok);
        if (!ok)
            return QString();
        RecordAffected = isQuery ? rows.RecordCount() : n;
        return isQuery ? RecordsetToXml(rows) : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

// Applies a recordset XML body to TableName through BuildChangeSql, with key 0. An empty body
// leaves mDS as PrepareConnection made it, with no rows to write. True only when no statement
// reported an error; RecordAffected gets BuildChangeSql's total.
bool TMidServerService::DoHandleTable(int Tableoperation, const QString& TableName, const QString& TableBody,
                                      int& RecordAffected) {
    RecordAffected = 0;
    try {
        PrepareConnection(QString());
        if (!TableBody.isEmpty())
            XmlToDataSet(TableBody, *mDS);
        ReturnStr.clear();
        RecordAffected = BuildChangeSql(QString(), *mDS, 0, Tableoperation, TableName);
        return ReturnStr.isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

void TMidServerService::ReadDSN_ini() {
    const QString path = QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("DSN.ini"));
    QSettings ini(path, QSettings::IniFormat);
    (void)ini.value(QStringLiteral("DSN/CHK"));
    // The DSN/Debug text switches the history log on or off.
    SetHistoryLogOn(ini.value(QStringLiteral("DSN/Debug")).toString());
}

// With the history log "false", the monitor clears after more than 60 ticks, or after more than 6
// once more than one request was counted: tick 7 with a counter of 2 clears it. PrepareConnection
// and the destructor restart the ticks.
void TMidServerService::Timer1Timer() {
    int& ticks = ServiceMonitor::MonitorTicks();
    ++ticks;
    if (HistoryLogOn() == QStringLiteral("false") &&
        (ticks > 60 || (ticks > 6 && ServiceMonitor::RequestCounter() > 1))) {
        ServiceMonitor::Clear();
        ticks = 0;
    }
}

} // namespace nemosa
