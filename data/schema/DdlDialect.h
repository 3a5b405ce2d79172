#pragma once

#include "data/schema/Schema.h"

namespace nemosa::schema {

/// Every difference between the three databases in type names and DDL lives here.
class DdlDialect {
public:
    explicit DdlDialect(Backend backend) : m_backend(backend) {}

    Backend backend() const { return m_backend; }

    QString quote(const QString& identifier) const;
    QString typeName(const Column& column) const;

    QString createTable(const TableDef& table) const;
    /// Appends one column to a stored table; existing rows get the column's default.
    QString addColumn(const TableDef& table, const Column& column) const;
    /// Statements that remove a column (and, on SQL Server, its named default first).
    QStringList dropColumn(const TableDef& table, const Column& column) const;
    /// Creates the index unless an index of that name exists.
    QString createIndex(const TableDef& table, const IndexDef& index) const;
    /// Statements that (re)create a view: drop when present, create, and on SQLite the INSTEAD OF
    /// triggers that make a same-store view writable.
    QStringList createView(const ViewDef& view) const;
    /// Drops the view when present (its SQLite triggers go with it).
    QString dropView(const ViewDef& view) const;

    /// The migration version table, created when missing.
    QString createVersionTable() const;
    /// Statement that serialises concurrent migrations inside the open transaction (empty: none needed).
    QString lockVersionTable() const;

    /// Query with one bound value (the name) that returns a row when the table or view exists.
    QString objectExistsQuery() const;
    /// Query that lists a table's or view's column names in stored order; the name is bound when
    /// `bindsName` says so, else it is already quoted into the text.
    QString columnsQuery(const QString& tableOrView, bool* bindsName) const;
    /// The result column of columnsQuery that holds the name.
    int columnsQueryNameField() const;

    /// The statement that makes a connection enforce foreign keys (empty: the database always does)
    /// and the query whose first value is 1 once it does.
    QString foreignKeysOnSql() const;
    QString foreignKeysCheckSql() const;

private:
    QString columnDefinition(const TableDef& table, const Column& column) const;
    QString defaultConstraintName(const TableDef& table, const Column& column) const;
    QString columnList(const QStringList& names, const QString& prefix = QString()) const;
    QStringList sqliteViewTriggers(const ViewDef& view, const TableDef& base) const;

    Backend m_backend;
};

} // namespace nemosa::schema
