#pragma once

#include "data/DataSet.h"
#include "data/DataSource.h"

#include <QString>

class QSqlQuery;

namespace nemosa {

/// The table wrapper every window opens, queries, saves and deletes through. It works on the
/// process-wide slots of AdoSets; one instance, GlobalTable(), serves all windows.
class TQZTable {
public:
    TQZTable() = default;

    void Create(const QString& WorkName, int AdoNum_);
    void SetAdoNum(int AdoNum_) { PAdoNum = AdoNum_; }
    void SetAdoNum2(int AdoNum_) { PAdoNum2 = AdoNum_; }

    /// Puts a fresh dataset into slot pGpr and opens it with pSQL through the data service, then
    /// gives number fields the display format "#,##0.##". Always true; a failed request leaves the
    /// fresh dataset closed and without fields.
    bool IsOpen_Data(int pGpr, const QString& pSQL, const QString& pCDS = QStringLiteral("ADO"),
                     int pOpenTable = 1, int IsComma = 1);
    /// The direct path: runs pSQL on the current connection without the data service. The slot has
    /// no layout copy and cannot be saved with FuncSave.
    bool IsOpen_Data_dir(int pGpr, const QString& pSQL, const QString& pCDS = QStringLiteral("ADO"),
                         int pOpenTable = 1, int IsComma = 1);
    /// Runs a statement on a query; on a database error ReturnStr holds the message, the error log
    /// gets "message=Query", and 0 is returned.
    int Execute_Query(QSqlQuery& adoQuery, const QString& Query);

    /// Opens slot PAdoNum_ with rsql, binds ds (may be null) to it, moves to the first row.
    void TableRead(const QString& rsql, const QString& tablenm, DataSource* ds, int PAdoNum_);
    void TableRead2(const QString& rsql, const QString& tablenm, DataSource* ds, int PAdoNum_);
    void TableRead3(const QString& rsql, const QString& tablenm, DataSource* ds, int PAdoNum_);

    /// The before-post handler of every slot dataset filled by a request: a posted new row gets
    /// state_chk 1, a posted changed row 2 (a row never saved keeps its 1).
    static void ADODataSetBeforePost(DataSet& DataSet);
    /// True while a slot dataset holds something not yet sent: a changed row still being edited, or a
    /// row marked state_chk 1 or 2.
    static bool HasUnsavedRows(const DataSet& ds);

    /// Sends the marked rows (state_chk 1 or 2) of slot adnum_ to table tbl with key keyv.
    /// Throws InputError(" 에러") when the rows could not be sent.
    void FuncSave(int adnum_, const QString& ReadSql, const QString& code, const QString& tbl, int keyv);
    void FuncSave2(int adnum_, const QString& ReadSql, const QString& code, const QString& tbl, int keyv);
    /// Single-record save: ReadSql selects the stored row of the record's key; the row is sent as an
    /// update when it exists, else as an insert.
    void FuncSaveNew(int adnum_, const QString& ReadSql, const QString& code, const QString& tbl, int keyv);
    /// Asks "삭제 할까요.? "; on Yes runs the delete statement and removes the current row locally.
    void FuncDelete(DataSet& Ado1, const QString& ReadSql);
    /// Runs a delete statement without asking.
    void FuncDeleteExe(const QString& ReadSql);
    /// Opens slot pGpr with pSQL; true when it has a row.
    bool IsOpen_CodeCheck(int pGpr, const QString& pSQL);
    /// The next record code: SeqStartValue + the stored maximum's number + 1, zero-padded to SeqSize
    /// ("E041" -> "E042"; no row -> "E001"). With IsLastValue false, Current is returned unchanged.
    QString GetSerial_ADORem(const QString& TableName, const QString& SeqField, const QString& ConditionString,
                             const QString& SeqStartValue, int SeqSize, bool IsLastValue, bool IsDetailSeq,
                             const QString& Current = QString());
    /// "ADO": posts the slot's dataset when editing; "CDS": posts the client dataset of the slot.
    bool TablePost(int pGpr, const QString& TableName, const QString& pCDS);
    void Close() {}

    int PAdoNum = 0;
    int PAdoNum2 = 0;
    int PAdoNum3 = 0;
    QString SheetName;
    QString tmp;
    QString tmpTable;
    QString ReturnStr;
    QString pcode;

private:
    void readInto(const QString& rsql, DataSource* ds, int slot);
    void save(int adnum_, const QString& tbl, int keyv);
};

/// The one table wrapper of the process.
TQZTable& GlobalTable();

/// The next serial within a dataset: among the rows whose keyField text equals keyValue and whose
/// serialField text is longer than one character, the serial of the last such row (in row order)
/// plus one; zero-padded to width when width > 0.
QString NextSerialInSet(const DataSet& ds, const QString& keyField, const QString& keyValue, int width,
                        const QString& serialField);

} // namespace nemosa
