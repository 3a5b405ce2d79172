#pragma once

#include "data/ConnectionPool.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QSqlError;

namespace nemosa {

/// A statement with the values bound to its "?" marks.
struct BoundStatement {
    QString sql;
    QVariantList values;
};

/// Batch work in one transaction with a savepoint per unit (an employee, a day, a pay row): one
/// unit's refused statement is rolled back and reported while the other units land together.
///
///     BatchTransaction batch;                       // the data road's connection of the session
///     for (const Employee& e : employees) {
///         BatchTransaction::Unit unit(batch);       // SAVEPOINT
///         GlobalTable().FuncSave(...);              // the usual requests, on the same connection
///         if (LastApplyFailedRows().isEmpty())
///             unit.Release();                       // RELEASE; else the destructor rolls the unit back
///         else
///             ...count and report the employee, keep its change mark...
///     }
///     if (!batch.Commit()) ...every released unit is lost: report them all, keep their marks...
///
/// While a batch is open, change requests on its connection write inside it (a request of more than
/// one statement still puts each statement under a savepoint of its own) and do not show their
/// database errors: the batch owner reports them (LastApplyError()). A batch not committed is rolled
/// back by its destructor. Batches do not nest.
///
/// Work that must land whole or not at all (a procedure that replaces a month, a sign-up) goes
/// through RunAll: in a transaction of its own, or, when a batch is open on the same connection,
/// under a savepoint of that batch.
class BatchTransaction {
public:
    /// Opens the batch on the connection the data road uses for the session's connection text.
    BatchTransaction();
    /// Opens the batch on the connection of a given text.
    explicit BatchTransaction(const QString& connectionText);
    ~BatchTransaction();
    BatchTransaction(const BatchTransaction&) = delete;
    BatchTransaction& operator=(const BatchTransaction&) = delete;

    /// False when the transaction could not begin (Error() says why); units then do nothing and
    /// every request commits on its own.
    bool IsOpen() const { return m_open; }
    QString Error() const { return m_error; }
    /// Commits every released unit. False (and everything rolled back) when the database refuses;
    /// true when the batch never opened (its requests committed on their own).
    bool Commit();
    void Rollback();

    /// One unit of work under its own savepoint; rolled back unless released.
    class Unit {
    public:
        explicit Unit(BatchTransaction& batch);
        ~Unit();
        Unit(const Unit&) = delete;
        Unit& operator=(const Unit&) = delete;
        void Release();
        void Rollback();

    private:
        BatchTransaction& m_batch;
        QString m_name;
        bool m_done = false;
    };

    /// True while a batch is open on the pooled connection of that name.
    static bool OpenOn(const QString& connectionName);
    static bool OpenOnAny();

    /// Runs `work` on db all or nothing. `work` returns why it stopped (empty when it went through);
    /// then everything it wrote is rolled back. Returns that text, or the database's text when the
    /// transaction could not begin or commit; empty when everything was written.
    static QString RunAll(QSqlDatabase db, const SqlDialect& dialect, const std::function<QString()>& work);
    /// Statements with bound values on db, all or nothing; the database's text of the first refusal.
    static QString RunAll(QSqlDatabase db, const SqlDialect& dialect, const QList<BoundStatement>& statements);
    /// Statements on the data road's connection of the session, all or nothing. A refusal is written
    /// to the error log with its values masked.
    static QString RunAll(const QStringList& statements);
    /// The database's text of an error (its own text when the driver gives none).
    static QString ErrorText(const QSqlError& error);

private:
    bool exec(const QString& sql);
    void finish();

    ConnectionPool::Handle m_conn;
    bool m_open = false;
    int m_units = 0;
    QString m_error;
};

} // namespace nemosa
