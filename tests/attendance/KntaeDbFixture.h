#pragma once

#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace nemosa::test {

/// Company "C001" ("40시간", "무급휴무", company overtime rate 1.5) in a SQLite database of its own,
/// with the scripted messages of ScriptedEnvironment and empty dataset slots. Employees work 09:00 to
/// 18:00 with a 01:00 break on weekdays, 09:00 to 13:00 on Saturdays, rates 1.5 / 1.5 / 1.5 / 0.5.
class KntaeDb : public ::testing::Test {
protected:
    KntaeDb();
    ~KntaeDb() override;

    void exec(const QString& sql) { db.exec(sql); }
    QStringList rows(const QString& sql) { return db.rows(sql); }
    QString value(const QString& sql);

    /// The calendar of a month ("yyyy-mm"): Sundays "주휴일", Saturdays "초과근무", others "정상근무".
    void addCalendar(const QString& month);
    void addEmployee(const QString& empCd, const QString& name, const QString& entry = QStringLiteral("2020-01-01"),
                     const QString& exit = QString(), const QString& payKind = QStringLiteral("시급제"));
    void addPayRow(const QString& empCd, double sikb1, double sikb2);
    /// my1.ini [USER] WeeklyHoursCheck.
    void setWeeklyCheck(const QString& value);

    /// A stored figure of a day ("" for no row).
    QString day(const QString& empCd, const QString& dt, const QString& column);
    int dayCount(const QString& empCd, const QString& month);

    ScriptedEnvironment env;
    TestDatabase db{schema::Backend::Sqlite};
};

} // namespace nemosa::test
