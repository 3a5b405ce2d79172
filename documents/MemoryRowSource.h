/*
 * Keeps columns and rows as plain lists and answers the RowSource queries from them. Rows are
 * positional lists matched to columns by index. An out-of-range row or column returns a default
 * through QList::value: an empty name, the Text kind or an invalid QVariant. A new source starts
 * open.
 */
#pragma once

#include "documents/RowSource.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace nemosa {

/// A row source held in memory.
class MemoryRowSource : public RowSource {
public:
    struct Column {
        QString name;
        FieldKind kind = FieldKind::Text;
    };
    MemoryRowSource() = default;
    explicit MemoryRowSource(QList<Column> columns) : m_columns(std::move(columns)) {}

    void addColumn(const QString& name, FieldKind kind) { m_columns.append({name, kind}); }
    // Row length is not checked against the column count; missing trailing values read as invalid
    // QVariants.
    void appendRow(const QVariantList& values) { m_rows.append(values); }
    void setOpen(bool open) { m_open = open; }

    bool isOpen() const override { return m_open; }
    int columnCount() const override { return int(m_columns.size()); }
    QString columnName(int column) const override { return m_columns.value(column).name; }
    FieldKind columnKind(int column) const override { return m_columns.value(column).kind; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override { return m_rows.value(row).value(column); }

private:
    QList<Column> m_columns;
    QList<QVariantList> m_rows;
    bool m_open = true;
};

} // namespace nemosa
