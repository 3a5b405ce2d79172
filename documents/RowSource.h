#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace nemosa {

/// Kind of a source column as the document writers tell them apart.
enum class FieldKind { Text,
                       Integer,
                       Float };

/// Rows of named columns that a document is filled from. The program's data sets are adapted to
/// it; tests and small callers use MemoryRowSource.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual bool isOpen() const { return true; }
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual FieldKind columnKind(int column) const = 0;
    virtual int rowCount() const = 0;
    /// The stored value; a null or invalid QVariant is a NULL.
    virtual QVariant value(int row, int column) const = 0;

    /// Column index by name without regard to case; -1 when there is none.
    int columnIndex(const QString& name) const;
};

/// The text of a stored value as the documents print it: empty for NULL, numbers in their shortest
/// decimal form, dates as yyyy-mm-dd.
QString FieldText(const QVariant& value);

/// One column of a data grid: its title, the field it shows and its display width in pixels.
struct GridColumn {
    QString title;
    QString field;
    int widthPx = 64;
};

/// A data grid as the grid writes and the grid export see it: its columns over a row source.
struct GridSource {
    const RowSource* data = nullptr;
    QList<GridColumn> columns;
};

} // namespace nemosa
