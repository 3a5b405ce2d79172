/*
 * Tests the command-line front end by calling cli::RunCli in process, with stdin, stdout and
 * stderr replaced by QTextStreams over strings. Two groups of tests are covered. The "calc"
 * commands read JSON or plain arguments and take no database. "attendance generate" runs against
 * the KntaeDb fixture's SQLite database, which is passed with --connection. Each test checks the
 * exit status and the exact text written to stdout or stderr.
 */
#include "cli/CliCommands.h"
#include "common/Session.h"
#include "tests/attendance/KntaeDbFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Literals holding Korean text are UTF-8, so they are built with fromUtf8 rather than the Latin-1
// QString constructor.
QString U(const char* s) { return QString::fromUtf8(s); }

// Exit status from RunCli plus everything it wrote to standard output and standard error.
struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

// input is copied because a QTextStream reading a QString needs a non-const pointer to it. The
// streams write straight into r.out and r.err, and RunCli returns before r is copied out.
CliRun run(const QStringList& args, const QString& input = QString()) {
    QString in = input;
    CliRun r;
    QTextStream inStream(&in);
    QTextStream outStream(&r.out);
    QTextStream errStream(&r.err);
    cli::CliIo io{inStream, outStream, errStream};
    r.status = cli::RunCli(args, io);
    return r;
}

class KntaeCliTest : public KntaeDb {
protected:
    // Company C001 and month 2024-07 are fixed, matching the fixture's session and the calendars
    // the tests add; extra appends options such as --employee.
    CliRun generate(const QStringList& extra = {}) {
        return run(QStringList{QStringLiteral("attendance"), QStringLiteral("generate"), QStringLiteral("--company"),
                               QStringLiteral("C001"), QStringLiteral("--month"), QStringLiteral("2024-07"),
                               QStringLiteral("--connection"), db.connectionText()} +
                   extra);
    }
};

} // namespace

TEST(KntaeCliCalc, AttendanceDayAndNightHours) {
    const QString request = U(R"({"row": {"comp_cd": "C001", "dt": "2024-07-03", "dt_week": "수", "div_knro": "정상근무",
        "kn_begin": "22:00", "kn_end": "06:00", "kn_hyu": "01:00", "sp_begin": "00:00", "sp_end": "00:00",
        "div_kong": "정상", "kongs_time": 2},
        "emp": {"hal_rate1": "1.5", "hal_rate2": "1.5", "hal_rate3": "1.5", "hal_rate4": 0.5, "isyahyu": "무급"},
        "comp": {"Is40": "40시간", "Is41": "무급휴무", "is411": "8", "Is44": "1.5"}})");
    // Night shift 22:00-06:00 with a 01:00 unpaid break ("isyahyu" is "무급"): 8 hours in the span,
    // 8 - 1 = 7 worked, all in ki_time1, and the 7 night hours at rate 0.5 give ki_time5 = 3.5.
    const CliRun r = run({QStringLiteral("calc"), QStringLiteral("attendance-day")}, request);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject row = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(row.value(QStringLiteral("comp_cd")).toString(), QStringLiteral("C001"));
    // "정상" with kongs_time 2 counts as no deduction, so div_kong comes back empty, and the
    // "00:00"-"00:00" special-work times come back empty as well.
    EXPECT_EQ(row.value(QStringLiteral("div_kong")).toString(), QString());
    EXPECT_EQ(row.value(QStringLiteral("sp_begin")).toString(), QString());
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("tot_time")).toDouble(), 8);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("sil_time")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("ki_time1")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("ki_time5")).toDouble(), 3.5);

    // "9:00" lacks the leading zero, so the day is refused with status 1 and the message asks for
    // the 08:00 form.
    const CliRun bad = run({QStringLiteral("calc"), QStringLiteral("attendance-day")},
                           U(R"({"row": {"dt": "2024-07-03", "kn_begin": "9:00"}, "emp": {}, "comp": {"is40": "40시간"}})"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains(U("형태를 08:00  방식으로 입력바랍니다."))) << bad.err.toStdString();
    // A JSON array where an object is required is refused with status 1.
    EXPECT_EQ(run({QStringLiteral("calc"), QStringLiteral("attendance-day")}, QStringLiteral("[]")).status, 1);

    // 21:00-07:00 covers the whole 22:00-06:00 window, which gives 8. 22:30-05:15 gives 1.5 before
    // midnight and 5.25 after it, so 6.75, printed without trailing zeros.
    EXPECT_EQ(run({QStringLiteral("calc"), QStringLiteral("night-hours"), QStringLiteral("21:00"), QStringLiteral("07:00")}).out,
              QStringLiteral("8\n"));
    EXPECT_EQ(run({QStringLiteral("calc"), QStringLiteral("night-hours"), QStringLiteral("22:30"), QStringLiteral("05:15")}).out,
              QStringLiteral("6.75\n"));
    // An hour of 25 is not a time of day, so the command fails with status 1.
    EXPECT_EQ(run({QStringLiteral("calc"), QStringLiteral("night-hours"), QStringLiteral("25:00"), QStringLiteral("05:00")}).status,
              1);
}

