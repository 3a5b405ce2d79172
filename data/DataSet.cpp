/*
 * Implements an in-memory table with a current-row cursor. Stored rows (m_rows) hold one value per
 * field, converted to the field's type on entry. The view (m_view) lists stored-row indices in
 * filter and sort order, and the cursor, m_bof and m_eof all refer to positions in the view. The
 * state goes from Inactive to Browse, then to Edit or Insert and back; moving the cursor posts or
 * cancels a pending edit first. ValueText gives the canonical text used for comparisons and
 * search, while DisplayText applies a format. Signals around each change let a view model follow
 * along. FieldRef reads and writes one field of the current row.
 */
#include "data/DataSet.h"

#include "common/DateText.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace nemosa {

// ---------------------------------------------------------------------------------------------
// FieldRef

const FieldDef& FieldRef::def() const { return m_ds->FieldAt(m_index); }

// Without a current row the value is null rather than an error.
QVariant FieldRef::Value() const {
    return m_ds->RecNo() < 0 ? QVariant() : m_ds->ValueAt(m_ds->RecNo(), m_index);
}

QString FieldRef::AsString() const { return DataSet::ValueText(def(), Value()); }

namespace {
// Copies the definition with a different type, so a value is converted as that type would be; for
// example AsInteger on a Text field holding "42" gives 42.
FieldDef As(const FieldDef& f, FieldType t) {
    FieldDef c = f;
    c.type = t;
    return c;
}
} // namespace

// Null gives 0.0; text that is not a number throws InputError from Convert.
double FieldRef::AsFloat() const {
    const QVariant v = DataSet::Convert(As(def(), FieldType::Number), Value());
    return v.isValid() ? v.toDouble() : 0.0;
}

qlonglong FieldRef::AsInteger() const {
    const QVariant v = DataSet::Convert(As(def(), FieldType::Integer), Value());
    return v.isValid() ? v.toLongLong() : 0;
}

bool FieldRef::AsBoolean() const {
    const QVariant v = DataSet::Convert(As(def(), FieldType::Boolean), Value());
    return v.isValid() && v.toBool();
}

bool FieldRef::IsNull() const { return !Value().isValid(); }

QString FieldRef::DisplayText() const { return DataSet::DisplayText(def(), Value()); }

void FieldRef::SetValue(const QVariant& v) const { m_ds->SetValueAt(m_index, v); }


