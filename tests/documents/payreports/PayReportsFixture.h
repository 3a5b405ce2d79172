#pragma once

#include "tests/data/DataTestSupport.h"
#include "tests/documents/DocumentsTestSupport.h"

#include <QString>
#include <QStringList>

namespace nemosa::test {

/// One pay row of the fixture: allowances kb01 and kb08, deductions kong01..kong07 and kong09, and
/// the stored totals (kbhap off the slot sum by `kbhapDelta`).
struct PayFixtureRow {
    QString code;
    QString name;
    QString payType = QStringLiteral("월급제");
    double kb01 = 2000000;
    double kb08 = 400000;
    double kong01 = 30000;
    double kong06 = 19200;
    double kong07 = 5000;
    double kong09 = 7000;
    double kbhapDelta = 0;
    double wolkb = 2400000;
    double sikb = 0;
};

/// A company "C001" (가나상사, pay day 25, paid in the following month when `type3` is "1") with
/// pay items, employees and pay rows of 급여 for a month, in a database of the given backend and a
/// document environment with the generated templates.
class PayReportsFixture {
public:
    explicit PayReportsFixture(schema::Backend backend = schema::Backend::Sqlite, const QString& type3 = QStringLiteral("1"));

    /// Registers employees and their pay rows of year/month (several rows in one statement each).
    void addPayRows(const QList<PayFixtureRow>& rows, const QString& year, const QString& month);
    /// `count` employees E001.. with the default figures.
    static QList<PayFixtureRow> Employees(int count);

    DocumentEnvironment env;
    TestDatabase db;
};

} // namespace nemosa::test
