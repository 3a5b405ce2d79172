/*
 * Builds the wage ledger, pay slips and transfer list of one month from the pay rows of the ledger
 * query. LoadPayMonth opens and checks the rows, drops excluded employees and decides which
 * allowance and deduction slots get columns. Each report then walks the printed row indexes into
 * ReportBlocks of text cells whose order must match its columns. Money totals come from the rows'
 * own kbhap, konghap and silpay columns. TransferReport also fills a CSV text for the bank upload.
 */
#include "report/PayReportData.h"

#include "common/Errors.h"
#include "data/DataSet.h"
#include "data/SlotNumbers.h"
#include "documents/payreports/PayLedgerRows.h"
#include "payroll/engine/PayEngine.h"
#include "report/ReportReader.h"

#include <QVariantMap>

namespace nemosa::report {

namespace {

// The month's pay rows that are to be printed, with the company and the item names.
struct PayMonth {
    CompanyInfo company;
    PayItemNames names;
    // Points at the set OpenRows returned; the rows are not copied.
    const DataSet* rows = nullptr;
    // Record indexes into rows, in record order, of the employees that are not excluded.
    QList<int> printed;
    QList<int> allowances; // slots shown, in list order
    QList<int> deductions;
};

PayMonth LoadPayMonth(const PayReportParameters& p, const QString& payType) {
    PayMonth m;
    m.company = ReadCompany(p.comp);
    m.names = ReadPayItemNames(p.comp);
    // The wage ledger passes its pay type here; the slips and the transfer list pass an empty
    // text.
    const DataSet& rows = OpenRows(LedgerRowsSql(p.comp, p.year, p.month, p.kind, payType), slot::LedgerRows);
    m.rows = &rows;
    if (rows.RecordCount() == 0)
        throw InputError(QStringLiteral("%1년 %2월 %3 자료가 없습니다 (회사 %4).")
                             .arg(p.year, p.month, p.kind, p.comp));
    // The row check runs before anything is printed, so any mismatching row stops the whole
    // report; each mismatch becomes one line of the error text.
    const QStringList mismatches = CheckLedgerRows(rows);
    if (!mismatches.isEmpty())
        throw InputError(mismatches.join(QStringLiteral("\n")));
    for (int r = 0; r < rows.RecordCount(); ++r)
        if (!p.excluded.contains(TextOf(rows, r, QStringLiteral("emp_cd"))))
            m.printed << r;
    if (m.printed.isEmpty())
        throw InputError(QStringLiteral("출력할 대상자가 없습니다: 모든 사원이 출력 대상에서 빠졌습니다."));
    for (int n : AllowanceOrder()) {
        // Slot 1 always gets a column; any other allowance slot only when at least one printed
        // employee has a nonzero amount there, kept in AllowanceOrder's order.
        bool used = n == 1;
        for (int r : m.printed)
            used = used || NumberOf(rows, r, SlotName("kb", n)) != 0;
        if (used)
            m.allowances << n;
    }
    // Deduction slots 1 to 16 in number order; if kong3 is 0 for every printed employee, the
    // ledger has no column for it.
    for (int n = 1; n <= 16; ++n) {
        bool used = false;
        for (int r : m.printed)
            used = used || NumberOf(rows, r, SlotName("kong", n)) != 0;
        if (used)
            m.deductions << n;
    }
    return m;
}

QString Period(const PayReportParameters& p) {
    QString text = QStringLiteral("%1년 %2월 %3").arg(p.year, p.month, p.kind);
    if (!p.payDate.isEmpty())
        text += QStringLiteral(" · 지급일 ") + p.payDate;
    return text;
}

QString BaseName(const QString& title, const PayReportParameters& p) {
    // Joins the parts as "title_year-month_kind", the report's file base name.
    return QStringLiteral("%1_%2-%3_%4").arg(title, p.year, p.month, p.kind);
}

QString SexText(const QString& issex, const QString& jumin) {
    if (!issex.isEmpty())
        return issex;
    // A nonempty issex is used as it stands. Otherwise the seventh digit, counted after dashes are
    // removed, decides: 1, 3, 5 or 7 gives "남", and 2, 4, 6 or 8 gives "여". Any other character,
    // or fewer than seven digits, gives an empty text.
    const QString d = QString(jumin).remove(QLatin1Char('-'));
    if (d.size() < 7)
        return QString();
    const QChar g = d[6];
    return (g == u'1' || g == u'3' || g == u'5' || g == u'7')   ? QStringLiteral("남")
           : (g == u'2' || g == u'4' || g == u'6' || g == u'8') ? QStringLiteral("여")
                                                                : QString();
}

} // namespace

QString CsvField(const QString& text) {
    // Fields are quoted only when needed; inner quotes are doubled, so a"b becomes "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

ReportDocument WageLedgerReport(const PayReportParameters& p) {
    const PayMonth m = LoadPayMonth(p, p.payType);
    const DataSet& ds = *m.rows;
    ReportDocument doc;
    doc.title = QStringLiteral("임금대장");
    doc.companyName = m.company.name;
    doc.period = Period(p);
    // The pay type is named in the period only when it narrows the rows, that is when it is
    // neither empty nor "전체".
    if (!p.payType.isEmpty() && p.payType != QStringLiteral("전체"))
        doc.period += QStringLiteral(" · ") + p.payType;
    doc.baseName = BaseName(doc.title, p);
    doc.landscape = true;

    ReportBlock b;
    // Five fixed columns; the totals line gives them five cells, so a new fixed column needs a
    // matching totals cell.
    b.columns = {{QStringLiteral("번호"), 0.6, true},
                 {QStringLiteral("성명 / 성별·생년월일 / 입사일"), 3},
                 {QStringLiteral("업무 (직급)"), 1.2},
                 {QStringLiteral("임금 계산기초"), 1.8, true},
                 {QStringLiteral("근로일수·시간 (연장·휴일·야간)"), 2.6}};
    for (int n : m.allowances)
        b.columns.append({m.names.kb[n - 1], 1.4, true});
    b.columns.append({QStringLiteral("지급합계"), 1.6, true});
    for (int n : m.deductions)
        b.columns.append({m.names.kong[n - 1], 1.3, true});
    b.columns.append({QStringLiteral("공제합계"), 1.4, true});
    b.columns.append({QStringLiteral("실지급액"), 1.6, true});

    // Indexed by slot number, so index 0 stays unused and slots 1 to 16 fit.
    QList<double> kbTotals(17, 0.0), kongTotals(17, 0.0);
    double payTotal = 0, dedTotal = 0, netTotal = 0;
    int seq = 0;
    for (int r : m.printed) {
        const QString jumin = TextOf(ds, r, QStringLiteral("jumin"));
        const double wolkb = NumberOf(ds, r, QStringLiteral("wolkb"));
        const double sikb = NumberOf(ds, r, QStringLiteral("sikb"));
        QStringList row;
        row << QString::number(++seq);
        QString person = TextOf(ds, r, QStringLiteral("emp_nm"));
        const QString sexBirth =
            QStringList{SexText(TextOf(ds, r, QStringLiteral("issex")), jumin), BirthDateOf(jumin)}.join(u' ').trimmed();
        if (!sexBirth.isEmpty())
            person += u'\n' + sexBirth;
        person += QStringLiteral("\n입사 ") + TextOf(ds, r, QStringLiteral("dt_ipsa"));
        const QString out = TextOf(ds, r, QStringLiteral("tae_taejik_dt"));
        if (!out.isEmpty())
            person += QStringLiteral("\n퇴사 ") + out;
        row << person << TextOf(ds, r, QStringLiteral("jikkb"));
        // A positive monthly wage (wolkb) is the basis; otherwise the hourly wage sikb is shown
        // with "시".
        row << (wolkb > 0 ? QStringLiteral("월 ") + Won(wolkb) : QStringLiteral("시 ") + Won(sikb));
        // ki_time1 and ki_time2 are added as the working hours, while ki_time3 to ki_time5 fill
        // the overtime, holiday and night figures in that order.
        row << QStringLiteral("%1일 · %2시간\n연장 %3 · 휴일 %4 · 야간 %5")
                   .arg(Hours(NumberOf(ds, r, QStringLiteral("knmu_ilsu"))),
                        Hours(NumberOf(ds, r, QStringLiteral("ki_time1")) + NumberOf(ds, r, QStringLiteral("ki_time2"))),
                        Hours(NumberOf(ds, r, QStringLiteral("ki_time3"))),
                        Hours(NumberOf(ds, r, QStringLiteral("ki_time4"))),
                        Hours(NumberOf(ds, r, QStringLiteral("ki_time5"))));
        for (int n : m.allowances) {
            const double v = NumberOf(ds, r, SlotName("kb", n));
            kbTotals[n] += v;
            row << Won(v);
        }
        // Pay, deduction and net come from the row's total columns rather than from summing the
        // slot cells shown beside them.
        const double pay = NumberOf(ds, r, QStringLiteral("kbhap"));
        row << Won(pay);
        for (int n : m.deductions) {
            const double v = NumberOf(ds, r, SlotName("kong", n));
            kongTotals[n] += v;
            row << Won(v);
        }
        const double ded = NumberOf(ds, r, QStringLiteral("konghap"));
        const double net = NumberOf(ds, r, QStringLiteral("silpay"));
        row << Won(ded) << Won(net);
        payTotal += pay;
        dedTotal += ded;
        netTotal += net;
        b.rows.append(row);
    }
    // One cell per fixed column, with the count of printed employees in the second.
    b.totals << QString() << QStringLiteral("합계 (%1명)").arg(seq) << QString() << QString() << QString();
    for (int n : m.allowances)
        b.totals << Won(kbTotals[n]);
    b.totals << Won(payTotal);
    for (int n : m.deductions)
        b.totals << Won(kongTotals[n]);
    b.totals << Won(dedTotal) << Won(netTotal);
    doc.blocks.append(b);
    return doc;
}

ReportDocument PaySlipReport(const PayReportParameters& p, int perPage) {
    // Passes an empty pay type, unlike the ledger, which passes p.payType.
    const PayMonth m = LoadPayMonth(p, QString());
    const DataSet& ds = *m.rows;
    ReportDocument doc;
    doc.title = QStringLiteral("임금명세서");
    doc.companyName = m.company.name;
    doc.period = Period(p);
    // perPage 1 gives "임금명세서" as the file title and any other value gives "임금명세서2인"; the document
    // title stays the same.
    doc.baseName = BaseName(perPage == 1 ? QStringLiteral("임금명세서") : QStringLiteral("임금명세서2인"), p);
    doc.blocksPerPage = perPage;
    for (int r : m.printed) {
        // CalcNotes gets a map holding only calc_note, and its result is looked up by slot name
        // for each line's method text.
        QVariantMap row;
        row.insert(QStringLiteral("calc_note"), TextOf(ds, r, QStringLiteral("calc_note")));
        const QVariantMap notes = pay::CalcNotes(row);
        const QString name = TextOf(ds, r, QStringLiteral("emp_nm"));
        const QString code = TextOf(ds, r, QStringLiteral("emp_cd"));
        ReportBlock b;
        b.caption = QStringLiteral("%1 임금명세서 · %2 (%3)").arg(QStringLiteral("%1년 %2월").arg(p.year, p.month), name, code);
        b.facts = {{QStringLiteral("회사명"), m.company.name},
                   {QStringLiteral("성명"), name},
                   {QStringLiteral("사원번호"), code},
                   {QStringLiteral("생년월일"), BirthDateOf(TextOf(ds, r, QStringLiteral("jumin")))},
                   {QStringLiteral("직급"), TextOf(ds, r, QStringLiteral("jikkb"))},
                   {QStringLiteral("지급일"), p.payDate},
                   {QStringLiteral("근로일수"), Hours(NumberOf(ds, r, QStringLiteral("knmu_ilsu")))},
                   {QStringLiteral("총근로시간"),
                    Hours(NumberOf(ds, r, QStringLiteral("ki_time1")) + NumberOf(ds, r, QStringLiteral("ki_time2")))},
                   {QStringLiteral("연장근로시간"), Hours(NumberOf(ds, r, QStringLiteral("ki_time3")))},
                   {QStringLiteral("휴일근로시간"), Hours(NumberOf(ds, r, QStringLiteral("ki_time4")))},
                   {QStringLiteral("야간근로시간"), Hours(NumberOf(ds, r, QStringLiteral("ki_time5")))},
                   {QStringLiteral("급여구분"), p.kind}};
        b.columns = {{QStringLiteral("구분"), 0.8}, {QStringLiteral("항목"), 1.8}, {QStringLiteral("금액"), 1.6, true}, {QStringLiteral("계산방법"), 5}};
        for (int n : AllowanceOrder()) {
            const QString slot = SlotName("kb", n);
            const double v = NumberOf(ds, r, slot);
            // Unlike the ledger's month-wide choice, each slip lists slot 1 and this employee's
            // own nonzero allowances; deductions appear only when nonzero.
            if (v != 0 || n == 1)
                b.rows.append({QStringLiteral("지급"), m.names.kb[n - 1], Won(v), notes.value(slot).toString()});
        }
        b.rows.append({QStringLiteral("지급"), QStringLiteral("지급총액"), Won(NumberOf(ds, r, QStringLiteral("kbhap"))),
                       QString()});
        for (int n = 1; n <= 16; ++n) {
            const QString slot = SlotName("kong", n);
            const double v = NumberOf(ds, r, slot);
            if (v != 0)
                b.rows.append({QStringLiteral("공제"), m.names.kong[n - 1], Won(v), notes.value(slot).toString()});
        }
        b.rows.append({QStringLiteral("공제"), QStringLiteral("공제총액"),
                       Won(NumberOf(ds, r, QStringLiteral("konghap"))), QString()});
        // The net pay sits in the totals line under the amount column.
        b.totals = {QString(), QStringLiteral("실지급액"), Won(NumberOf(ds, r, QStringLiteral("silpay"))), QString()};
        doc.blocks.append(b);
    }
    return doc;
}

ReportDocument TransferReport(const PayReportParameters& p, QString& csv) {
    const PayMonth m = LoadPayMonth(p, QString());
    const DataSet& ds = *m.rows;
    // Bank and account of each employee from the register.
    const DataSet& emp = OpenRows(CompanyRowsSql(QStringLiteral("hx_emp"), p.comp), slot::Emp);
    QHash<QString, QPair<QString, QString>> accounts;
    // If emp_cd repeats in the register, the later row replaces the earlier in accounts.
    for (int r = 0; r < emp.RecordCount(); ++r)
        accounts.insert(TextOf(emp, r, QStringLiteral("emp_cd")),
                        {TextOf(emp, r, QStringLiteral("bankname")), TextOf(emp, r, QStringLiteral("kaebun"))});

    ReportDocument doc;
    doc.title = QStringLiteral("급여이체리스트");
    doc.companyName = m.company.name;
    doc.period = Period(p);
    doc.baseName = BaseName(doc.title, p);
    ReportBlock b;
    b.columns = {{QStringLiteral("번호"), 0.6, true}, {QStringLiteral("사원번호"), 1.2}, {QStringLiteral("성명"), 1.4}, {QStringLiteral("은행"), 1.4}, {QStringLiteral("계좌번호"), 2.4}, {QStringLiteral("실지급액"), 1.6, true}};
    // Header line of the upload file; every line ends in CRLF.
    csv = QStringLiteral("은행,계좌번호,예금주,이체금액,사원번호\r\n");
    QStringList missing;
    double total = 0;
    int seq = 0;
    for (int r : m.printed) {
        const QString code = TextOf(ds, r, QStringLiteral("emp_cd"));
        const QString name = TextOf(ds, r, QStringLiteral("emp_nm"));
        // An employee missing from the register gets an empty bank and account and so lands in
        // missing.
        const auto account = accounts.value(code);
        const double net = NumberOf(ds, r, QStringLiteral("silpay"));
        b.rows.append({QString::number(++seq), code, name, account.first, account.second, Won(net)});
        // The block row and total include employees left out of the CSV, so the printed sum can
        // differ from the uploaded one.
        total += net;
        if (account.first.isEmpty() || account.second.isEmpty() || net <= 0) {
            missing << name;
            continue;
        }
        // The amount is rounded to whole units, so 1234567.5 becomes 1234568.
        csv += QStringList{CsvField(account.first), CsvField(account.second), CsvField(name),
                           QString::number(qRound64(net)), CsvField(code)}
                   .join(u',') +
               QStringLiteral("\r\n");
    }
    b.totals = {QString(), QStringLiteral("합계"), QStringLiteral("%1명").arg(seq), QString(), QString(), Won(total)};
    if (!missing.isEmpty())
        b.note = QStringLiteral("은행·계좌번호가 없거나 실지급액이 0 이하여서 이체 파일에서 뺀 사원: ") +
                 missing.join(QStringLiteral(", "));
    doc.blocks.append(b);
    return doc;
}

} // namespace nemosa::report
