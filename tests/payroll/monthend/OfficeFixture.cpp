/*
 * Builds the Office fixture used by the month-end tests. The constructor clears AdoSets(), sets
 * the session work month to 2024-04 and writes the fake and failing report scripts. Only when the
 * database is available does it seed three companies with April calendars, employees and wage
 * structures. Every seed helper formats its values straight into an INSERT statement with
 * QString::arg and runs it through exec. The readers `value` and `monthState` go back through
 * `rows`, so the tests compare stored state as lists of row texts.
 */
#include "tests/payroll/monthend/OfficeFixture.h"

#include "common/Session.h"
#include "data/DataSetSlots.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace nemosa::test {

namespace {

// Writes the body as UTF-8 over any earlier file. It then sets only the owner read, write and
// execute bits, so the script can be started as a program.
void WriteScript(const QString& path, const QString& body) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(body.toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// The fake script treats its third argument as the output folder and its fourth as the request. It
// takes the report name from the first '^' field and the company from the first ';' field of the
// third. So RptPayList1.rpt^PDF^C001;... becomes C001_RptPayList1.pdf, and the script writes the
// request into that file and prints its path.
Office::Office(schema::Backend backend) : db(backend) {
    AdoSets().clear();
    Session().WorkYear = QStringLiteral("2024");
    Session().WorkMonth = QStringLiteral("04");
    // Arguments: --no-open --output-dir DIR REQUEST; the connection text in NEMOSA_CONNECTION.
    WriteScript(fakeProgram(), QStringLiteral("#!/bin/sh\n"
                                              "printf '%s\\n' \"$NEMOSA_CONNECTION\" \"$@\" >> \"%1\"\n"
                                              "req=\"$4\"\n"
                                              "rpt=$(printf '%s' \"$req\" | cut -d'^' -f1)\n"
                                              "comp=$(printf '%s' \"$req\" | cut -d'^' -f3 | cut -d';' -f1)\n"
                                              "f=\"$3/${comp}_${rpt%.rpt}.pdf\"\n"
                                              "printf '%s' \"$req\" > \"$f\"\n"
                                              "echo \"$f\"\n")
                                   .arg(programLog()));
    // The failing script writes one line to stderr and exits 1; that text is what the documents
    // step reports.
    WriteScript(failingProgram(),
                QStringLiteral("#!/bin/sh\necho '보고서 양식 RptPayList1.rpt 이(가) 없습니다.' >&2\nexit 1\n"));
    // The scripts are written even without a database, so the program paths are in place; only the
    // seeding is skipped.
    if (!db.available())
        return;

    // C001 and C003 get knroType3 '0' with pay day '25' or '5', and C002 gets '1' with '10'.
    // C001's '25' is the 2024-04-25 seen in its report requests.
    addCompany(QStringLiteral("C001"), QStringLiteral("노무상사"), QStringLiteral("무급휴무"), QStringLiteral("0"),
               QStringLiteral("25"));
    addCompany(QStringLiteral("C002"), QStringLiteral("한빛식품"), QStringLiteral("유급휴무"), QStringLiteral("1"),
               QStringLiteral("10"));
    addCompany(QStringLiteral("C003"), QStringLiteral("대한물류"), QStringLiteral("무급휴무"), QStringLiteral("0"),
               QStringLiteral("5"));
    for (const char* comp : {"C001", "C002", "C003"})
        addCalendar(QString::fromLatin1(comp), QStringLiteral("2024-04"));

    addEmployee(QStringLiteral("C001"), QStringLiteral("E001"), QStringLiteral("김월급"), QStringLiteral("월급제"), 2090000);
    addStructure(QStringLiteral("C001"), QStringLiteral("E001"), 10000, 1740000);
    addEmployee(QStringLiteral("C001"), QStringLiteral("E002"), QStringLiteral("이월급"), QStringLiteral("월급제"), 2500000);
    addStructure(QStringLiteral("C001"), QStringLiteral("E002"), 12000, 2100000);
    // E003 is hourly at 10,000 with kb01 0 in its structure, so its pay comes from the hours
    // worked.
    addEmployee(QStringLiteral("C001"), QStringLiteral("E003"), QStringLiteral("박시급"), QStringLiteral("시급제"), 10000);
    addStructure(QStringLiteral("C001"), QStringLiteral("E003"), 10000, 0);

    // H001 starts at 08:00. Every other employee uses the default 09:00, except D002.
    addEmployee(QStringLiteral("C002"), QStringLiteral("H001"), QStringLiteral("최시급"), QStringLiteral("시급제"), 11000,
                QStringLiteral("08:00"));
    addStructure(QStringLiteral("C002"), QStringLiteral("H001"), 11000, 0);
    addEmployee(QStringLiteral("C002"), QStringLiteral("H002"), QStringLiteral("정미달"), QStringLiteral("시급제"), 9000);
    // H002's hourly 9,000 is the one rate below the 2024 minimum of 9,860.
    addStructure(QStringLiteral("C002"), QStringLiteral("H002"), 9000, 1);
    addEmployee(QStringLiteral("C002"), QStringLiteral("H003"), QStringLiteral("한연봉"), QStringLiteral("연봉제"), 36000000);
    addStructure(QStringLiteral("C002"), QStringLiteral("H003"), 14354, 3000000);

    addEmployee(QStringLiteral("C003"), QStringLiteral("D001"), QStringLiteral("오정상"), QStringLiteral("월급제"), 2300000);
    addStructure(QStringLiteral("C003"), QStringLiteral("D001"), 11000, 2000000);
    // '9시' is not an HH:mm time, which makes C003's attendance step fail.
    addEmployee(QStringLiteral("C003"), QStringLiteral("D002"), QStringLiteral("유오류"), QStringLiteral("월급제"), 2300000,
                QStringLiteral("9시"));
    addStructure(QStringLiteral("C003"), QStringLiteral("D002"), 11000, 2000000);
}

// Returns the text before the first '|' of the first row, or an empty string when there is no row.
QString Office::value(const QString& sql) {
    const QStringList r = rows(sql);
    return r.isEmpty() ? QString() : r.first().section(u'|', 0, 0);
}

// Every company gets '40시간', is44 '1.5', is411 '8' and is43 'YES'. It also gets one pay-item row
// naming kb01, kb08, kb09 and kong01 to kong06.
void Office::addCompany(const QString& comp, const QString& name, const QString& is41, const QString& knroType3,
                        const QString& dtPay) {
    exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is40, is41, is44, is411, is43, knro_type3, dt_pay, "
                        "state_chk) values ('%1', '%2', '40시간', '%3', '1.5', '8', 'YES', '%4', '%5', 0)")
             .arg(comp, name, is41, knroType3, dtPay));
    exec(QStringLiteral("insert into hx_payitem (comp_cd, kb01, kb08, kb09, isbo09, kong01, kong02, kong03, kong04, "
                        "kong05, kong06, state_chk) values ('%1', '기본급', '주휴수당', '직책수당', 'NO', '갑근세', "
                        "'주민세', '국민연금', '건강보험', '장기요양보험', '고용보험', 0)")
             .arg(comp));
}