namespace {

QString NoFieldText(const QString& name) {
    return QStringLiteral("필드 '%1'을(를) 찾을 수 없습니다.").arg(name);
}

// Text that is only blanks counts as null, so "   " in a Number field stores nothing instead of
// failing.
bool IsNullText(const QVariant& v) {
    return !v.isValid() || v.isNull() ||
           (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// DataSet

DataSet::DataSet(QObject* parent) : QObject(parent) {}
DataSet::~DataSet() = default;

// Replaces the layout and drops every row, filter and sort, leaving the dataset Inactive.
// Signalling aboutToReset before and reset after keeps views from reading rows that are gone.
void DataSet::SetFields(const QList<FieldDef>& fields) {
    emit aboutToReset();
    m_fields = fields;
    m_rows.clear();
    m_written.clear();
    m_view.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    m_filterOr.clear();
    m_filterText.clear();
    m_filtered = false;
    m_sortKeys.clear();
    m_sortText.clear();
    m_modified = false;
    m_state = DataSetState::Inactive;
    emit reset();
    emit stateChanged(m_state);
}

// Matches after trimming and ignoring case; with duplicate names the first one wins; returns -1
// when none matches.
int DataSet::FindField(const QString& name) const {
    const QString n = name.trimmed();
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataSet::FieldIndex(const QString& name) const {
    const int i = FindField(name);
    if (i < 0)
        throw InputError(NoFieldText(name));
    return i;
}

// Only Number fields take the format, not Integer. Views are reset only when rows are visible.
void DataSet::ApplyNumberFormat(const QString& format) {
    for (auto& f : m_fields)
        if (f.type == FieldType::Number)
            f.displayFormat = format;
    if (!m_view.isEmpty()) {
        emit aboutToReset();
        emit reset();
    }
}

void DataSet::SetDisplayFormat(const QString& field, const QString& format) {
    m_fields[FieldIndex(field)].displayFormat = format;
    if (!m_view.isEmpty()) {
        emit aboutToReset();
        emit reset();
    }
}

// Does nothing without fields or when already open. The cursor goes to row 0 with m_bof set; m_eof
// is set only when no row is visible.
void DataSet::Open() {
    if (m_fields.isEmpty() || Active())
        return;
    emit aboutToReset();
    rebuildView();
    m_cursor = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    m_state = DataSetState::Browse;
    emit reset();
    emit stateChanged(m_state);
    emit currentChanged(m_cursor);
}

// Drops the rows but keeps the fields, filter and sort, unlike SetFields.
void DataSet::Close() {
    if (!Active())
        return;
    emit aboutToReset();
    m_rows.clear();
    m_written.clear();
    m_view.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    m_modified = false;
    m_state = DataSetState::Inactive;
    emit reset();
    emit stateChanged(m_state);
}

// Unlike Close, the dataset stays active; a pending Edit or Insert is dropped back to Browse, not
// posted.
void DataSet::ClearRows() {
    emit aboutToReset();
    m_rows.clear();
    m_written.clear();
    m_view.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    m_modified = false;
    if (Active())
        m_state = DataSetState::Browse;
    emit reset();
    emit stateChanged(m_state);
}

// Extra values are ignored and missing ones stay null. A conversion error throws before the row is
// appended, so no partial row is ever stored. A row stored while inactive or filtered out is kept
// but not shown.
void DataSet::AppendRecord(const QVariantList& values) {
    QVector<QVariant> row(m_fields.size());
    for (int i = 0; i < m_fields.size() && i < values.size(); ++i)
        row[i] = Convert(m_fields[i], values[i]);
    m_rows.append(row);
    const int stored = int(m_rows.size()) - 1;
    m_written.insert(stored);
    if (!Active() || !passes(stored))
        return;
    // Loading keeps the order of arrival unless a sort is set.
    if (!m_sortKeys.isEmpty()) {
        emit aboutToReset();
        rebuildView();
        emit reset();
        return;
    }
    const int pos = int(m_view.size());
    emit aboutToInsertRow(pos);
    m_view.append(stored);
    emit rowInserted(pos);
    // The first visible row becomes current, as Open would make it.
    if (m_cursor < 0) {
        m_cursor = 0;
        m_eof = false;
        m_bof = true;
        emit currentChanged(m_cursor);
    }
}

void DataSet::requireActive() const {
    if (!Active())
        throw InputError(QStringLiteral("데이터셋이 열려 있지 않습니다."));
}

void DataSet::requireCurrent() const {
    requireActive();
    if (m_cursor < 0)
        throw InputError(QStringLiteral("데이터셋에 자료가 없습니다."));
}

// Signals only on a real change.
void DataSet::setCursor(int row) {
    if (row == m_cursor)
        return;
    m_cursor = row;
    emit currentChanged(row);
}

void DataSet::setState(DataSetState s) {
    if (s == m_state)
        return;
    m_state = s;
    emit stateChanged(s);
}

// Each move goes through CheckBrowseMode first, so leaving a row posts or drops its pending
// changes.
void DataSet::First() {
    CheckBrowseMode();
    setCursor(m_view.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_view.isEmpty();
}

// On an empty view the cursor becomes -1 and both m_bof and m_eof are set.
void DataSet::Last() {
    CheckBrowseMode();
    setCursor(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.isEmpty();
}

// At the last row, Next sets m_eof without moving: with 3 rows and the cursor at 2, the cursor
// stays at 2 and m_eof becomes true.
void DataSet::Next() {
    CheckBrowseMode();
    if (m_eof)
        return;
    m_bof = false;
    if (m_cursor + 1 < m_view.size())
        setCursor(m_cursor + 1);
    else
        m_eof = true;
}

void DataSet::Prior() {
    CheckBrowseMode();
    if (m_bof)
        return;
    m_eof = false;
    if (m_cursor > 0)
        setCursor(m_cursor - 1);
    else
        m_bof = true;
}

// Out of range it returns false and leaves any edit alone. Staying on the same row keeps the edit
// open.
bool DataSet::MoveTo(int row) {
    if (row < 0 || row >= m_view.size())
        return false;
    if (row != m_cursor)
        CheckBrowseMode();
    setCursor(row);
    m_bof = m_eof = false;
    return true;
}

// Several fields are separated by ";" with a list of values, and one field takes the value as it
// is. Keys go through Convert and ValueText, so matching uses canonical text: "007" sought in an
// Integer field becomes "7". A value that cannot be converted makes the search return false, while
// an unknown field throws. With partialKey set, a prefix match is enough.
bool DataSet::Locate(const QString& fields, const QVariant& values, bool caseInsensitive,
                     bool partialKey) {
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    QVariantList wanted;
    if (names.size() > 1)
        wanted = values.toList();
    else
        wanted.append(values);
    QList<int> idx;
    QStringList keys;
    for (int i = 0; i < names.size(); ++i) {
        const int f = FieldIndex(names[i]);
        idx.append(f);
        QString key;
        try {
            key = ValueText(m_fields[f], Convert(m_fields[f], wanted.value(i)));
        } catch (const InputError&) {
            return false;
        }
        keys.append(key);
    }
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < m_view.size(); ++r) {
        bool ok = true;
        for (int i = 0; i < idx.size() && ok; ++i) {
            const QString have = TextAt(r, idx[i]);
            ok = partialKey ? have.startsWith(keys[i], cs) : have.compare(keys[i], cs) == 0;
        }
        if (ok) {
            MoveTo(r);
            return true;
        }
    }
    return false;
}

// The row is saved to m_saved before editing so Cancel can restore it. Editing an empty view
// starts an insert instead.
void DataSet::Edit() {
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (m_view.isEmpty()) { // editing an empty dataset starts a new row
        Insert();
        return;
    }
    m_saved = m_rows[m_view[m_cursor]];
    m_modified = false;
    setState(DataSetState::Edit);
}

// The new empty row is appended both to storage and to the end of the view, and becomes current in
// Insert state.
void DataSet::Append() {
    requireActive();
    CheckBrowseMode();
    m_rows.append(QVector<QVariant>(m_fields.size()));
    m_written.insert(int(m_rows.size()) - 1);
    const int pos = int(m_view.size());
    emit aboutToInsertRow(pos);
    m_view.append(int(m_rows.size()) - 1);
    emit rowInserted(pos);
    m_modified = false;
    setCursor(pos);
    m_bof = m_eof = false;
    setState(DataSetState::Insert);
}

// The new row goes in the view before the current row (at 0 when there is none) but at the end of
// storage. Resetting m_cursor to -1 makes setCursor signal even when the position stays the same.
void DataSet::Insert() {
    requireActive();
    CheckBrowseMode();
    m_rows.append(QVector<QVariant>(m_fields.size()));
    m_written.insert(int(m_rows.size()) - 1);
    const int pos = m_cursor < 0 ? 0 : m_cursor;
    emit aboutToInsertRow(pos);
    m_view.insert(pos, int(m_rows.size()) - 1);
    emit rowInserted(pos);
    m_modified = false;
    m_cursor = -1;
    setCursor(pos);
    m_bof = m_eof = false;
    setState(DataSetState::Insert);
}

// m_beforePost runs before the state changes; if it throws, the row stays in Edit or Insert.
void DataSet::Post() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    if (m_beforePost)
        m_beforePost(*this);
    m_modified = false;
    m_saved.clear();
    setState(DataSetState::Browse);
}

// An Edit is undone by restoring the saved row. An Insert removes the new row, with the state set
// to Browse before the removal and stateChanged sent only after it.
void DataSet::Cancel() {
    if (m_state == DataSetState::Edit) {
        m_rows[m_view[m_cursor]] = m_saved;
        m_written.insert(m_view[m_cursor]);
        m_saved.clear();
        m_modified = false;
        setState(DataSetState::Browse);
        emit rowChanged(m_cursor);
    } else if (m_state == DataSetState::Insert) {
        m_modified = false;
        m_state = DataSetState::Browse;
        removeCurrent();
        emit stateChanged(m_state);
    }
}

// Removes the current row from the view and from storage, then shifts every later stored index
// down by one. Example: removing stored row 2 from a view of [3,0,2,1] gives [2,0,1]. The cursor
// stays at the same position, or moves to the last row.
void DataSet::removeCurrent() {
    const int pos = m_cursor;
    const int stored = m_view[pos];
    emit aboutToRemoveRow(pos);
    m_view.removeAt(pos);
    m_rows.removeAt(stored);
    for (int& v : m_view)
        if (v > stored)
            --v;
    std::set<int> written;
    for (const int r : m_written)
        if (r != stored)
            written.insert(written.end(), r > stored ? r - 1 : r);
    m_written.swap(written);
    emit rowRemoved(pos);
    m_cursor = -1;
    setCursor(m_view.isEmpty() ? -1 : std::min<int>(pos, int(m_view.size()) - 1));
    m_eof = m_bof = m_view.isEmpty();
}

// During an Insert, Delete only discards the new row. During an Edit it restores the row first and
// then removes it.
void DataSet::Delete() {
    requireActive();
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_state == DataSetState::Edit)
        Cancel();
    if (m_cursor >= 0)
        removeCurrent();
}

// Modified rows are posted. An untouched Insert is discarded, and an untouched Edit goes back to
// Browse.
void DataSet::CheckBrowseMode() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (m_modified)
            Post();
        else if (m_state == DataSetState::Insert)
            Cancel();
        else
            setState(DataSetState::Browse);
    }
}

QVariant DataSet::Value(const QString& name) const {
    const int f = FieldIndex(name);
    return m_cursor < 0 ? QVariant() : ValueAt(m_cursor, f);
}

QString DataSet::Text(const QString& name) const {
    const int f = FieldIndex(name);
    return m_cursor < 0 ? QString() : TextAt(m_cursor, f);
}

// const_cast only because FieldByName is not const; the value is only read.
double DataSet::Number(const QString& name) const {
    return const_cast<DataSet*>(this)->FieldByName(name).AsFloat();
}

qlonglong DataSet::Integer(const QString& name) const {
    return const_cast<DataSet*>(this)->FieldByName(name).AsInteger();
}

void DataSet::SetValue(const QString& name, const QVariant& value) { SetValueAt(FieldIndex(name), value); }

void DataSet::beginEditIfBrowsing() {
    if (m_state == DataSetState::Browse)
        Edit();
}

// The value is converted before the edit begins, so a bad value throws without changing the state.
// Equal canonical text is not counted as a change, so 1 and 1.0 in a Number field leave m_modified
// false. The row is marked written either way.
void DataSet::SetValueAt(int field, const QVariant& value) {
    requireActive();
    if (field < 0 || field >= m_fields.size())
        throw InputError(NoFieldText(QString::number(field)));
    const QVariant v = Convert(m_fields[field], value);
    beginEditIfBrowsing();
    requireCurrent();
    QVariant& cell = m_rows[m_view[m_cursor]][field];
    m_written.insert(m_view[m_cursor]);
    const bool same = (cell.isValid() == v.isValid()) && ValueText(m_fields[field], cell) ==
                                                             ValueText(m_fields[field], v);
    cell = v;
    if (!same)
        m_modified = true;
    emit rowChanged(m_cursor);
}

// Writes straight into storage in any state, without going through Edit or setting m_modified.
// Example: with no filter or sort and a view of [0,1,2], stored row 1 is at position 1, so no
// search is needed.
void DataSet::SetStoredValue(int storedRow, int field, const QVariant& value) {
    if (storedRow < 0 || storedRow >= m_rows.size() || field < 0 || field >= m_fields.size())
        throw InputError(NoFieldText(QString::number(field)));
    m_rows[storedRow][field] = Convert(m_fields[field], value);
    m_written.insert(storedRow);
    // Unsorted and unfiltered, a row stands at its own position; else look for it.
    const bool inPlace = storedRow < m_view.size() && m_view.at(storedRow) == storedRow;
    const int pos = inPlace ? storedRow : int(m_view.indexOf(storedRow));
    if (pos >= 0)
        emit rowChanged(pos);
}

// row is a position in the view, not a stored index.
QVariant DataSet::ValueAt(int row, int field) const {
    return m_rows.at(m_view.at(row)).at(field);
}

QString DataSet::TextAt(int row, int field) const { return ValueText(m_fields.at(field), ValueAt(row, field)); }

QString DataSet::DisplayTextAt(int row, int field) const {
    return DisplayText(m_fields.at(field), ValueAt(row, field));
}

// Null in gives null out. Integer fields round non-text numbers (2.5 gives 3). Text must be a
// plain integer, or parse as a whole number through ParseNumberText. For Boolean, only "true", "1"
// and "yes" (in any case) are true, and empty text is null. Date reads the first 10 characters.
// DateTime turns "T" into a space, reads 19 characters and falls back to the date at midnight.
// Time accepts "hh:mm:ss" or "hh:mm".
QVariant DataSet::Convert(const FieldDef& f, const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int mt = v.metaType().id();
    const bool isText = mt == QMetaType::QString || mt == QMetaType::QByteArray;
    switch (f.type) {
    case FieldType::Text:
        if (mt == QMetaType::Double)
            return ShortestDecimalText(v.toDouble());
        if (mt == QMetaType::QDate)
            return ShortDateText(v.toDate());
        if (mt == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return v.toString();
    case FieldType::Number: {
        if (!isText)
            return v.toDouble();
        if (IsNullText(v))
            return QVariant();
        bool ok = false;
        const double d = ParseNumberText(v.toString(), &ok);
        if (!ok)
            throw InputError(QStringLiteral("'%1'은(는) 올바른 숫자가 아닙니다.").arg(v.toString()));
        return d;
    }
    case FieldType::Integer: {
        if (mt == QMetaType::Bool)
            return qlonglong(v.toBool() ? 1 : 0);
        if (!isText)
            return qlonglong(std::llround(v.toDouble()));
        if (IsNullText(v))
            return QVariant();
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double d = ParseNumberText(v.toString(), &ok);
        if (!ok || d != std::floor(d))
            throw InputError(QStringLiteral("'%1'은(는) 올바른 정수가 아닙니다.").arg(v.toString()));
        return qlonglong(d);
    }
    case FieldType::Boolean: {
        if (!isText)
            return v.toBool();
        const QString t = v.toString().trimmed().toLower();
        if (t.isEmpty())
            return QVariant();
        return t == QStringLiteral("true") || t == QStringLiteral("1") || t == QStringLiteral("yes");
    }
    case FieldType::Date: {
        if (mt == QMetaType::QDate)
            return v;
        if (mt == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (IsNullText(v))
            return QVariant();
        const QString t = v.toString().trimmed();
        QDate d = ShortDateFromText(t.left(10));
        if (!d.isValid())
            throw InputError(QStringLiteral("'%1'은(는) 올바른 날짜가 아닙니다.").arg(t));
        return d;
    }
    case FieldType::DateTime: {
        if (mt == QMetaType::QDateTime)
            return v;
        if (mt == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (IsNullText(v))
            return QVariant();
        QString t = v.toString().trimmed();
        t.replace(u'T', u' ');
        QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!d.isValid())
            d = QDateTime(ShortDateFromText(t.left(10)), QTime(0, 0));
        if (!d.isValid())
            throw InputError(QStringLiteral("'%1'은(는) 올바른 날짜가 아닙니다.").arg(t));
        return d;
    }
    case FieldType::Time: {
        if (mt == QMetaType::QTime)
            return v;
        if (IsNullText(v))
            return QVariant();
        const QString t = v.toString().trimmed();
        QTime tm = QTime::fromString(t, QStringLiteral("hh:mm:ss"));
        if (!tm.isValid())
            tm = QTime::fromString(t, QStringLiteral("hh:mm"));
        if (!tm.isValid())
            throw InputError(QStringLiteral("'%1'은(는) 올바른 시간이 아닙니다.").arg(t));
        return tm;
    }
    }
    // Reached only for a value of a type outside the cases above.
    return v;
}

// A Number still held as text is returned unchanged. Booleans give "True" and "False", which is
// what Locate compares against.
QString DataSet::ValueText(const FieldDef& f, const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QString();
    switch (f.type) {
    case FieldType::Number:
        return v.metaType().id() == QMetaType::QString ? v.toString() : ShortestDecimalText(v.toDouble());
    case FieldType::Integer:
        return QString::number(v.toLongLong());
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date:
        return ShortDateText(v.toDate());
    case FieldType::DateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case FieldType::Time:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::Text:
        break;
    }
    return v.toString();
}

// The format applies only to Number and Integer fields; every other field shows its ValueText.
QString DataSet::DisplayText(const FieldDef& f, const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QString();
    if (!f.displayFormat.isEmpty() && (f.type == FieldType::Number || f.type == FieldType::Integer))
        return FormatFloat(f.displayFormat, v.toDouble());
    return ValueText(f, v);
}

// ---- filter and sort ----


std::unique_ptr<DataSet> DataSet::CloneLayout() const {
    auto ds = std::make_unique<DataSet>();
    ds->SetFields(m_fields);
    ds->Open();
    return ds;
}

// The visible rows, in view order, become stored rows 0 to n-1 of the copy, each marked written.
std::unique_ptr<DataSet> DataSet::CloneVisible() const {
    auto ds = CloneLayout();
    for (int r = 0; r < m_view.size(); ++r) {
        ds->m_rows.append(m_rows[m_view[r]]);
        ds->m_written.insert(r);
    }
    ds->rebuildView();
    return ds;
}

} // namespace nemosa
