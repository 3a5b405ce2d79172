#pragma once

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/SlotBinding.h"

#include <QAbstractTableModel>
#include <QMetaObject>
#include <QStringList>

#include <functional>
#include <memory>

class QItemSelectionModel;

namespace nemosa {

/// The table model a grid shows a dataset through. Bound to a slot of AdoSets it follows every
/// replacement of that slot (and holds the dataset it shows, so a replaced one is never freed
/// under it). Cells show the fields' display texts; edits go through Edit/SetValue/Post so the
/// dataset's before-post handler marks state_chk.
class DataSetModel : public QAbstractTableModel, public DataSource {
    Q_OBJECT
public:
    /// Colours, fonts, alignment and so on for one cell: return an invalid QVariant to keep the default.
    using RoleHook = std::function<QVariant(const DataSet& ds, int row, int field, int role)>;

    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    void BindSlot(int slot) override { m_binding.BindSlot(slot); }
    /// Shows a dataset that belongs to no slot.
    void setDataSet(std::shared_ptr<DataSet> ds) { m_binding.setDataSet(std::move(ds)); }
    const std::shared_ptr<DataSet>& dataSet() const { return m_binding.dataSet(); }
    int slot() const { return m_binding.slot(); }

    /// The fields shown, in column order; empty shows every field.
    void setColumns(const QStringList& fields);
    void setHeader(const QString& field, const QString& caption);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void setReadOnlyField(const QString& field, bool readOnly);
    void setRoleHook(RoleHook hook) { m_hook = std::move(hook); }
    /// The dataset field index of a column (-1 when none).
    int fieldAt(int column) const { return column >= 0 && column < m_fieldOf.size() ? m_fieldOf[column] : -1; }
    /// The column of a field (-1 when not shown).
    int columnOf(const QString& field) const;
    /// Keeps the view's current row and the dataset's current row together.
    void trackCurrentRow(QItemSelectionModel* selection);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    /// The current row of the dataset shown moved.
    void dataSetCurrentChanged(int row);

private:
    void detach();
    void attach();
    void mapColumns();

    SlotBinding m_binding;
    DataSet* m_ds = nullptr; ///< the dataset m_binding holds
    QStringList m_columns;
    QList<int> m_fieldOf;
    QHash<QString, QString> m_headers;
    QStringList m_readOnlyFields;
    bool m_readOnly = false;
    RoleHook m_hook;
    QList<QMetaObject::Connection> m_links;
    bool m_syncing = false;
};

} // namespace nemosa
