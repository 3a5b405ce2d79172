#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <set>

namespace nemosa {

/// How a field holds its values. Text fields hold QString, Number fields double, Integer fields
/// qlonglong, Boolean bool, Date QDate, DateTime QDateTime, Time QTime. A null value is an invalid QVariant.
enum class FieldType { Text,
                       Number,
                       Integer,
                       Boolean,
                       Date,
                       DateTime,
                       Time };

struct FieldDef {
    FieldDef() = default;
    FieldDef(QString name_, FieldType type_ = FieldType::Text, int size_ = 0)
        : name(std::move(name_)), type(type_), size(size_) {}

    QString name;
    FieldType type = FieldType::Text;
    int size = 0; ///< text size; 0 = unbounded
    bool autoIncrement = false;
    QString displayFormat; ///< e.g. "#,##0.##" for Number fields; empty = plain text
};

enum class DataSetState { Inactive,
                          Browse,
                          Edit,
                          Insert };

class DataSet;

/// A handle to one field of a dataset's current row (FieldByName).
class FieldRef {
public:
    FieldRef(DataSet* ds, int index) : m_ds(ds), m_index(index) {}
    const FieldDef& def() const;
    QVariant Value() const;
    QString AsString() const;
    double AsFloat() const;
    qlonglong AsInteger() const;
    bool AsBoolean() const;
    bool IsNull() const;
    QString DisplayText() const;
    void SetValue(const QVariant& v) const;
    void Clear() const { SetValue(QVariant()); }

private:
    DataSet* m_ds;
    int m_index;
};

/// An in-memory table: field definitions, rows, a current row and the browse/edit/insert states of
/// the data-aware controls. Rows hidden by a filter stay stored; positions ("row") always count the
/// visible rows in their current order.
class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // ---- layout ----
    /// Replaces the field definitions; closes the dataset and drops every row.
    void SetFields(const QList<FieldDef>& fields);
    const QList<FieldDef>& Fields() const { return m_fields; }
    int FieldCount() const { return int(m_fields.size()); }
    /// -1 when there is no such field (case-insensitive).
    int FindField(const QString& name) const;
    /// The index of a field; throws InputError naming the field when it does not exist.
    int FieldIndex(const QString& name) const;
    const FieldDef& FieldAt(int index) const { return m_fields.at(index); }
    /// Sets the display format of every Number field.
    void ApplyNumberFormat(const QString& format);
    void SetDisplayFormat(const QString& field, const QString& format);

    // ---- open / close ----
    void Open();  ///< Browse state, current row = first
    void Close(); ///< Inactive; rows are dropped
    bool Active() const { return m_state != DataSetState::Inactive; }
    DataSetState State() const { return m_state; }
    /// Drops every row (fields stay).
    void ClearRows();
    /// Appends a stored row without state change or before-post handler (loading).
    void AppendRecord(const QVariantList& values);

    // ---- navigation ----
    int RecordCount() const { return int(m_view.size()); } ///< visible rows
    int TotalCount() const { return int(m_rows.size()); }  ///< every stored row
    bool IsEmpty() const { return m_view.isEmpty(); }
    int RecNo() const { return m_cursor; } ///< visible position, -1 when empty
    void First();
    void Last();
    void Next();
    void Prior();
    bool MoveTo(int row);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    /// Moves to the first visible row whose fields (";"-separated) equal the values; false when none.
    bool Locate(const QString& fields, const QVariant& values, bool caseInsensitive = false,
                bool partialKey = false);

    // ---- editing ----
    void Edit();
    void Append();
    void Insert();
    void Post();
    void Cancel();
    void Delete();
    /// Posts when in edit or insert state (what navigation does).
    void CheckBrowseMode();
    bool Modified() const { return m_modified; }
    /// Called by Post in edit or insert state before the row is stored (may still change fields).
    void SetBeforePost(std::function<void(DataSet&)> handler) { m_beforePost = std::move(handler); }

