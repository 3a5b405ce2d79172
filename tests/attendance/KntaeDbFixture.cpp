/*
 * Attendance test fixture on an empty SQLite TestDatabase that contains company C001. The session
 * points at C001 for July 2024, so code that reads the session sees the same company as the seed
 * rows. Helpers build hx_cal, hx_emp and hx_emppay rows by putting values into SQL text. value,
 * day and dayCount read back the first cell of a query. setWeeklyCheck writes my1.ini in the
 * program folder, which a later command run reads.
 */
#include "tests/attendance/KntaeDbFixture.h"

#include "common/AppPaths.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"

#include <QDate>
#include <QDir>
#include <QSettings>

namespace nemosa::test {

// The slots are cleared before the company row is inserted, and the session is set for July 2024,
// the month the tests use.
KntaeDb::KntaeDb() {
    AdoSets().clear();
    Session().CurrentCompCode = QStringLiteral("C001");
    Session().WorkYear = QStringLiteral("2024");
    Session().WorkMonth = QStringLiteral("07");
    exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is40, is41, is44, is411, state_chk) "
                        "values ('C001', '노무상사', '40시간', '무급휴무', '1.5', '8', 0)"));
}

KntaeDb::~KntaeDb() {
    AdoSets().clear();
}

QString KntaeDb::value(const QString& sql) {
    const QStringList r = rows(sql);
    // The first column of the first row, found by cutting the "|"-joined row at its first "|"; no
    // row gives an empty string.
    return r.isEmpty() ? QString() : r.first().section(u'|', 0, 0);
}

void KntaeDb::addCalendar(const QString& month) {
    static const char* letters[] = {"월", "화", "수", "목", "금", "토", "일"};
    QDate d = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    // Walks forward from the 1st until the month changes, so 2024-07 adds 31 rows. dayOfWeek is 1
    // for Monday through 7 for Sunday, which indexes letters[w - 1] and picks Saturday (6) and
    // Sunday (7).
    for (const int m = d.month(); d.month() == m; d = d.addDays(1)) {
        const int w = d.dayOfWeek();
        const QString div = w == 7 ? QStringLiteral("주휴일") : w == 6 ? QStringLiteral("초과근무")
                                                                       : QStringLiteral("정상근무");
        exec(QStringLiteral("insert into hx_cal (comp_cd, cal_cd, cal_week, cal_div, cal_mon, state_chk) "
                            "values ('C001', '%1', '%2', '%3', '%4', 0)")
                 .arg(d.toString(QStringLiteral("yyyy-MM-dd")), QString::fromUtf8(letters[w - 1]), div, month));
    }
}

// The multi-argument arg fills %1 to %5 in one pass, so a "%" in a name is not replaced again.
// payKind goes to knro_type1, entry to dt_ipsa and exit to tae_taejik_dt; with no exit the column
// holds ''.
void KntaeDb::addEmployee(const QString& empCd, const QString& name, const QString& entry, const QString& exit,
                          const QString& payKind) {
    exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type, knro_type1, dt_ipsa, tae_taejik_dt, "
                        "td1_begin, td1_end, td1_hyu, ts1_begin, ts1_end, ts1_hyu, hal_rate1, hal_rate2, hal_rate3, "
                        "hal_rate4, div_tae, state_chk) values ('C001', '%1', '%2', '상근제', '%3', '%4', '%5', "
                        "'09:00', '18:00', '01:00', '09:00', '13:00', '00:00', '1.5', '1.5', '1.5', '0.5', '재직', 0)")
             .arg(empCd, name, payKind, entry, exit));
}

// The chained arg calls turn each double into text in turn; the pay row is always div '1'.
void KntaeDb::addPayRow(const QString& empCd, double sikb1, double sikb2) {
    exec(QStringLiteral("insert into hx_emppay (comp_cd, emp_cd, div, sikb1, sikb2, state_chk) "
                        "values ('C001', '%1', '1', %2, %3, 0)")
             .arg(empCd)
             .arg(sikb1)
             .arg(sikb2));
}

// sync writes the file at once, so a command started right after this call reads the new value.
void KntaeDb::setWeeklyCheck(const QString& v) {
    QSettings ini(QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("my1.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("USER/WeeklyHoursCheck"), v);
    ini.sync();
}

// The column name is put straight into the query; a missing row gives "" through value.
QString KntaeDb::day(const QString& empCd, const QString& dt, const QString& column) {
    return value(QStringLiteral("select %1 from hx_kntae where comp_cd = 'C001' and emp_cd = '%2' and dt = '%3'")
                     .arg(column, empCd, dt));
}

// Counts by dt_mon ("yyyy-MM"), not by a date range; count(*) always returns one row, so the
// result is 0 when there are no days.
int KntaeDb::dayCount(const QString& empCd, const QString& month) {
    return value(QStringLiteral("select count(*) from hx_kntae where comp_cd = 'C001' and emp_cd = '%1' and dt_mon = '%2'")
                     .arg(empCd, month))
        .toInt();
}

} // namespace nemosa::test
