/*
 * Table-driven checks of BuildFindRemSql, which turns a table, a column list, an optional filter,
 * an order column, search text and a like flag into one select string. Each Case pairs one filter,
 * search text and flag with the exact expected text, spaces included.
 */
#include "data/lookup/FindRemSql.h"

#include <gtest/gtest.h>

using nemosa::BuildFindRemSql;

namespace {

struct Case {
    const char* filter;
    const char* find;
    bool like;
    const char* sql;
};

class FindRemSqlTest : public ::testing::TestWithParam<Case> {};

TEST_P(FindRemSqlTest, BuildsTheSelect) {
    const Case& c = GetParam();
    // The column list goes in as emp_cd,emp_nm, jumin and comes out with one space after each
    // comma.
    EXPECT_EQ(BuildFindRemSql(QStringLiteral("hx_emp"), QStringLiteral("emp_cd,emp_nm, jumin"),
                              QString::fromUtf8(c.filter), QStringLiteral("emp_nm"), QString::fromUtf8(c.find), c.like),
              QString::fromUtf8(c.sql));
}

// The search text is split at spaces into one condition per word, joined by and. Where is
// capitalised only when no filter is given. Quotes are doubled inside each word, so O'Neil';
// becomes 'O''Neil'';'.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindRemSqlTest,
    ::testing::Values(
        Case{"", "", true, "select emp_cd, emp_nm, jumin from hx_emp Order by emp_nm"},
        Case{"comp_cd = '1001'", "", true,
             "select emp_cd, emp_nm, jumin from hx_emp where comp_cd = '1001' Order by emp_nm"},
        // two words, like search: one condition per word joined by and
        Case{"", "홍 길동", true,
             "select emp_cd, emp_nm, jumin from hx_emp where emp_nm like '%홍%'  and emp_nm like '%길동%'  Order by emp_nm"},
        // a filter that already carries where: the search is joined with and
        Case{"where comp_cd = '1001'", "홍", true,
             "select emp_cd, emp_nm, jumin from hx_emp where comp_cd = '1001' and emp_nm like '%홍%'  Order by emp_nm"},
        Case{"comp_cd = '1001'", "홍", false,
             "select emp_cd, emp_nm, jumin from hx_emp where comp_cd = '1001' and emp_nm = '홍'  Order by emp_nm"},
        Case{"", "홍", false, "select emp_cd, emp_nm, jumin from hx_emp Where emp_nm = '홍'  Order by emp_nm"},
        // quotes and SQL fragments stay inside one literal
        Case{"", "O'Neil'; drop table hx_emp; --", false,
             "select emp_cd, emp_nm, jumin from hx_emp Where emp_nm = 'O''Neil'';'  and emp_nm = 'drop'  and "
             "emp_nm = 'table'  and emp_nm = 'hx_emp;'  and emp_nm = '--'  Order by emp_nm"}));

} // namespace
