/*
 * Turns dataset rows into maps with lower-case keys, reads an employee's break periods and rest
 * hours by reloading dedicated slots, and writes the employee documents. Every writer follows one
 * order: open a copy of the template, apply the cell map where one is given, compute the
 * document's cells from slot rows, write them and finish with WriteActive. The pay-structure
 * statements first gather their input from the current rows of the employee, pay-structure and
 * pay-item slots.
 */
#include "documents/empout/UnitEmpOut.h"

#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "documents/TQZWriteExcel.h"
#include "documents/data/DataSetDocuments.h"
#include "documents/workbook/Worksheet.h"
#include "data/SlotNumbers.h"

namespace nemosa {

namespace {

// Empty when slot::Emp has no current row, since DataSetRow then returns an empty map.
QString EmpCodeOfList() {
    return SlotRow(slot::Emp).value(QStringLiteral("emp_cd")).toString();
}

/// The rows of one employee's periods of a work type and a day or shift.
QString PeriodCondition(const QString& empCode, const QString& div1, const QString& div2) {
    // Each value goes through SqlQuote, and the text starts with spaces so that it can follow a
    // table name directly.
    return QStringLiteral("   where comp_cd = ") + SqlQuote(Session().CurrentCompCode) + QStringLiteral(" and emp_cd = ") +
           SqlQuote(empCode) + QStringLiteral("  and div1 = ") + SqlQuote(div1) + QStringLiteral(" and   div2 = ") +
           SqlQuote(div2);
}

/// Creates the writer on the template; false when the copy could not be opened (Create told the user).
bool Open(TQZWriteExcel& writer, const QString& baseName, const QString& templatePath, const QString& suffix) {
    writer.Create(baseName, 1, templatePath, suffix);
    return writer.isReady();
}

} // namespace

QVariantMap DataSetRow(const DataSet& ds, int row) {
    QVariantMap out;
    // RecNo of an empty dataset, or any row outside 0..RecordCount-1, yields an empty map.
    if (row < 0 || row >= ds.RecordCount())
        return out;
    for (int f = 0; f < ds.FieldCount(); ++f)
        out.insert(ds.FieldAt(f).name.toLower(), ds.ValueAt(row, f));
    return out;
}

QVariantMap DataSetRow(const DataSet& ds) {
    return DataSetRow(ds, ds.RecNo());
}

QVariantMap SlotRow(int slot) {
    return DataSetRow(*AdoSets().at(slot));
}

RestTexts RestPeriodTexts(const QString& div1, const QString& div2) {
    return RestPeriodTextsFor(EmpCodeOfList(), div1, div2);
}

RestTexts RestPeriodTextsFor(const QString& empCode, const QString& div1, const QString& div2) {
    // The break periods the employee register keeps (work type and day or shift), in the order they
    // were entered.
    GlobalTable().IsOpen_Data(slot::RestRows, QStringLiteral("select * from hx_emp_hyu") +
                                                  PeriodCondition(empCode, div1, div2) +
                                                  QStringLiteral(" order by sno"));
    // IsOpen_Data has just reloaded the slot with this employee's condition, so the rows belong to
    // this call only.
    const DataSet& ds = *AdoSets().at(slot::RestRows);
    const int begin = ds.FindField(QStringLiteral("hyu_begin"));
    const int end = ds.FindField(QStringLiteral("hyu_end"));
    QList<RestPeriod> periods;
    // Without a hyu_begin or hyu_end column no period is collected, and RestTextsOf receives an
    // empty list.
    for (int r = 0; begin >= 0 && end >= 0 && r < ds.RecordCount(); ++r)
        periods.append({ds.TextAt(r, begin), ds.TextAt(r, end)});
    return RestTextsOf(periods);
}

double RestHoursSum(const QString& div1, const QString& div2) {
    return RestHoursSumFor(EmpCodeOfList(), div1, div2);
}

double RestHoursSumFor(const QString& empCode, const QString& div1, const QString& div2) {
    GlobalTable().IsOpen_Data(slot::RestHours,
                              QStringLiteral("select hyu_sil  from hv_emp_hyu") + PeriodCondition(empCode, div1, div2));
    const DataSet& ds = *AdoSets().at(slot::RestHours);
    const int sil = ds.FindField(QStringLiteral("hyu_sil"));
    QStringList lengths;
    // The lengths go to RestHoursOf as text; a missing hyu_sil column gives an empty list.
    for (int r = 0; sil >= 0 && r < ds.RecordCount(); ++r)
        lengths << ds.TextAt(r, sil);
    return RestHoursOf(lengths);
}

void WriteCells(TQZWriteExcel& writer, const DocCells& cells) {
    for (const DocCell& c : cells)
        writer.Write_Single(c.row, c.col, c.text, 11);
}

void WriteDayContract(const QString& templatePath, const QString& baseName, int cellMap, int source) {
    TQZWriteExcel writer;
    // A copy that could not be opened ends the document silently here, since Create has already
    // informed the user.
    if (!Open(writer, baseName, templatePath, QStringLiteral("0001")))
        return;
    // The contract cells are written after the cell map, so they are the last write wherever both
    // touch a cell.
    FillFromCellMap(writer, cellMap, source, true, true);
    const QVariantMap emp = SlotRow(slot::Emp);
    QString rest;
    // Only "상근제" employees get the "평일" break texts; others pass an empty rest text.
    if (RowText(emp, QStringLiteral("knro_type")) == u"상근제")
        rest = RestPeriodTextsFor(RowText(emp, QStringLiteral("emp_cd")), QStringLiteral("상근제"), QStringLiteral("평일"))
                   .joined();
    WriteCells(writer, DayContractCells(emp, rest));
    writer.WriteActive();
}

void WriteShiftContract(const QString& templatePath, const QString& baseName, int cellMap, int source) {
    TQZWriteExcel writer;
    if (!Open(writer, baseName, templatePath, QStringLiteral("0001")))
        return;
    FillFromCellMap(writer, cellMap, source, true, true);
    const QVariantMap emp = SlotRow(slot::Emp);
    QStringList rest;
    // One joined rest text per shift row, in the order ShiftsOf returns them, each read with the
    // row's work type and shift.
    for (const ShiftRow& s : ShiftsOf(emp))
        rest << RestPeriodTextsFor(RowText(emp, QStringLiteral("emp_cd")), s.workType, s.shift).joined();
    WriteCells(writer, ShiftContractCells(emp, rest));
    writer.WriteActive();
}

void WriteRosterCard(const QString& templatePath, const QString& baseName, int cellMap, int source) {
    TQZWriteExcel writer;
    if (!Open(writer, baseName, templatePath, QStringLiteral("0001")))
        return;
    FillFromCellMap(writer, cellMap, source, false, false);
    WriteCells(writer, RosterCardCells(SlotRow(source)));
    writer.WriteActive();
}

void WriteRosterList(const QString& templatePath, const QString& baseName, int source) {
    TQZWriteExcel writer;
    if (!Open(writer, baseName, templatePath, QStringLiteral("0001")))
        return;
    const DataSet& ds = *AdoSets().at(source);
    QList<QVariantMap> emps;
    // Every row of the source slot is taken, not only its current row.
    for (int r = 0; r < ds.RecordCount(); ++r)
        emps.append(DataSetRow(ds, r));
    const RosterList list = RosterListCells(emps, Session().CurrentCompName);
    WriteCells(writer, list.cells);
    // When the employees end within the template, the unused rows from nextRow to
    // RosterListLastRow are deleted in columns A..Z. When nextRow is exactly RosterListLastRow +
    // 1, the styling loop runs zero times.
    if (list.nextRow <= RosterListLastRow) {
        writer.Row_Delete(list.nextRow, RosterListLastRow, QStringLiteral("A"), QStringLiteral("Z"));
    } else if (xlsx::Worksheet* ws = writer.sheet()) {
        // Past the template's rows: the further employees get the look of the first row.
        for (int r = RosterListLastRow + 1; r < list.nextRow; ++r)
            for (int c = 1; c <= 13; ++c)
                ws->setStyle(r, c, ws->effectiveStyle(5, c));
    }
    writer.WriteActive();
}

void WritePayStructure(PayStructKind kind, const QString& templatePath, const QString& docName,
                       const PayStructInput& in, int cellMap, int source) {
    TQZWriteExcel writer;
    // Only the hourly statement names its copy after the employee; the other kinds use "0001".
    const QString suffix = kind == PayStructKind::Hourly ? RowText(in.emp, QStringLiteral("emp_nm")) : QStringLiteral("0001");
    if (!Open(writer, docName, templatePath, suffix))
        return;
    FillFromCellMap(writer, cellMap, source, true, true);
    WriteCells(writer, PayStructCells(kind, in));
    writer.WriteActive();
}

PayStructInput PayStructInputOfSlots(const QString& payKindText) {
    PayStructInput in;
    in.payKindText = payKindText;
    in.emp = SlotRow(slot::Emp);
    const QString code = RowText(in.emp, QStringLiteral("emp_cd"));
    DataSet& emppay = *AdoSets().at(slot::EmpPay);
    // Locate positions the slot on the employee's row, and DataSetRow then reads that current row.
    // Without an emp_cd column or a match, emppay stays empty.
    if (emppay.FindField(QStringLiteral("emp_cd")) >= 0 && emppay.Locate(QStringLiteral("emp_cd"), code))
        in.emppay = DataSetRow(emppay);
    in.payitem = SlotRow(slot::PayItem);
    // Special hours are queried only for a positive yeon_time74; otherwise all five stay 0.
    if (RowNumber(in.emppay, QStringLiteral("yeon_time74")) > 0)
        in.specialHours = SpecialWorkHours(code);
    return in;
}

std::array<double, 5> SpecialWorkHours(const QString& empCode) {
    std::array<double, 5> hours{};
    // One RestHoursSumFor query per weekday, each reloading slot::RestHours.
    for (size_t d = 0; d < kSpecialWorkDays.size(); ++d)
        hours[d] = RestHoursSumFor(empCode, QStringLiteral("특근"), QString::fromUtf16(kSpecialWorkDays[d]));
    return hours;
}

void PayStructMonthly(const QString& templatePath, const QString& docName, const QString& payKindText, int cellMap,
                      int source) {
    // The three statement entries differ only in the kind they pass.
    WritePayStructure(PayStructKind::Monthly, templatePath, docName, PayStructInputOfSlots(payKindText), cellMap, source);
}

void PayStructHourly(const QString& templatePath, const QString& docName, const QString& payKindText, int cellMap,
                     int source) {
    WritePayStructure(PayStructKind::Hourly, templatePath, docName, PayStructInputOfSlots(payKindText), cellMap, source);
}

void PayStructAnnual(const QString& templatePath, const QString& docName, const QString& payKindText, int cellMap,
                     int source) {
    WritePayStructure(PayStructKind::Annual, templatePath, docName, PayStructInputOfSlots(payKindText), cellMap, source);
}

} // namespace nemosa
