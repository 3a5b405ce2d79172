#pragma once

#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace nemosa::test {

/// A company "C001" with pay items in a database of its own, with scripted messages; April 2024.
/// Pay items name kb01 "기본급", kb08 "주휴수당", kb05 "무" (too short: hidden), kb09 "직책수당"
/// (isBo09 "NO"), kong01..kong06 with their default names.
class PayDb {
public:
    explicit PayDb(schema::Backend backend = schema::Backend::Sqlite);

    void exec(const QString& sql) { db.exec(sql); }
    QStringList rows(const QString& sql) { return db.rows(sql); }
    QString value(const QString& sql);

    /// An employed, insured employee with income tax from the wage structure (tax_auto "NO"); `type` "월급제" (payment 2,090,000) or "시급제" (10,000).
    void addEmployee(const QString& empCd, const QString& name, const QString& type = QStringLiteral("월급제"),
                     const QString& extra = QString());
    /// A wage structure: sikb1 10,000, kb01 1,740,000, kb08 350,000, kb09 100,000, kong01 20,000, kong06 18,000.
    void addStructure(const QString& empCd);
    /// A day of attendance in April 2024 with ki_time1..3.
    void addAttendance(const QString& empCd, const QString& day, double t1, double t2, double t3,
                       const QString& divKong = QString());
    /// A stored pay row with kb01 and kbhap.
    void addPayRow(const QString& empCd, const QString& div, double kb01, double kbhap,
                   const QString& mon = QStringLiteral("04"));
    /// A column of a stored pay row ("" when none).
    QString pay(const QString& empCd, const QString& column, const QString& div = QStringLiteral("급여"),
                const QString& mon = QStringLiteral("04"));

    ScriptedEnvironment env;
    TestDatabase db;
};

} // namespace nemosa::test
