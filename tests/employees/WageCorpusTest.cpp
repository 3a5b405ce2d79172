// The engine over 10,000 generated employees: every result (rows, errors) must stay what it was
// when the digest below was taken, before the engine's lookups and roundings were made quicker.
#include "tests/employees/WageCorpus.h"

#include <QSet>

#include <gtest/gtest.h>

namespace nemosa::test {

TEST(WageCorpus, TenThousandGeneratedEmployeesGiveTheRecordedResults) {
    // Taken from the engine as it was before column names were folded once and whole-number
    // rounding skipped its text round trip.
    EXPECT_EQ(corpus::Digest(10000).toStdString(),
              std::string("817a0995643613c142e362070fcd0ed6df041cc4fb509c15ec1029b52df0efda"));
}

TEST(WageCorpus, TheCorpusCoversEveryWorkTypePayKindAndAnError) {
    int generated = 0, errors = 0, notForty = 0;
    QSet<QString> kinds;
    for (int i = 0; i < 2000; ++i) {
        const corpus::Employee e = corpus::Make(i);
        const WageStructureResult r = GenerateWageStructure(e.emp, e.comp, e.payitem, e.emppay);
        generated += r.generated;
        errors += !r.ok;
        notForty += e.comp.value(QStringLiteral("Is40")).toString() != QStringLiteral("40시간");
        kinds.insert(e.emp.value(QStringLiteral("knro_type")).toString() + e.emp.value(QStringLiteral("knro_type1")).toString());
    }
    EXPECT_EQ(kinds.size(), 9);
    EXPECT_GT(generated, 1500);
    EXPECT_GT(errors, 10);
    EXPECT_GT(notForty, 10);
}

} // namespace nemosa::test
