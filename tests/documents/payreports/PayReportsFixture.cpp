/*
 * Builds the test company and the pay rows that the pay report tests read. The constructor always
 * sets the session's company, output folder and work period. Only when the database is available
 * does it insert company C001, with pay day 25 and the given type3, plus one pay item row naming
 * the slots. addPayRows writes one employee row and one pay row per fixture row, each kind in a
 * single insert, and derives the stored totals from the slot figures. Employees makes default rows
 * whose kb01 differs per employee.
 */
#include "tests/documents/payreports/PayReportsFixture.h"

#include "common/Session.h"
#include "documents/payreports/LeaveProcedures.h"

namespace nemosa::test {

namespace {

// Writes two decimals, so a delta below 0.005 vanishes from the stored text, e.g. 2400001.0005 is
// written as 2400001.00.
QString Num(double x) { return QString::number(x, 'f', 2); }

} // namespace

PayReportsFixture::PayReportsFixture(schema::Backend backend, const QString& type3) : db(backend) {
    // The database resets the session; the document settings come back here.
    Session().CompFolderName = QStringLiteral("가나상사");
    Session().CurrentCompName = QStringLiteral("가나상사");
    Session().OutputDataFolder = env.path(QStringLiteral("data/가나상사/출력자료/"));
    Session().CurrentCompCode = QStringLiteral("C001");
    Session().WorkYear = QStringLiteral("2024");
    Session().WorkMonth = QStringLiteral("01");
    // Without a database the inserts are skipped and only the session settings remain.
    if (!db.available())
        return;
    // type3 fills knro_type3. With the default '1', January pay is expected to be dated 2023-12-25
    // in the report tests.
    db.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, dt_pay, knro_type3, state_chk) values "
                           "('C001', '가나상사', '25', '%1', 0)")
                .arg(type3));
    // These slot names are what the ledger forms show as column headings.
    db.exec(QStringLiteral("insert into hx_payitem (comp_cd, kb01, kb08, kb02, kb09, kong01, kong02, kong06, state_chk) "
                           "values ('C001', '기본급', '주휴수당', '연장수당', '식대', '소득세', '지방소득세', '고용보험', 0)"));
}

QList<PayFixtureRow> PayReportsFixture::Employees(int count) {
    QList<PayFixtureRow> rows;
    for (int i = 1; i <= count; ++i) {
        PayFixtureRow r;
        // Codes are zero-padded to three digits. kb01 is 2000000 + i, so the kb01 total over n
        // rows is n × 2000000 + n(n + 1) / 2.
        r.code = QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'));
        r.name = QStringLiteral("사원%1").arg(i);
        r.kb01 = 2000000 + i;
        rows.append(r);
    }
    return rows;
}

void PayReportsFixture::addPayRows(const QList<PayFixtureRow>& rows, const QString& year, const QString& month) {
    QStringList emp, pay;
    for (const PayFixtureRow& r : rows) {
        emp << QStringLiteral("('C001', '%1', '%2', '%3', '2020-03-02', '', '900101-1234567', '대리', '사원', 'Yes', 0)")
                   .arg(r.code, r.name, r.payType);
        // kbhap is kb01 + kb08 plus the delta. konghap sums kong01, kong06, kong07 and kong09 with
        // no delta, which gives 61200 for the defaults. silpay is their difference.
        const double kbhap = r.kb01 + r.kb08 + r.kbhapDelta;
        const double konghap = r.kong01 + r.kong06 + r.kong07 + r.kong09;
        // The first arg call fills %1..%9 and the second fills %10..%16. knmu_ilsu 22, ki_time1
        // 8.5 and ki_time3 2 are fixed values.
        pay << QStringLiteral("('C001', '%1', '%2', '%3', '급여', '%4', '%5', %6, %7, 22, %8, %9, %10, %11, %12, %13, "
                              "%14, %15, %16, 8.5, 2, 0)")
                   .arg(r.code, year, month, r.name, r.payType, Num(r.wolkb), Num(r.sikb), Num(r.kb01), Num(r.kb08))
                   .arg(Num(r.kong01), Num(r.kong06), Num(r.kong07), Num(r.kong09), Num(kbhap), Num(konghap),
                        Num(kbhap - konghap));
    }
    // Every employee gets hire date 2020-03-02 and isprint 'Yes', so all rows start marked for
    // printing.
    db.exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type1, dt_ipsa, tae_taejik_dt, jumin, "
                           "jikkb, jikcheck, isprint, state_chk) values ") +
            emp.join(u','));
    db.exec(QStringLiteral("insert into hx_pay (comp_cd, emp_cd, ye, mon, div, emp_nm, kb_div, wolkb, sikb, knmu_ilsu, "
                           "kb01, kb08, kong01, kong06, kong07, kong09, kbhap, konghap, silpay, ki_time1, ki_time3, "
                           "state_chk) values ") +
            pay.join(u','));
}

} // namespace nemosa::test
