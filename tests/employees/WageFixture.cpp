/*
 * Builds the four input rows of one wage-structure run and offers chained setters to change them.
 * It also has helpers that run GenerateWageStructure and check result columns with gtest
 * expectations. RunBucketTable ties these together: for each case it builds a fresh WageCase, lets
 * the case's setup edit it, runs it through row() and checks each listed bucket with
 * ExpectBuckets.
 */
#include "tests/employees/WageFixture.h"

namespace nemosa::test {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

WageCase::WageCase() {
    // The constructor fills every default. A later e, c or p call on the same column replaces the
    // value, because QVariantMap::insert overwrites.
    e("comp_cd", U("C001")).e("emp_cd", U("0001")).e("knro_type", U("상근제")).e("knro_type1", U("월급제"));
    e("payment", 2090000.0).e("Is42", U("휴무")).e("mon_hyu_ilsu", 0.0).e("knro_ya", 0.0);
    e("hal_rate1", U("1.5")).e("hal_rate2", U("1.5")).e("hal_rate3", U("1.5")).e("hal_rate4", U("0.5"));
    e("hal_rate5", U("1")).e("ishyu", QString()).e("knro_spec", U("00:00"));
    times("td1", "09:00", "18:00", "01:00");
    c("comp_cd", U("C001")).c("Is40", U("40시간")).c("Is41", U("무급휴무")).c("Is44", U("1.5")).c("is411", U("1"));
    p("comp_cd", U("C001")).p("emp_cd", U("0001")).p("div", U("1")).p("mon_time2", 0.0).p("tot_time", 0.0);
}

WageCase& WageCase::set(QVariantMap& row, const char* column, const QVariant& value) {
    row.insert(U(column), value);
    return *this;
}

// A schedule is three emp columns named from the prefix: "td1" gives td1_begin, td1_end and
// td1_hyu, the last holding the break.
WageCase& WageCase::times(const char* prefix, const char* begin, const char* end, const char* brk) {
    const QString p = U(prefix);
    emp.insert(p + QStringLiteral("_begin"), U(begin));
    emp.insert(p + QStringLiteral("_end"), U(end));
    emp.insert(p + QStringLiteral("_hyu"), U(brk));
    return *this;
}

WageStructureResult WageCase::run() const {
    return GenerateWageStructure(emp, comp, payitem, emppay);
}

// The checks are EXPECT, not ASSERT, so a failed run is reported but its row is still returned and
// compared.
QVariantMap WageCase::row() const {
    const WageStructureResult r = run();
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.generated);
    return r.row;
}

double Num(const QVariantMap& row, const char* column) {
    const QString c = U(column);
    EXPECT_TRUE(row.contains(c)) << column;
    return row.value(c).toDouble();
}

QString Text(const QVariantMap& row, const char* column) {
    const QString c = U(column);
    EXPECT_TRUE(row.contains(c)) << column;
    return row.value(c).toString();
}

// The text column is named by replacing "_time" with "_str": "yeon_time72" becomes "yeon_str72". A
// missing text column reads as an empty string, while Num fails when the hours column is missing.
void ExpectBuckets(const QVariantMap& row, const std::vector<Bucket>& buckets) {
    for (const Bucket& b : buckets) {
        QString textColumn = U(b.column);
        textColumn.replace(QStringLiteral("_time"), QStringLiteral("_str"));
        EXPECT_NEAR(Num(row, b.column), b.hours, 1e-9) << b.column;
        EXPECT_EQ(row.value(textColumn).toString().toStdString(), std::string(b.text)) << b.column;
    }
}

void RunBucketTable(const std::vector<BucketCase>& cases) {
    for (const BucketCase& c : cases) {
        // SCOPED_TRACE adds the case name to every failure raised in this iteration, so one table
        // can report each case separately.
        SCOPED_TRACE(c.name);
        WageCase w;
        c.setup(w);
        ExpectBuckets(w.row(), c.expected);
    }
}

} // namespace nemosa::test
