/*
 * Declares tables fluently. A TableBuilder holds one TableDef, and each column call appends a
 * column in call order and returns the builder, so calls chain. key, references and index fill the
 * key, foreign keys and indexes. build returns a copy as declared; editedByWrapper returns a copy
 * with the state_chk marker appended last. Numbered makes two-digit numbered column names for
 * texts and numbers.
 */
#include "data/schema/TableBuilder.h"

namespace nemosa::schema {

// Gives an empty list when from > to. rightJustified pads but never cuts, so Numbered("kb", 9, 10,
// "1") gives kb091 and kb101, and 100 gives kb100.
QStringList Numbered(const QString& prefix, int from, int to, const QString& suffix) {
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << prefix + QString::number(i).rightJustified(2, QLatin1Char('0')) + suffix;
    return names;
}

TableBuilder::TableBuilder(const QString& name) {
    m_table.name = name;
}

TableBuilder& TableBuilder::text(const QString& name, int width) {
    m_table.columns.append(Column{name, ColumnType::Text, width, QString()});
    return *this;
}

TableBuilder& TableBuilder::texts(const QStringList& names, int width) {
    for (const auto& n : names)
        text(n, width);
    return *this;
}

TableBuilder& TableBuilder::number(const QString& name) {
    m_table.columns.append(Column{name, ColumnType::Number, 0, QString()});
    return *this;
}

TableBuilder& TableBuilder::numbers(const QStringList& names) {
    for (const auto& n : names)
        number(n);
    return *this;
}

TableBuilder& TableBuilder::integer(const QString& name, const QString& defaultValue) {
    m_table.columns.append(Column{name, ColumnType::Integer, 0, defaultValue});
    return *this;
}

// Changes the column declared most recently, so at least one column must have been added before
// this call.
TableBuilder& TableBuilder::withDefault(const QString& literal) {
    m_table.columns.last().defaultValue = literal;
    return *this;
}

TableBuilder& TableBuilder::key(const QStringList& columns) {
    m_table.primaryKey = columns;
    return *this;
}

TableBuilder& TableBuilder::references(const QStringList& columns, const QString& table,
                                       const QStringList& refColumns) {
    m_table.foreignKeys.append(ForeignKey{columns, table, refColumns});
    return *this;
}

TableBuilder& TableBuilder::index(const QString& name, const QStringList& columns) {
    m_table.indexes.append(IndexDef{name, columns});
    return *this;
}

TableDef TableBuilder::build() const {
    return m_table;
}

// Works on a copy, so the builder itself stays without state_chk. Any column declared after this
// call is not in the returned table.
TableDef TableBuilder::editedByWrapper() const {
    TableDef t = m_table;
    t.columns.append(Column{QStringLiteral("state_chk"), ColumnType::Integer, 0, QStringLiteral("0")});
    t.editedByWrapper = true;
    return t;
}

} // namespace nemosa::schema
