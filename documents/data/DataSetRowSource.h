#pragma once

#include "data/DataSet.h"
#include "documents/RowSource.h"

#include <memory>

namespace nemosa {

/// A dataset seen as the rows a document is filled from: its fields are the columns, its visible
/// rows (after filter and sort, in their current order) the rows. Holds the dataset it reads, so a
/// slot that is opened again meanwhile does not free it under the document.
class DataSetRowSource : public RowSource {
public:
    explicit DataSetRowSource(std::shared_ptr<const DataSet> ds);
    /// The dataset of a slot of AdoSets as it stands now.
    static DataSetRowSource ForSlot(int slot);

    const DataSet& dataSet() const { return *m_ds; }

    bool isOpen() const override;
    int columnCount() const override;
    QString columnName(int column) const override;
    FieldKind columnKind(int column) const override;
    int rowCount() const override;
    /// An invalid QVariant (a NULL) for a row or column outside the dataset.
    QVariant value(int row, int column) const override;

    /// How a field kind reads for the documents: numbers as Float, whole numbers as Integer,
    /// everything else (texts, flags, dates) as Text.
    static FieldKind KindOf(FieldType type);

private:
    std::shared_ptr<const DataSet> m_ds;
};

} // namespace nemosa
