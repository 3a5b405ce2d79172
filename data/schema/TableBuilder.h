#pragma once

#include "data/schema/Schema.h"

namespace nemosa::schema {

/// Texts "prefix01".."prefixNN" + suffix, two digits: Numbered("kb", 1, 16) gives kb01..kb16,
/// Numbered("kb", 1, 16, "1") gives kb011..kb161.
QStringList Numbered(const QString& prefix, int from, int to, const QString& suffix = QString());

/// Small fluent helper that keeps the table declarations readable.
class TableBuilder {
public:
    explicit TableBuilder(const QString& name);

    TableBuilder& text(const QString& name, int width = 0);
    TableBuilder& texts(const QStringList& names, int width = 0);
    TableBuilder& number(const QString& name);
    TableBuilder& numbers(const QStringList& names);
    TableBuilder& integer(const QString& name, const QString& defaultValue = QString());
    /// Gives the column declared last a default (an SQL literal, "'YES'" or "100").
    TableBuilder& withDefault(const QString& literal);
    TableBuilder& key(const QStringList& columns);
    TableBuilder& references(const QStringList& columns, const QString& table, const QStringList& refColumns);
    TableBuilder& index(const QString& name, const QStringList& columns);

    /// The table as declared so far.
    TableDef build() const;
    /// The table with the wrapper's change marker `state_chk` (integer, default 0) appended last.
    TableDef editedByWrapper() const;

private:
    TableDef m_table;
};

// Declarations per subsystem, each in creation order.
QList<TableDef> ShellTables();
QList<TableDef> CompanyTables();
QList<TableDef> EmployeeTables();
QList<TableDef> AttendanceTables();
QList<TableDef> PayrollTables();
QList<TableDef> StatutoryTables();

// Common widths of the declarations (generous: nothing a user types may be cut).
inline constexpr int kCodeWidth = 20;
inline constexpr int kNameWidth = 100;
inline constexpr int kShortWidth = 20; ///< dates, "hh:mm" times, flags, kinds
inline constexpr int kLineWidth = 255; ///< addresses, item names, one-line texts

} // namespace nemosa::schema
