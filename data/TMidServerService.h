#pragma once

#include "data/CompanyScope.h"
#include "data/ConnectionPool.h"
#include "data/DataSet.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;

namespace nemosa {

/// Request and result codes of the envelope.
namespace Envelope {
constexpr int OpenCommand = 1;
constexpr int ApplyCommand = 2;
constexpr int StoredProcCommand = 5;
constexpr int ExecCommand = 9;
constexpr int OpenResult = 65536;
constexpr int ApplyResult = 131072;
constexpr int StoredProcResult = 5;
constexpr int ExecResult = 9;
} // namespace Envelope

/// The in-process data service. One instance serves one request: DoHandshake takes the six-element
/// request envelope and gives the six-element result envelope. Database errors are caught here,
/// written to the error log and returned as text.
class TMidServerService {
public:
    explicit TMidServerService(const QString& title_ = QStringLiteral("0"));
    ~TMidServerService();
    TMidServerService(const TMidServerService&) = delete;
    TMidServerService& operator=(const TMidServerService&) = delete;

    /// Connectivity probe: the decimal text of Number + 1000.
    QString Calcuate(int Number);
    /// Runs one statement on the default connection; the persisted XML of a query's result, empty
    /// otherwise or on an error.
    QString DoExecuteSQL(int SQLOperation, const QString& SQLQuery, int& RecordAffected);
    /// Applies the marked rows of a persisted XML text to a table (update key 0).
    bool DoHandleTable(int Tableoperation, const QString& TableName, const QString& TableBody, int& RecordAffected);
    /// The request entry point; returns a count > 0 when the command was carried out.
    int DoHandshake(const QVariant& IDStore, const QVariant& IDNation, const QString& VerProgram,
                    const QString& VerData, const QVariant& InObjects, QVariant& OutObjects);
    /// Reads DSN.ini (program folder, section "DSN"): "Debug" becomes the tracing switch.
    static void ReadDSN_ini();
    /// Monitoring tick.
    static void Timer1Timer();

    /// Unscrambles a stored connection text (installed by start-up; the scrambler key is a setting).
    static void SetConnectionTextDecoder(std::function<QString(const QString&)> decoder);
    /// The connection text a request's IDStore stands for.
    static QString ResolveConnectionText(const QString& idStore);

    /// How a change request writes its statements: true (the default) runs them in one transaction,
    /// each under its own savepoint, and commits once; false lets every statement commit on its own.
    static void SetApplyInOneTransaction(bool on);
    static bool ApplyInOneTransaction();

    /// In-process callers: rows travel in the envelope as RowsPayload (open results, change
    /// requests) instead of JSON text and layout XML. Off by default: the envelope of texts.
    void SetDirectRows(bool on) { m_directRows = on; }

    /// The company the next requests of this instance run for (the shared server sets it from the
    /// session). A scoped request runs in one transaction of its own that first sets the scope, so
    /// the database's row policies show and take only that company's rows. Without one, the scope of
    /// the thread (CompanyScopeGuard) applies, and without that the request runs as it always did.
    void setRequestScope(std::optional<CompanyScope> scope) { m_scope = std::move(scope); }

    QString title;
    bool mInitialized = false;
    QString mException;
    QString ReturnStr;
    int ResultSuccess = 0;
    int ResultError = 0;
    int FreeChk = 0;

private:
    void PrepareConnection(const QString& connectionText);
    bool IsQueryText(const QString& sql);
    /// Runs a statement; a query's rows go into rows when given. Database errors are caught:
    /// ok is false and ReturnStr holds the message.
    /// The logs get the statement with its values masked (SqlForLog) and, for a changed row, its key.
    int ExecStatement(const QString& tag, const QString& sql, DataSet* rows, bool* ok = nullptr,
                      const QString& rowKey = QString());
    int BuildChangeSql(const QString& tag, DataSet& ds, const QVariant& key, int changeType, const QString& tableName);
    /// Runs a prepared change statement with one row's values; false and ReturnStr set when refused.
    bool ExecBound(const QString& tag, QSqlQuery& q, bool prepared, const QString& sql, const QVariantList& values,
                   int& affected, const std::function<QString()>& rowKey);
    /// The rows of a change request handed in process (RowsPayload) into mDS.
    void LoadChangeRows(const QVariantList& in);
    QString LayoutXmlOf(const DataSet& rows, const QString& sql);
    void RunSavepointStatements(const QStringList& statements);

    int commandOpen(const QString& store, const QString& tag, const QVariantList& in, QVariantList& out);
    int commandApply(const QString& store, const QString& tag, const QVariantList& in, QVariantList& out);
    int commandStoredProc(const QString& store, const QString& tag, const QVariantList& in, QVariantList& out);
    int commandExec(const QString& store, const QString& tag, const QVariantList& in, QVariantList& out);

    /// The scoped request's connection and transaction; 0 (and the reason logged) when refused.
    int RunScoped(const CompanyScope& scope, const QString& store, const QString& tag,
                  const std::function<int()>& command);

    ConnectionPool::Handle m_conn;
    bool m_directRows = false;
    std::optional<CompanyScope> m_scope;
    std::unique_ptr<DataSet> mDS;
    /// Rows (positions in the sent order) whose statement failed during the last change request.
    QList<int> m_failedRows;
};

} // namespace nemosa