// Walks from the 1st while the month stays the same, one row per day, which makes 30 for April.
// dayOfWeek runs from 1 for Monday to 7 for Sunday and indexes the weekday letters. Sundays become
// 주휴일, Saturdays 무급휴무 whatever the company's is41, and all other days 정상근무.
void Office::addCalendar(const QString& comp, const QString& month) {
    static const char* letters[] = {"월", "화", "수", "목", "금", "토", "일"};
    QDate d = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    for (const int m = d.month(); d.month() == m; d = d.addDays(1)) {
        const int w = d.dayOfWeek();
        const QString div = w == 7 ? QStringLiteral("주휴일") : w == 6 ? QStringLiteral("무급휴무")
                                                                       : QStringLiteral("정상근무");
        exec(QStringLiteral("insert into hx_cal (comp_cd, cal_cd, cal_week, cal_div, cal_mon, state_chk) "
                            "values ('%1', '%2', '%3', '%4', '%5', 0)")
                 .arg(comp, d.toString(QStringLiteral("yyyy-MM-dd")), QString::fromUtf8(letters[w - 1]), div, month));
    }
}

// The payment is written with no decimals. Every employee shares the hire date 2020-03-02, an
// 18:00 end, a 01:00 break and tax_auto 'NO'; only the start time varies, through `begin`.
void Office::addEmployee(const QString& comp, const QString& emp, const QString& name, const QString& type,
                         double payment, const QString& begin) {
    exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type, knro_type1, knro_type3, payment, "
                        "dt_ipsa, td1_begin, td1_end, td1_hyu, hal_rate1, hal_rate2, hal_rate3, hal_rate4, isja, "
                        "isseng, tax_auto, isprint, isauto, div_tae, state_chk) values ('%1', '%2', '%3', '상근제', "
                        "'%4', '1/12', %5, '2020-03-02', '%6', '18:00', '01:00', '1.5', '1.5', '1.5', '0.5', 'YES', "
                        "'YES', 'NO', 'Yes', 'YES', '재직', 0)")
             .arg(comp, emp, name, type, QString::number(payment, 'f', 0), begin));
}

// Only sikb1 and kb01 vary. Every structure gets div '1', kb08 350,000, kb09 100,000, kong01
// 20,000 and kong06 18,000.
void Office::addStructure(const QString& comp, const QString& emp, double sikb1, double kb01) {
    exec(QStringLiteral("insert into hx_emppay (comp_cd, emp_cd, div, sikb1, kb01, kb08, kb09, kong01, kong06, "
                        "state_chk) values ('%1', '%2', '1', %3, %4, 350000, 100000, 20000, 18000, 0)")
             .arg(comp, emp, QString::number(sikb1, 'f', 0), QString::number(kb01, 'f', 0)));
}

// Pay rows come first and then attendance rows, each sorted by key, so two snapshots of the same
// data compare equal row by row.
QStringList Office::monthState(const QString& comp) {
    return rows(QStringLiteral("select * from hx_pay where comp_cd = '%1' order by emp_cd, ye, mon, div").arg(comp)) +
           rows(QStringLiteral("select * from hx_kntae where comp_cd = '%1' order by emp_cd, dt").arg(comp));
}

// Each path is env.path of a fixed name; the constructor writes the two scripts at the first two.
QString Office::fakeProgram() const { return env.path(QStringLiteral("fake-report")); }
QString Office::failingProgram() const { return env.path(QStringLiteral("failing-report")); }
QString Office::programLog() const { return env.path(QStringLiteral("report-args.txt")); }
QString Office::outputDir() const { return env.path(QStringLiteral("out")); }

} // namespace nemosa::test
