#pragma once

#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <QStringList>

namespace nemosa::test {

/// A labour office's database with three client companies, April 2024 (calendars made):
/// - "C001" 노무상사 ("40시간", 무급휴무): two salaried employees and an hourly earner;
/// - "C002" 한빛식품 ("40시간", 유급휴무, pays in the following month on the 10th): hourly earners on
///   their own schedules, one below the minimum wage, and an annual-salary employee;
/// - "C003" 대한물류: a salaried employee and one whose weekday start time is no time of day
///   (the attendance step cannot run for the company).
/// A fake report program (a shell script) writes "<company>_<report>.pdf" into the folder it is
/// given and logs its arguments; `failingProgram` writes a message and exits 1.
class Office {
public:
    explicit Office(schema::Backend backend = schema::Backend::Sqlite);

    bool available() const { return db.available(); }
    void exec(const QString& sql) { db.exec(sql); }
    QStringList rows(const QString& sql) { return db.rows(sql); }
    QString value(const QString& sql);

    void addCompany(const QString& comp, const QString& name, const QString& is41, const QString& knroType3,
                    const QString& dtPay);
    void addCalendar(const QString& comp, const QString& month);
    void addEmployee(const QString& comp, const QString& emp, const QString& name, const QString& type,
                     double payment, const QString& begin = QStringLiteral("09:00"));
    void addStructure(const QString& comp, const QString& emp, double sikb1, double kb01);

    /// Every stored pay and attendance row of a company, all columns, in key order: the state a
    /// re-run must reproduce.
    QStringList monthState(const QString& comp);

    QString fakeProgram() const;
    QString failingProgram() const;
    QString programLog() const; ///< the arguments the fake program was called with, one per line
    QString outputDir() const;

    ScriptedEnvironment env;
    TestDatabase db;
};

} // namespace nemosa::test
