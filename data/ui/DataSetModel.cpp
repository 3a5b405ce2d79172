/*
 * Adapts a DataSet to a Qt table model. The slot binding's aboutToChange runs detach, which begins
 * a model reset and drops the dataset's connections. Its changed runs attach, which connects the
 * new dataset's signals to Qt's begin/end row notifications and ends the reset, so each detach
 * must be followed by an attach. m_fieldOf maps view columns to dataset fields. Cells read through
 * the dataset's text accessors, and edits go through MoveTo/Edit/SetValueAt/Post. trackCurrentRow
 * keeps the view's selection and the dataset's current row in step, with m_syncing stopping the
 * two from echoing each other.
 */
#include "data/ui/DataSetModel.h"

#include "common/Errors.h"
#include "common/MessageService.h"
#include "data/DataSetSlots.h"

#include <QItemSelectionModel>
#include <QPointer>

namespace nemosa {

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {
    connect(&m_binding, &SlotBinding::aboutToChange, this, &DataSetModel::detach);
    connect(&m_binding, &SlotBinding::changed, this, &DataSetModel::attach);
}

// Drops the dataset connections so no lambda that captures this runs after the model is gone.
DataSetModel::~DataSetModel() {
    for (const auto& c : m_links)
        disconnect(c);
}

void DataSetModel::detach() {
    beginResetModel();
    for (const auto& c : m_links)
        disconnect(c);
    m_links.clear();
    m_ds = nullptr;
}

void DataSetModel::attach() {
    m_ds = m_binding.dataSet().get();
    if (m_ds) {
        DataSet* d = m_ds;
        m_links << connect(d, &DataSet::aboutToReset, this, [this] { beginResetModel(); });
        m_links << connect(d, &DataSet::reset, this, [this] {
            mapColumns();
            endResetModel();
        });
        m_links << connect(d, &DataSet::aboutToInsertRow, this, [this](int r) { beginInsertRows(QModelIndex(), r, r); });
        m_links << connect(d, &DataSet::rowInserted, this, [this](int) { endInsertRows(); });
        m_links << connect(d, &DataSet::aboutToRemoveRow, this, [this](int r) { beginRemoveRows(QModelIndex(), r, r); });
        m_links << connect(d, &DataSet::rowRemoved, this, [this](int) { endRemoveRows(); });
        m_links << connect(d, &DataSet::currentChanged, this, &DataSetModel::dataSetCurrentChanged);
        m_links << connect(d, &DataSet::rowChanged, this, [this](int r) {
            // Ignores rows outside the model and models with no columns, since index(r,
            // columnCount() - 1) would then be invalid.
            if (r >= 0 && r < rowCount() && columnCount() > 0)
                emit dataChanged(index(r, 0), index(r, columnCount() - 1));
        });
    }
    // Also runs when there is no dataset, which leaves an empty column map; the reset begun in
    // detach ends here.
    mapColumns();
    endResetModel();
}

void DataSetModel::mapColumns() {
    m_fieldOf.clear();
    if (!m_ds)
        return;
    // With no chosen columns, every field shows in dataset order. Chosen names the dataset lacks
    // are skipped silently, so the column count can be lower than m_columns.
    if (m_columns.isEmpty()) {
        for (int i = 0; i < m_ds->FieldCount(); ++i)
            m_fieldOf.append(i);
        return;
    }
    for (const QString& name : m_columns) {
        const int f = m_ds->FindField(name);
        if (f >= 0)
            m_fieldOf.append(f);
    }
}

void DataSetModel::setColumns(const QStringList& fields) {
    beginResetModel();
    m_columns = fields;
    mapColumns();
    endResetModel();
}

void DataSetModel::setHeader(const QString& field, const QString& caption) {
    m_headers.insert(field.toLower(), caption);
    const int c = columnOf(field);
    if (c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

void DataSetModel::setReadOnlyField(const QString& field, bool readOnly) {
    m_readOnlyFields.removeAll(field.toLower());
    if (readOnly)
        m_readOnlyFields.append(field.toLower());
}

int DataSetModel::columnOf(const QString& field) const {
    if (!m_ds)
        return -1;
    const int f = m_ds->FindField(field);
    // Maps field index to view column: a field that exists but is not chosen gives -1, as an
    // unknown one does.
    return f < 0 ? -1 : int(m_fieldOf.indexOf(f));
}

void DataSetModel::trackCurrentRow(QItemSelectionModel* selection) {
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (m_syncing || !m_ds || !current.isValid())
                    return;
                m_syncing = true;
                m_ds->MoveTo(current.row());
                m_syncing = false;
            });
    // follow may outlive the selection model, so the QPointer lets it return once that model is
    // destroyed.
    QPointer<QItemSelectionModel> guard(selection);
    // The dataset's current row moves the view's current row (navigation from code).
    auto follow = [this, guard](int row) {
        if (m_syncing || !guard || row < 0 || row >= rowCount() || columnCount() == 0)
            return;
        m_syncing = true;
        // Keeps the column the user was on when the row moves, and uses column 0 when there is
        // none.
        const int col = guard->currentIndex().isValid() ? guard->currentIndex().column() : 0;
        guard->setCurrentIndex(index(row, col), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_syncing = false;
    };
    connect(this, &DataSetModel::dataSetCurrentChanged, selection, follow);
    // After a reset the view has lost its current index, so it is set again to the dataset's
    // RecNo.
    connect(this, &QAbstractItemModel::modelReset, selection, [this, follow] {
        if (m_ds)
            follow(m_ds->RecNo());
    });
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_ds)
        return 0;
    return m_ds->RecordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return int(m_fieldOf.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    // Checks the row against the dataset's own count, because the view can ask for rows in the
    // middle of an insert or remove.
    if (!index.isValid() || !m_ds || index.row() >= m_ds->RecordCount() || index.column() >= m_fieldOf.size())
        return QVariant();
    const int f = m_fieldOf[index.column()];
    // The hook is tried first for every role; an invalid result falls through to the default text
    // and alignment.
    if (m_hook) {
        const QVariant v = m_hook(*m_ds, index.row(), f, role);
        if (v.isValid())
            return v;
    }
    switch (role) {
    case Qt::DisplayRole:
        return m_ds->DisplayTextAt(index.row(), f);
    case Qt::EditRole:
        return m_ds->TextAt(index.row(), f);
    case Qt::TextAlignmentRole: {
        const FieldType t = m_ds->FieldAt(f).type;
        if (t == FieldType::Number || t == FieldType::Integer)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant();
    }
    default:
        return QVariant();
    }
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Refuses edits on read-only cells as well, so a model set read-only cannot be written through
    // setData.
    if (role != Qt::EditRole || !index.isValid() || !m_ds || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int f = m_fieldOf[index.column()];
    try {
        // Edit and SetValueAt act on the current row, so the dataset first moves to the edited
        // row.
        m_ds->MoveTo(index.row());
        m_ds->Edit();
        m_ds->SetValueAt(f, value);
        m_ds->Post();
    } catch (const InputError& e) {
        // Cancel drops the half-made edit, so the row keeps its stored value after a rejected
        // input.
        m_ds->Cancel();
        Messages().show(e.text());
        return false;
    }
    return true;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const int f = fieldAt(section);
    if (f < 0 || !m_ds)
        return QVariant();
    const QString name = m_ds->FieldAt(f).name;
    // Captions are stored under lower-case names; an uncaptioned field shows its own name.
    return m_headers.value(name.toLower(), name);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int f = fieldAt(index.column());
    // A column is editable only if the whole model is not read-only and its field, compared in
    // lower case, is not listed read-only.
    if (!m_readOnly && f >= 0 && m_ds && !m_readOnlyFields.contains(m_ds->FieldAt(f).name.toLower()))
        fl |= Qt::ItemIsEditable;
    return fl;
}

} // namespace nemosa
