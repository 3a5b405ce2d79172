/*
 * Builds the annual leave ledger and the employee list of a company, with resident numbers masked
 * on the list. LeaveLedgerReport runs the leave procedure chosen by the parameters into the leave
 * result slot. It turns each returned row into entitlement, monthly use and remainder.
 * EmployeeListReport reads every register row of the company in emp_cd order. An empty result in
 * either one raises InputError.
 */
#include "report/PeopleReportData.h"

#include "common/Errors.h"
#include "data/DataSet.h"
#include "data/SlotNumbers.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "documents/payreports/LeaveProcedures.h"
#include "documents/payreports/PayLedgerRows.h"
#include "documents/payreports/PayReportRules.h"
#include "report/ReportReader.h"

#include <QDate>

namespace nemosa::report {

namespace {

constexpr int kLeaveSlot = slot::LeaveResult;

} // namespace

QString MaskedResidentNumber(const QString& jumin) {
    const QString t = jumin.trimmed();
    if (t.isEmpty())
        return QString();
    const int dash = int(t.indexOf(QLatin1Char('-')));
    // With a dash, the text up to and including the character after the first dash is kept;
    // without one, the first seven characters are kept. A 14-character text with its dash at index
    // 6 keeps 8 characters and turns the other 6 into '*'.
    const int keep = dash >= 0 ? dash + 2 : 7;
    // A text shorter than the kept part is fully hidden, one '*' per character.
    if (t.size() < keep)
        return QString(t.size(), QLatin1Char('*'));
    QString masked = t.left(keep);
    // Later dashes stay visible, so the number's layout is kept.
    for (int i = keep; i < t.size(); ++i)
        masked += t[i] == u'-' ? u'-' : u'*';
    return masked;
}

ReportDocument LeaveLedgerReport(const LeaveReportParameters& p) {
    const CompanyInfo company = ReadCompany(p.comp);
    // Runs before RequestStoredProc, which calls one of these procedures by name.
    InstallLeaveProcedures();
    const QString proc = p.perEmployee ? LeaveProcedurePerEmployee : LeaveProcedureCommon;
    // Year Y is passed as "Y-01" and "Y-12". A count of 0 or less, or no data set in the slot
    // afterwards, counts as a failed read.
    if (RequestStoredProc(proc, kLeaveSlot, {QStringLiteral("@fcomp"), QStringLiteral("@fdt"), QStringLiteral("@sdt")},
                          {p.comp, p.year + QStringLiteral("-01"), p.year + QStringLiteral("-12")}, {4, 7, 7}) <= 0 ||
        !AdoSets().at(kLeaveSlot))
        throw InputError(QStringLiteral("연차휴가 자료를 읽지 못했습니다."));
    const DataSet& ds = *AdoSets().at(kLeaveSlot);
    if (ds.RecordCount() == 0)
        throw InputError(QStringLiteral("%1년 연차휴가대장에 넣을 사원이 없습니다 (회사 %2).").arg(p.year, p.comp));

    ReportDocument doc;
    doc.title = QStringLiteral("연차유급휴가 관리대장");
    doc.companyName = company.name;
    doc.period = QStringLiteral("%1년 · %2").arg(p.year, p.perEmployee ? QStringLiteral("개별기산 (입사일 기준)") : QStringLiteral("일괄기산 (1월 1일 기준)"));
    doc.baseName = QStringLiteral("연차휴가대장_%1_%2").arg(p.year, p.perEmployee ? QStringLiteral("개별기산") : QStringLiteral("일괄기산"));
    doc.landscape = true;
    ReportBlock b;
    b.columns = {{QStringLiteral("번호"), 0.6, true}, {QStringLiteral("성명"), 1.4}, {QStringLiteral("입사일"), 1.6}, {QStringLiteral("기산일"), 1.6}, {QStringLiteral("근속년수"), 0.8, true}, {QStringLiteral("발생일수"), 0.8, true}};
    for (int m = 1; m <= 12; ++m)
        b.columns.append({QStringLiteral("%1월").arg(m), 0.6, true});
    b.columns.append({QStringLiteral("사용계"), 0.8, true});
    b.columns.append({QStringLiteral("잔여"), 0.8, true});
    b.columns.append({QStringLiteral("통상임금"), 1.6, true});
    for (int r = 0; r < ds.RecordCount(); ++r) {
        const double years = NumberOf(ds, r, QStringLiteral("ye"));
        // The entitlement comes from the service years in column ye; its total is shown, and the
        // months' use is subtracted from it.
        const LeaveEntitlement e = AnnualLeaveEntitlement(years);
        // gisan is cut to its first 10 characters.
        QStringList row{QString::number(r + 1), TextOf(ds, r, QStringLiteral("emp_nm")),
                        TextOf(ds, r, QStringLiteral("dt_ipsa")), TextOf(ds, r, QStringLiteral("gisan")).left(10),
                        Hours(years), QString::number(e.total)};
        double used = 0;
        for (int m = 1; m <= 12; ++m) {
            // Column names are zero-padded to two digits, so month 3 reads A03; a month with 0
            // leaves its cell empty and adds nothing to used.
            const double t = NumberOf(ds, r, QStringLiteral("A%1").arg(m, 2, 10, QLatin1Char('0')));
            used += t;
            row << (t == 0 ? QString() : Hours(t));
        }
        // The remainder is e.total minus used and is shown even when negative.
        row << Hours(used) << Hours(e.total - used) << Won(NumberOf(ds, r, QStringLiteral("tong")));
        b.rows.append(row);
    }
    b.note = QStringLiteral("발생일수: 1년 이상 근속 15일, 최초 1년을 넘는 2년마다 1일 가산, 최대 25일 (근로기준법 제60조).");
    doc.blocks.append(b);
    return doc;
}

ReportDocument EmployeeListReport(const QString& comp) {
    const CompanyInfo company = ReadCompany(comp);
    const DataSet& ds = OpenRows(QStringLiteral("select * from hx_emp   where comp_cd = ") + SqlQuote(comp) +
                                     QStringLiteral(" order by emp_cd"),
                                 slot::Emp);
    if (ds.RecordCount() == 0)
        throw InputError(QStringLiteral("등록된 사원이 없습니다 (회사 %1).").arg(comp));
    ReportDocument doc;
    doc.title = QStringLiteral("근로자명부");
    doc.companyName = company.name;
    doc.period = QStringLiteral("기준일 ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    doc.baseName = QStringLiteral("근로자명부_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    doc.landscape = true;
    ReportBlock b;
    b.columns = {{QStringLiteral("번호"), 0.6, true}, {QStringLiteral("사원번호"), 1}, {QStringLiteral("성명"), 1.2}, {QStringLiteral("주민등록번호"), 1.8}, {QStringLiteral("입사일"), 1.4}, {QStringLiteral("직급"), 1}, {QStringLiteral("급여형태"), 1}, {QStringLiteral("근로형태"), 1}, {QStringLiteral("계약형태"), 1}, {QStringLiteral("전화번호"), 1.6}, {QStringLiteral("주소"), 3.5}, {QStringLiteral("재직"), 0.8}};
    for (int r = 0; r < ds.RecordCount(); ++r) {
        // Retired employees stay on the list; a retirement date replaces the div_tae state with
        // "퇴직" and the date.
        QString state = TextOf(ds, r, QStringLiteral("div_tae"));
        const QString out = TextOf(ds, r, QStringLiteral("tae_taejik_dt"));
        if (!out.isEmpty())
            state = QStringLiteral("퇴직 ") + out;
        b.rows.append({QString::number(r + 1), TextOf(ds, r, QStringLiteral("emp_cd")),
                       TextOf(ds, r, QStringLiteral("emp_nm")), MaskedResidentNumber(TextOf(ds, r, QStringLiteral("jumin"))),
                       TextOf(ds, r, QStringLiteral("dt_ipsa")), TextOf(ds, r, QStringLiteral("jikkb")),
                       TextOf(ds, r, QStringLiteral("knro_type1")), TextOf(ds, r, QStringLiteral("knro_type")),
                       TextOf(ds, r, QStringLiteral("knro_type2")), TextOf(ds, r, QStringLiteral("tel")),
                       TextOf(ds, r, QStringLiteral("addr")), state});
    }
    // The count covers every register row, retired employees included.
    b.totals = {QString(), QStringLiteral("계"), QStringLiteral("%1명").arg(ds.RecordCount())};
    doc.blocks.append(b);
    return doc;
}

} // namespace nemosa::report
