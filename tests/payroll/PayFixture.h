#pragma once

#include "payroll/engine/PayEngine.h"

#include <QString>
#include <QVariantMap>

namespace nemosa::test {

/// A pay-generation case: company C001, employee E001 "김근로", monthly pay 2,090,000 entered in
/// 2020, insured, April 2024, kind "급여", direct mode, a wage structure with sikb1 10,000.
struct PayCase {
    PayCase();
    PayCase& e(const char* column, const QVariant& v);
    PayCase& w(const char* column, const QVariant& v);
    PayCase& item(const char* column, const QVariant& v);
    PayCase& month(const char* ye, const char* mon);
    PayCase& automatic();
    pay::PayOutcome run() const;
    /// A column of the generated row as a number.
    double at(const char* column) const;

    pay::PayInput in;
};

QString U(const char* utf8);

} // namespace nemosa::test