    // ---- field access (current row) ----
    FieldRef FieldByName(const QString& name) { return FieldRef(this, FieldIndex(name)); }
    FieldRef Field(int index) { return FieldRef(this, index); }
    QVariant Value(const QString& name) const;
    QString Text(const QString& name) const;
    double Number(const QString& name) const;
    qlonglong Integer(const QString& name) const;
    /// Sets a field of the current row; puts a browsing dataset into edit state first.
    void SetValue(const QString& name, const QVariant& value);
    void SetValueAt(int field, const QVariant& value);

    // ---- access by position (models, converters) ----
    QVariant ValueAt(int row, int field) const;
    QString TextAt(int row, int field) const;
    QString DisplayTextAt(int row, int field) const;
    /// Converts a value to the field's type; throws InputError for a text that is no number.
    static QVariant Convert(const FieldDef& f, const QVariant& v);
    static QString ValueText(const FieldDef& f, const QVariant& v);
    static QString DisplayText(const FieldDef& f, const QVariant& v);

    // ---- filter and sort ----
    /// A filter text: terms `field op literal` (op: = <> < > <= >=, literal quoted or a number)
    /// joined by AND / OR (AND binds tighter). Throws InputError for a text it cannot read.
    void SetFilter(const QString& text);
    QString Filter() const { return m_filterText; }
    void SetFiltered(bool on);
    bool Filtered() const { return m_filtered; }
    /// An additional record filter (OnFilterRecord); applies while Filtered() is on.
    void SetFilterRecord(std::function<bool(const DataSet&, int storedRow)> f);
    /// "field1, field2 DESC"; empty = stored order.
    void SetSort(const QString& text);
    QString Sort() const { return m_sortText; }
    /// ";"-separated fields, ascending (index field names, as windows give them).
    void SetIndexFieldNames(const QString& names);

    /// A new, open dataset with the same fields and no rows.
    std::unique_ptr<DataSet> CloneLayout() const;
    /// A new, open dataset with the same fields and the visible rows (values copied).
    std::unique_ptr<DataSet> CloneVisible() const;

    /// The stored row behind a visible position.
    int StoredRow(int row) const { return m_view.at(row); }
    QVariant StoredValue(int storedRow, int field) const { return m_rows.at(storedRow).at(field); }
    /// Changes a stored value without edit state, before-post handler or modified mark (bookkeeping
    /// such as clearing the change mark of a row that was written). The view is not filtered or
    /// sorted again; the next filter or sort change applies the new value.
    void SetStoredValue(int storedRow, int field, const QVariant& value);

    /// The stored rows loaded or written since a caller last set them aside with PutAsideRow, in
    /// stored order. A row outside this set holds the values it had when it was put aside, so a
    /// search for marked rows need look only here, whatever the size of the dataset.
    const std::set<int>& WrittenRows() const { return m_written; }
    /// Takes a row out of WrittenRows until it is written again.
    void PutAsideRow(int storedRow) { m_written.erase(storedRow); }

signals:
    void aboutToReset();
    void reset(); ///< fields, filter, sort or all rows changed
    void aboutToInsertRow(int row);
    void rowInserted(int row);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    void rowChanged(int row); ///< a field of this visible row changed
    void currentChanged(int row);
    void stateChanged(nemosa::DataSetState state);

private:
    struct Term;
    void rebuildView();
    void refreshView(); ///< rebuildView with the reset signals
    void removeCurrent();
    bool passes(int storedRow) const;
    void setCursor(int row);
    void setState(DataSetState s);
    void requireActive() const;
    void requireCurrent() const;
    void beginEditIfBrowsing();

    QList<FieldDef> m_fields;
    QList<QVector<QVariant>> m_rows;
    QList<int> m_view;
    std::set<int> m_written; ///< see WrittenRows
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Inactive;
    bool m_modified = false;
    QVector<QVariant> m_saved; ///< the row as it was before Edit
    std::function<void(DataSet&)> m_beforePost;

    QString m_filterText;
    bool m_filtered = false;
    QList<QList<std::shared_ptr<Term>>> m_filterOr; ///< OR of ANDs
    std::function<bool(const DataSet&, int)> m_filterRecord;
    QString m_sortText;
    QList<QPair<int, bool>> m_sortKeys; ///< field, descending
};

} // namespace nemosa
