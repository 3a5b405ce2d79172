/*
 * Supplies the WageDb fixture's seed and read-back helpers over the test database. The constructor
 * makes C001 the session's current company and writes a zero regeneration pause, so tests run
 * without waiting unless they set their own. Each add function inserts one row with fixed columns
 * into the company, employee, pay-structure or pay-item table, filling in only the given values by
 * string formatting. pay and value read back through rows, which returns each row as fields joined
 * by '|'.
 */
#include "tests/employees/slots/WageDbFixture.h"

#include "common/AppPaths.h"
#include "common/Session.h"

#include <QDir>
#include <QSettings>

namespace nemosa::test {

WageDb::WageDb() {
    Session().CurrentCompCode = QStringLiteral("C001");
    setWaitSetting(QStringLiteral("0"));
}

QString WageDb::value(const QString& sql) {
    const QStringList r = rows(sql);
    // The text before the first '|' is the first column; a column value that itself contains '|'
    // would be cut at that point.
    return r.isEmpty() ? QString() : r.first().section(u'|', 0, 0);
}

void WageDb::addCompany(const QString& is40, const QString& is41, const QString& is411) {
    exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is40, is41, is44, is411, state_chk) "
                        "values ('C001', '노무상사', '%1', '%2', '1.5', '%3', 0)")
             .arg(is40, is41, is411));
}

void WageDb::addEmployee(const QString& empCd, const QString& name, const QString& isauto, const QString& workType,
                         const QString& rate1) {
    exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type, knro_type1, payment, "
                        "td1_begin, td1_end, td1_hyu, is42, hal_rate1, hal_rate2, hal_rate3, hal_rate4, hal_rate5, "
                        "isauto, div_tae, state_chk) values ('C001', '%1', '%2', '%3', '월급제', 2090000, "
                        "'09:00', '18:00', '01:00', '휴무', '%4', '1.5', '1.5', '0.5', '1', '%5', '재직', 0)")
             .arg(empCd, name, workType, rate1, isauto));
}

// QString::arg with a double prints 5 as "5" and 0 as "0", so the default arguments store zeros in
// kb01 and kb09.
void WageDb::addPayRow(const QString& empCd, double kb01, double kb09) {
    exec(QStringLiteral("insert into hx_emppay (comp_cd, emp_cd, div, kb01, kb09, mon_time2, tot_time, state_chk) "
                        "values ('C001', '%1', '1', %2, %3, 0, 0, 0)")
             .arg(empCd)
             .arg(kb01)
             .arg(kb09));
}

void WageDb::addPayItem(const QString& iskb09) {
    exec(QStringLiteral("insert into hx_payitem (comp_cd, kb01, kb09, iskb09, state_chk) "
                        "values ('C001', '기본급', '직책수당', '%1', 0)")
             .arg(iskb09));
}

QString WageDb::pay(const QString& empCd, const QString& column) {
    return value(QStringLiteral("select %1 from hx_emppay where comp_cd = 'C001' and emp_cd = '%2'").arg(column, empCd));
}

void WageDb::setWaitSetting(const QString& ms) {
    QSettings ini(QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("my1.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("USER/RegenerateWaitMs"), ms);
    // sync writes the file now, so the setting is on disk before the code under test reads it.
    ini.sync();
}

} // namespace nemosa::test
