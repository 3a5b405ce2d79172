#pragma once

#include "employees/WageStructure.h"

#include <QString>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace nemosa::test {

/// The four rows of one wage-structure run, filled with a plain day-work employee of a "40시간" /
/// "무급휴무" company: 09:00 to 18:00 with a 01:00 break (8 hours), Saturday "휴무", monthly pay
/// 2,090,000, rates 1.5 / 1.5 / 1.5 / 0.5 / 1, no pay-item row.
struct WageCase {
    QVariantMap emp;
    QVariantMap comp;
    std::optional<QVariantMap> payitem;
    QVariantMap emppay;

    WageCase();
    WageCase& set(QVariantMap& row, const char* column, const QVariant& value);
    WageCase& e(const char* column, const QVariant& value) { return set(emp, column, value); }
    WageCase& c(const char* column, const QVariant& value) { return set(comp, column, value); }
    WageCase& p(const char* column, const QVariant& value) { return set(emppay, column, value); }
    /// Sets begin, end and break of a schedule row ("td1", "td2a", ...).
    WageCase& times(const char* prefix, const char* begin, const char* end, const char* brk);

    WageStructureResult run() const;
    /// Runs and fails the test when the run did not generate.
    QVariantMap row() const;
};

/// Converted hours and formula text expected in one bucket ("yeon_time72" pairs with "yeon_str72").
struct Bucket {
    const char* column;
    double hours;
    const char* text;
};

/// Checks the hours (to 1e-9) and the exact formula text of each bucket.
void ExpectBuckets(const QVariantMap& row, const std::vector<Bucket>& buckets);

/// A number column of a result row.
double Num(const QVariantMap& row, const char* column);
QString Text(const QVariantMap& row, const char* column);

QString U(const char* utf8);

/// One case of a table: a name, how it differs from the plain employee, what it must give.
struct BucketCase {
    const char* name;
    std::function<void(WageCase&)> setup;
    std::vector<Bucket> expected;
};

/// Runs every case of a table and checks its buckets.
void RunBucketTable(const std::vector<BucketCase>& cases);

} // namespace nemosa::test
