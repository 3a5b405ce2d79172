/*
 * Fills numbered data-set slots from queries and writes their changes back. IsOpen_Data replaces a
 * slot's set, installs the before-post hook that marks rows in state_chk as new (1) or changed
 * (2), and fills the set through RequestOpen; IsOpen_Data_dir reads straight from a pooled
 * connection instead. save posts pending input, gathers the marked rows, sends them as one change
 * request, resets the slot's filter and sort, and clears the marks of rows whose statement did not
 * fail. The delete helpers run a statement through RequestExec and show the database's reason when
 * it is refused. Errors land in ReturnStr and the error log, and a failed save becomes an
 * InputError.
 */
#include "data/TQZTable.h"

#include "common/Errors.h"
#include "common/Logs.h"
#include "common/MessageService.h"
#include "common/NumberText.h"
#include "common/Session.h"
#include "common/TimeText.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "data/DbErrorText.h"
#include "data/TMidServerService.h"
#include "data/QueryReader.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "data/SlotNumbers.h"

#include <QSqlError>
#include <QSqlQuery>

namespace nemosa {

namespace {

// Display format applied to every slot after it is opened.
const QString NumberDisplay = QStringLiteral("#,##0.##");

} // namespace

// A function-local static, so the one shared table is built on first use.
TQZTable& GlobalTable() {
    static TQZTable table;
    return table;
}

void TQZTable::Create(const QString& WorkName, int AdoNum_) {
    SheetName = WorkName;
    PAdoNum = AdoNum_;
}

// Rows without a state_chk field, and rows that were not modified, keep their mark. For example, a
// loaded row (0) that is edited becomes 2, while a new row (1) that is edited again stays 1 and is
// still sent as new.
void TQZTable::ADODataSetBeforePost(DataSet& ds) {
    const int chk = ds.FindField(QStringLiteral("state_chk"));
    if (chk < 0 || !ds.Modified())
        return;
    if (ds.State() == DataSetState::Insert) {
        ds.SetValueAt(chk, 1);
    } else if (ds.State() == DataSetState::Edit) {
        // A row that was never saved stays an insert.
        const qlonglong current = ds.Field(chk).AsInteger();
        ds.SetValueAt(chk, current == 1 ? 1 : 2);
    }
}

bool TQZTable::IsOpen_Data(int pGpr, const QString& pSQL, const QString& pCDS, int pOpenTable, int IsComma) {
    Q_UNUSED(pCDS);
    Q_UNUSED(pOpenTable);
    Q_UNUSED(IsComma);
    // This is read before replace, so RequestOpen learns whether the slot held a set before this
    // open.
    const bool wasFilled = AdoSets().filled(pGpr);
    const std::shared_ptr<DataSet> ds = AdoSets().replace(pGpr);
    ds->SetBeforePost(&TQZTable::ADODataSetBeforePost);
    // The result of the open is not checked, so this always returns true.
    RequestOpen(pSQL, pGpr, wasFilled);
    ds->ApplyNumberFormat(NumberDisplay);
    return true;
}

bool TQZTable::IsOpen_Data_dir(int pGpr, const QString& pSQL, const QString& pCDS, int pOpenTable, int IsComma) {
    Q_UNUSED(pCDS);
    Q_UNUSED(pOpenTable);
    Q_UNUSED(IsComma);
    // Unlike IsOpen_Data, this installs no before-post hook, so edits to this slot get no
    // state_chk mark.
    const std::shared_ptr<DataSet> ds = AdoSets().replace(pGpr);
    try {
        const ConnectionPool::Handle h =
            ConnectionPool::Acquire(TMidServerService::ResolveConnectionText(Session().ConnectionText));
        QSqlQuery q(h.db);
        Execute_Query(q, pSQL);
        // Only an active select has rows; any other statement leaves the fresh set empty.
        if (q.isActive() && q.isSelect())
            ReadQueryRows(q, *h.dialect, *ds);
    } catch (const std::exception& e) {
        // On an exception the method still returns true, leaving whatever rows were read before
        // the failure.
        ReturnStr = QString::fromStdString(e.what());
        WriteErrorLog(ReturnStr + u'=' + SqlForLog(pSQL));
    }
    ds->ApplyNumberFormat(NumberDisplay);
    return true;
}

int TQZTable::Execute_Query(QSqlQuery& adoQuery, const QString& Query) {
    if (Query.isEmpty())
        return 0;
    // Releases the previous result so the same query object can run again.
    adoQuery.finish();
    if (!adoQuery.exec(Query)) {
        const QSqlError e = adoQuery.lastError();
        // Prefers the driver's own text and falls back to the generic message when that is empty.
        ReturnStr = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        WriteErrorLog(ReturnStr + u'=' + SqlForLog(Query));
        TraceHistory(QStringLiteral("Error:") + ReturnStr + u'=' + SqlForLog(Query));
        return 0;
    }
    // QSqlQuery gives -1 when the count cannot be determined, and a select's count is
    // driver-dependent.
    return adoQuery.numRowsAffected();
}

void TQZTable::readInto(const QString& rsql, DataSource* ds, int slot) {
    IsOpen_Data(slot, rsql, QStringLiteral("ADO"), 1, 1);
    if (ds)
        ds->BindSlot(slot);
    // Moves to the first row; this runs even when the open brought no rows.
    AdoSets().at(slot)->First();
}

void TQZTable::TableRead(const QString& rsql, const QString& tablenm, DataSource* ds, int PAdoNum_) {
    Q_UNUSED(tablenm);
    // Each TableRead variant keeps its slot in its own member (PAdoNum, PAdoNum2, PAdoNum3).
    PAdoNum = PAdoNum_;
    readInto(rsql, ds, PAdoNum_);
}

void TQZTable::TableRead2(const QString& rsql, const QString& tablenm, DataSource* ds, int PAdoNum_) {
    Q_UNUSED(tablenm);
    PAdoNum2 = PAdoNum_;
    readInto(rsql, ds, PAdoNum_);
}

void TQZTable::TableRead3(const QString& rsql, const QString& tablenm, DataSource* ds, int PAdoNum_) {
    Q_UNUSED(tablenm);
    PAdoNum3 = PAdoNum_;
    readInto(rsql, ds, PAdoNum_);
}

void TQZTable::save(int adnum_, const QString& tbl, int keyv) {
    const std::shared_ptr<DataSet> ds = AdoSets().at(adnum_);
    const QString saveError = QStringLiteral(" 에러");
    if (ds->State() == DataSetState::Edit || ds->State() == DataSetState::Insert)
        ds->Post();
    bool sent = true;
    // The marked rows in one pass, in the order a sort on state_chk gives them: new rows (1), then
    // changed rows (2), each in stored order, whatever the slot's filter.
    QList<int> sentRows; // stored rows, in the order they are sent
    try {
        const int chk = ds->FindField(QStringLiteral("state_chk"));
        if (chk < 0)
            throw InputError(saveError);
        // Only rows loaded or written since the last save can carry a mark; an unmarked one is put
        // aside, so a save costs the rows it sends, not the size of the slot.
        QList<int> changed;
        QList<int> unmarked;
        for (const int r : ds->WrittenRows()) {
            const QVariant v = ds->StoredValue(r, chk);
            // Example: written rows 3 (mark 1), 5 (mark 2), 7 (mark 0) and 9 (mark 1) give
            // sentRows [3, 9, 5], and row 7 is put aside.
            const qlonglong mark = v.isNull() ? 0 : v.toLongLong();
            if (mark == 1)
                sentRows.append(r);
            else if (mark == 2)
                changed.append(r);
            else
                unmarked.append(r);
        }
        for (const int r : unmarked)
            ds->PutAsideRow(r);
        sentRows += changed;
        // When nothing is marked, nothing is sent and sent stays true, so the save succeeds.
        if (!sentRows.isEmpty())
            sent = RequestApplyRows(adnum_, tbl, keyv, sentRows) > 0;
        // A save leaves the slot unfiltered, in its own sort order.
        if (!ds->Filter().isEmpty() || !ds->Filtered()) {
            ds->SetFiltered(false);
            ds->SetFilter(QString());
            ds->SetFiltered(true);
        }
        if (!ds->Sort().isEmpty())
            ds->SetSort(ds->Sort());
    } catch (const std::exception&) {
        // Any exception in the block, including a missing state_chk field, becomes the same error,
        // and no mark is cleared.
        throw InputError(saveError);
    }
    // A change request that could not be carried out must not look like a save.
    if (!sent)
        throw InputError(saveError);
    // Written rows are stored now: a second save must not send them again. A row whose statement
    // failed keeps its mark, so the next save tries it again.
    const int chk = ds->FindField(QStringLiteral("state_chk"));
    // These are positions in sentRows, not stored row numbers. With sentRows [3, 9, 5] and failed
    // [1], row 9 keeps its mark while rows 3 and 5 go to 0.
    const QList<int> failed = LastApplyFailedRows();
    for (int i = 0; chk >= 0 && i < sentRows.size(); ++i)
        if (!failed.contains(i))
            ds->SetStoredValue(sentRows[i], chk, 0);
}

namespace {

// A refused statement's message with the database's reason, in the clerk's words, below it.
QString WithReason(const QString& message) {
    const QString reason = TranslateDbError(LastExecError());
    // With no reason text, the bare message is shown.
    return reason.isEmpty() ? message : message + u'\n' + reason;
}

} // namespace

// Scans every stored row by TotalCount, not just the filtered ones. Without a state_chk field,
// only pending modified input counts as unsaved.
bool TQZTable::HasUnsavedRows(const DataSet& ds) {
    if (!ds.Active())
        return false;
    if ((ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert) && ds.Modified())
        return true;
    const int chk = ds.FindField(QStringLiteral("state_chk"));
    if (chk < 0)
        return false;
    for (int r = 0; r < ds.TotalCount(); ++r) {
        const int mark = ds.StoredValue(r, chk).toInt();
        if (mark == 1 || mark == 2)
            return true;
    }
    return false;
}

// ReadSql and code are ignored; FuncSave2 is the same call.
void TQZTable::FuncSave(int adnum_, const QString& ReadSql, const QString& code, const QString& tbl, int keyv) {
    Q_UNUSED(ReadSql);
    Q_UNUSED(code);
    save(adnum_, tbl, keyv);
}

void TQZTable::FuncSave2(int adnum_, const QString& ReadSql, const QString& code, const QString& tbl, int keyv) {
    FuncSave(adnum_, ReadSql, code, tbl, keyv);
}

void TQZTable::FuncSaveNew(int adnum_, const QString& ReadSql, const QString& code, const QString& tbl, int keyv) {
    Q_UNUSED(code);
    const std::shared_ptr<DataSet> ds = AdoSets().at(adnum_);
    // Post pending input first, so that the decision below is what is sent.
    if (ds->State() == DataSetState::Edit || ds->State() == DataSetState::Insert)
        ds->Post();
    // Opening ReadSql into the Existing slot replaces that slot's rows.
    const bool exists = IsOpen_CodeCheck(slot::Existing, ReadSql);
    try {
        ds->Edit();
        // Under IsOpen_Data's hook, Post keeps either value, because in Edit state it keeps 1 and
        // turns anything else into 2.
        ds->SetValue(QStringLiteral("state_chk"), exists ? 2 : 1);
        ds->Post();
    } catch (const std::exception&) {
        throw InputError(QStringLiteral(" 에러"));
    }
    save(adnum_, tbl, keyv);
}

void TQZTable::FuncDelete(DataSet& Ado1, const QString& ReadSql) {
    if (Ado1.IsEmpty())
        return;
    try {
        MessageRequest r;
        r.text = QStringLiteral("삭제 할까요.? ");
        r.kind = MsgKind::Warning;
        r.buttons = {MsgButton::Yes, MsgButton::No};
        if (Messages().ask(r) != MsgButton::Yes)
            return;
        // The row is removed locally only after the statement reports affected rows, so a refused
        // delete leaves the row on screen.
        if (RequestExec(ReadSql) <= 0) {
            Messages().show(WithReason(QStringLiteral("삭제  Error")));
            return;
        }
        Ado1.Delete();
    } catch (const std::exception&) {
        // An exception shows the message without the database's reason.
        Messages().show(QStringLiteral("삭제  Error"));
    }
}

// Like FuncDelete, but it asks no question and removes no local row.
void TQZTable::FuncDeleteExe(const QString& ReadSql) {
    try {
        if (RequestExec(ReadSql) <= 0)
            Messages().show(WithReason(QStringLiteral(" Error")));
    } catch (const std::exception&) {
        Messages().show(QStringLiteral(" Error"));
    }
}

bool TQZTable::IsOpen_CodeCheck(int pGpr, const QString& pSQL) {
    IsOpen_Data(pGpr, pSQL, QStringLiteral("ADO"), 1, 1);
    // True when the query returns at least one row.
    return AdoSets().at(pGpr)->RecordCount() > 0;
}

QString TQZTable::GetSerial_ADORem(const QString& TableName, const QString& SeqField, const QString& ConditionString,
                                   const QString& SeqStartValue, int SeqSize, bool IsLastValue, bool IsDetailSeq,
                                   const QString& Current) {
    Q_UNUSED(IsDetailSeq);
    // Without IsLastValue the caller's current value comes back unchanged.
    if (!IsLastValue)
        return Current;
    QString sql = QStringLiteral("select MAX( ") + SeqField + QStringLiteral(" ) as MCode  from ") + TableName.toUpper();
    if (!ConditionString.isEmpty()) {
        // Matching is case-insensitive: a condition that already contains WHERE is appended as is.
        if (ConditionString.toUpper().contains(QStringLiteral("WHERE")))
            sql += u' ' + ConditionString;
        else
            sql += QStringLiteral(" where ") + ConditionString;
    }
    sql = sql.trimmed();
    // The maximum is read from ReturnStr, so it is cleared first and an earlier message cannot
    // pass for a result.
    ReturnStr.clear();
    const bool wasFilled = AdoSets().filled(slot::Lookup);
    AdoSets().replace(slot::Lookup);
    RequestOpen(sql, slot::Lookup, wasFilled);
    // Skips as many characters as the prefix has, without checking that they match it. For
    // example, start "A", size 3 and "A007" give s = "007" and A + IntToZeroText(8, 3).
    const QString s = ReturnStr.mid(SeqStartValue.size());
    if (s.isEmpty())
        return SeqStartValue + IntToZeroText(1, SeqSize);
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    // An empty or non-numeric remainder restarts the numbering at 1.
    if (!ok)
        return SeqStartValue + IntToZeroText(1, SeqSize);
    return SeqStartValue + IntToZeroText(n + 1, SeqSize);
}

bool TQZTable::TablePost(int pGpr, const QString& TableName, const QString& pCDS) {
    Q_UNUSED(TableName);
    try {
        DataSet* ds = nullptr;
        // Any other pCDS posts nothing but still returns true; an exception returns false.
        if (pCDS == QStringLiteral("ADO"))
            ds = AdoSets().at(pGpr).get();
        else if (pCDS == QStringLiteral("CDS"))
            ds = CdsSets().at(pGpr).get(); // cached changes have no filler; posting is all there is
        if (ds && (ds->State() == DataSetState::Edit || ds->State() == DataSetState::Insert))
            ds->Post();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString NextSerialInSet(const DataSet& ds, const QString& keyField, const QString& keyValue, int width,
                        const QString& serialField) {
    const int key = ds.FieldIndex(keyField);
    const int serial = ds.FieldIndex(serialField);
    QString last = QStringLiteral("0");
    // The last matching row wins, and serials of one character or less are skipped. For example,
    // rows of key "K" with serials "03" and "05" give 6, and a width of 0 gives plain "6".
    for (int r = 0; r < ds.RecordCount(); ++r) {
        const QString s = ds.TextAt(r, serial);
        if (ds.TextAt(r, key) == keyValue && s.size() > 1)
            last = s;
    }
    const int next = TextToInt(last) + 1;
    return width > 0 ? FloatToZeroText(width, next) : QString::number(next);
}

} // namespace nemosa
