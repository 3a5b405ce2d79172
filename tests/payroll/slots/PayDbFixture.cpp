/*
 * Builds a payroll database for company C001 in April 2024 and offers helpers to insert employees,
 * wage structures, attendance and stored pay rows, then read single values back. Every helper
 * writes fixed literal SQL through the test database, with company, year and most dates
 * hard-coded. pay() therefore finds only rows written with the same defaults. The session and data
 * sets are reset in the constructor, so each fixture starts from the same global state.
 */
#include "tests/payroll/slots/PayDbFixture.h"

#include "common/Session.h"
#include "data/DataSetSlots.h"

namespace nemosa::test {

namespace {
// Fifteen significant digits keep values such as 1000000.5 exact in SQL. The default precision of
// 6 would print 1e+06 and lose the fraction.
QString N(double v) { return QString::number(v, 'g', 15); }
} // namespace

// The data sets and session are reset even when the backend is unavailable; only the inserts
// depend on the database.
PayDb::PayDb(schema::Backend backend) : db(backend) {
    AdoSets().clear();
    Session().CurrentCompCode = QStringLiteral("C001");
    Session().WorkYear = QStringLiteral("2024");
    Session().WorkMonth = QStringLiteral("04");
    if (!db.available())
        return;
    exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is43, state_chk) values ('C001', '노무상사', 'YES', 0)"));
    exec(QStringLiteral("insert into hx_payitem (comp_cd, kb01, kb08, kb05, kb09, isbo09, kong01, kong02, kong03, "
                        "kong04, kong05, kong06, state_chk) values ('C001', '기본급', '주휴수당', '무', '직책수당', "
                        "'NO', '갑근세', '주민세', '국민연금', '건강보험', '장기요양보험', '고용보험', 0)"));
}

// rows() joins a row's columns with '|', so this takes the first column of the first row. The
// result is empty when nothing matches.
QString PayDb::value(const QString& sql) {
    const QStringList r = rows(sql);
    return r.isEmpty() ? QString() : r.first().section(u'|', 0, 0);
}

void PayDb::addEmployee(const QString& empCd, const QString& name, const QString& type, const QString& extra) {
    // Any type other than "시급제" gets the monthly payment of 2,090,000.
    const QString payment = type == QStringLiteral("시급제") ? QStringLiteral("10000") : QStringLiteral("2090000");
    exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type1, payment, dt_ipsa, isja, isseng, "
                        "div_tae, tax_auto, state_chk) values ('C001', '%1', '%2', '%3', %4, '2020-03-02', 'YES', "
                        "'YES', '재직', 'NO', 0)")
             .arg(empCd, name, type, payment));
    // extra is spliced in as a raw SET clause, e.g. "div_tae = '퇴직'".
    if (!extra.isEmpty())
        exec(QStringLiteral("update hx_emp set %1 where comp_cd = 'C001' and emp_cd = '%2'").arg(extra, empCd));
}

void PayDb::addStructure(const QString& empCd) {
    exec(QStringLiteral("insert into hx_emppay (comp_cd, emp_cd, div, sikb1, kb01, kb08, kb09, kong01, kong06, "
                        "state_chk) values ('C001', '%1', '1', 10000, 1740000, 350000, 100000, 20000, 18000, 0)")
             .arg(empCd));
}

// day is pasted into '2024-04-%1', so it must be two digits, e.g. "01".
void PayDb::addAttendance(const QString& empCd, const QString& day, double t1, double t2, double t3,
                          const QString& divKong) {
    exec(QStringLiteral("insert into hx_kntae (comp_cd, dt_mon, dt, emp_cd, emp_nm, div_kong, ki_time1, ki_time2, "
                        "ki_time3, state_chk) values ('C001', '2024-04', '2024-04-%1', '%2', '', '%3', %4, %5, %6, 0)")
             .arg(day, empCd, divKong, N(t1), N(t2), N(t3)));
}

// konghap is stored as 0 and silpay is given the kbhap value, so each inserted row's take-home
// equals its total.
void PayDb::addPayRow(const QString& empCd, const QString& div, double kb01, double kbhap, const QString& mon) {
    exec(QStringLiteral("insert into hx_pay (comp_cd, emp_cd, ye, mon, div, emp_nm, kb01, kbhap, konghap, silpay, "
                        "state_chk) values ('C001', '%1', '2024', '%2', '%3', '', %4, %5, 0, %5, 0)")
             .arg(empCd, mon, div, N(kb01), N(kbhap)));
}

// column goes straight into the select list; an absent row reads as an empty string through
// value().
QString PayDb::pay(const QString& empCd, const QString& column, const QString& div, const QString& mon) {
    return value(QStringLiteral("select %1 from hx_pay where comp_cd = 'C001' and emp_cd = '%2' and ye = '2024' "
                                "and mon = '%3' and div = '%4'")
                     .arg(column, empCd, mon, div));
}

} // namespace nemosa::test
