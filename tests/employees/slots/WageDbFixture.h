#pragma once

#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace nemosa::test {

/// A company "C001" in a SQLite database of its own (the pool builds the schema), with the scripted
/// messages and launcher of ScriptedEnvironment and empty dataset slots. The plain employee is day
/// work 09:00 to 18:00 with a 01:00 break, Saturday "휴무", monthly pay 2,090,000, rates 1.5 / 1.5 /
/// 1.5 / 0.5 / 1: under "40시간" / "무급휴무" it gets kb01 1,740,000, kb08 350,000 and sikb1 10,000.
class WageDb : public ::testing::Test {
protected:
    WageDb();

    void exec(const QString& sql) { db.exec(sql); }
    QStringList rows(const QString& sql) { return db.rows(sql); }
    /// The first column of the first row ("" when none).
    QString value(const QString& sql);

    void addCompany(const QString& is40 = QStringLiteral("40시간"), const QString& is41 = QStringLiteral("무급휴무"),
                    const QString& is411 = QStringLiteral("1"));
    /// The plain employee; `extra` is appended to the column list as ", col = 'value'" pairs.
    void addEmployee(const QString& empCd, const QString& name, const QString& isauto = QStringLiteral("YES"),
                     const QString& workType = QStringLiteral("상근제"), const QString& rate1 = QStringLiteral("1.5"));
    /// A stored pay-structure row with kb01 and kb09.
    void addPayRow(const QString& empCd, double kb01 = 0, double kb09 = 0);
    /// The company's pay-item row with an `iskb09` flag.
    void addPayItem(const QString& iskb09);

    /// A pay-structure column of an employee as text ("" for null or no row).
    QString pay(const QString& empCd, const QString& column);

    /// my1.ini in the program folder with the regeneration pause.
    void setWaitSetting(const QString& ms);

    ScriptedEnvironment env;
    TestDatabase db{schema::Backend::Sqlite};
    const QString connText = db.connectionText();
};

} // namespace nemosa::test
