// The company-wide regeneration as the shared server runs it: the server's role on PostgreSQL, under
// the scope of the member's company.
#include "common/Session.h"
#include "data/CompanyScope.h"
#include "employees/slots/RegenerateAllStructures.h"
#include "tests/data/DataTestSupport.h"
#include "tests/data/ServerRoleFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace nemosa;
using namespace nemosa::test;

// Both companies get the same seed: a 40-hour company, one automatic day-work employee, and a
// stored pay row with kb01 5. With the scope guard limited to company A, the run for B finds no
// data and ends with ok false, while the run for A regenerates its employee. The last check shows
// A's kb01 computed and B's row still at 5.
TEST(RegenerationScope, ABatchUnderOneCompanysScopeLeavesTheOtherCompanyUntouched) {
    ScriptedEnvironment env;
    TestDatabase db{schema::Backend::Postgres};
    NEMOSA_REQUIRE_DB(db);
    for (const char* comp : {"A", "B"}) {
        const QString c = QString::fromLatin1(comp);
        db.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is40, is41, is44, is411, state_chk) values "
                               "('%1', '상사', '40시간', '무급휴무', '1.5', '1', 0)")
                    .arg(c));
        db.exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type, knro_type1, payment, "
                               "td1_begin, td1_end, td1_hyu, is42, hal_rate1, hal_rate2, hal_rate3, hal_rate4, "
                               "hal_rate5, isauto, div_tae, state_chk) values ('%1', '0001', '홍길동', '상근제', "
                               "'월급제', 2090000, '09:00', '18:00', '01:00', '휴무', '1.5', '1.5', '1.5', '0.5', "
                               "'1', 'YES', '재직', 0)")
                    .arg(c));
        db.exec(QStringLiteral("insert into hx_emppay (comp_cd, emp_cd, div, kb01, state_chk) values "
                               "('%1', '0001', '1', 5, 0)")
                    .arg(c));
    }
    // Both session connection texts point at the server role, so the regeneration reads and writes
    // through that role rather than the test database's own connection.
    const auto server = std::make_unique<ServerRole>(db);
    ASSERT_FALSE(server->serverText().isEmpty());
    Session().StoredConnText = server->serverText();
    Session().ConnectionText = server->serverText();
    const CompanyScopeGuard scope(CompanyScope{QStringLiteral("A"), false});
    RegenerationOptions options;
    // A zero pause keeps the run from waiting between saved employees.
    options.waitMs = 0;

    const RegenerationSummary other = RegenerateAllStructures(QStringLiteral("B"), options);
    // The refused run leaves B's row as seeded, as the final query confirms.
    EXPECT_FALSE(other.ok);
    EXPECT_EQ(other.error, QStringLiteral("회사 B 자료가 없습니다."));

    const RegenerationSummary own = RegenerateAllStructures(QStringLiteral("A"), options);
    EXPECT_TRUE(own.ok) << own.error.toStdString();
    EXPECT_EQ(own.regenerated, 1);
    EXPECT_EQ(db.rows(QStringLiteral("select comp_cd, kb01 from hx_emppay order by comp_cd")),
              (QStringList{QStringLiteral("A|1740000"), QStringLiteral("B|5")}));
}