TEST_F(KntaeCliTest, GeneratesTheMonthOnceAndListsLongWeeks) {
    addCalendar(QStringLiteral("2024-07"));
    addEmployee(QStringLiteral("E001"), U("김근태"));
    // E002 enters on 15 July and leaves on 20 July; the stored days run from the 15th to the 19th,
    // so the exit day is not included.
    addEmployee(QStringLiteral("E002"), U("이야근"), QStringLiteral("2024-07-15"), QStringLiteral("2024-07-20"));
    // With a 21:00 end and a 01:00 break, E002 works 11 hours a day, and 5 x 11 = 55 goes over the
    // 52-hour week.
    exec(QStringLiteral("update hx_emp set td1_end = '21:00' where emp_cd = 'E002'"));
    // E003 is "퇴사", so the run skips it: only E001 and E002 count, and E003 gets no days.
    exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, div_tae, state_chk) values "
                        "('C001', 'E003', '박퇴사', '퇴사', 0)"));

    CliRun r = generate();
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // 31 days for E001 plus 5 for E002 make 36 created days. The long-week line names the
    // Monday-to-Sunday week that contains E002's days.
    EXPECT_EQ(r.out, U("2024-07 근태: 직원 2명, 생성 36일, 기존 0일 유지, 주휴 4일\n"
                       "주 52시간 초과: 이야근(E002) 2024-07-15~2024-07-21 55시간\n"));
    EXPECT_EQ(dayCount(QStringLiteral("E001"), QStringLiteral("2024-07")), 31);
    EXPECT_EQ(dayCount(QStringLiteral("E002"), QStringLiteral("2024-07")), 5);
    EXPECT_EQ(dayCount(QStringLiteral("E003"), QStringLiteral("2024-07")), 0);
    // Saturday 6 July is "초과근무" on the 09:00-13:00 schedule: 4 hours x 1.5 = 6 in ki_time3.
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-07-06"), QStringLiteral("ki_time3")), QStringLiteral("6"));
    // Sunday 28 July is "주휴일"; with no absence in its week it carries 8 weekly-holiday hours in
    // ki_time2.
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-07-28"), QStringLiteral("ki_time2")), QStringLiteral("8"));

    // A second run keeps every stored day and adds none; one employee alone.
    exec(QStringLiteral("update hx_kntae set kn_end = '20:00' where dt = '2024-07-02'"));
    // With the weekly check switched off, the second summary has no 52-hour line, even though
    // E002's long week is still stored.
    setWeeklyCheck(QStringLiteral("NO"));
    r = generate({QStringLiteral("--employee"), QStringLiteral("E001")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, U("2024-07 근태: 직원 1명, 생성 0일, 기존 31일 유지, 주휴 4일\n"));
    // The table still holds 36 rows, so the second run inserted nothing.
    EXPECT_EQ(value(QStringLiteral("select count(*) from hx_kntae")), QStringLiteral("36"));
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-07-02"), QStringLiteral("kn_end")), QStringLiteral("20:00"));
}

TEST_F(KntaeCliTest, RefusesAMonthWithoutCalendarAndBadInput) {
    addEmployee(QStringLiteral("E001"), U("김근태"));
    // The fixture's constructor adds no calendar, so generating fails before any employee is read.
    CliRun r = generate();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, U("달력관리에서 해당월을 생성하세요.\n"));

    addCalendar(QStringLiteral("2024-07"));
    // The update has no where clause, so every employee gets the bad end time; the error names the
    // first employee and the first day.
    exec(QStringLiteral("update hx_emp set td1_end = '7:00'")); // a schedule time that is no time of day
    r = generate();
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(U("김근태(E001): 2024-07-01 종업시각 '7:00'"))) << r.err.toStdString();
    // The day 2024-07-01 failed, and no row was stored for it or for any other day of the month.
    EXPECT_EQ(value(QStringLiteral("select count(*) from hx_kntae")), QStringLiteral("0"));

    // An employee code that does not match an employed employee is reported on stderr.
    EXPECT_EQ(generate({QStringLiteral("--employee"), QStringLiteral("E999")}).err,
              U("재직중인 직원 E999이(가) 없습니다.\n"));
    // Month 13 is refused with status 1, the same status as a refused input.
    EXPECT_EQ(run({QStringLiteral("attendance"), QStringLiteral("generate"), QStringLiteral("--company"),
                   QStringLiteral("C001"), QStringLiteral("--month"), QStringLiteral("2024-13")})
                  .status,
              1);
    // --month without its value is an argument error, with status 2.
    EXPECT_EQ(run({QStringLiteral("attendance"), QStringLiteral("generate"), QStringLiteral("--month")}).status, 2);
}
