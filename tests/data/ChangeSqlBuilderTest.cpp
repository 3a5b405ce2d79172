/*
 * Checks how BuildChangeStatements turns the rows of a DataSet into SQL, and how SqlQuote writes
 * literals. The state_chk of each row picks the statement: 1 gives an insert, 2 an update, and 0
 * no statement at all. state_chk itself is never written. The key argument chooses the columns of
 * an update's where clause. Literals gain the N prefix only for SQL Server, named either
 * explicitly or by the session's connection text.
 */
#include "common/Errors.h"
#include "common/Session.h"
#include "data/ChangeSqlBuilder.h"
#include "data/SqlText.h"
#include "tests/support/GlobalStateGuard.h"

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

// One row, 001/A01/1500, carrying the given mark. With autoIncLast set, pay is an auto-increment
// column, and the builder leaves it out of both statement kinds.
std::unique_ptr<DataSet> PaySet(int mark, bool autoIncLast = false) {
    auto ds = std::make_unique<DataSet>();
    FieldDef last{QStringLiteral("pay"), FieldType::Integer};
    last.autoIncrement = autoIncLast;
    ds->SetFields({{QStringLiteral("comp_cd"), FieldType::Text, 10},
                   {QStringLiteral("emp_cd"), FieldType::Text, 10},
                   last,
                   {QStringLiteral("state_chk"), FieldType::Integer}});
    ds->Open();
    ds->AppendRecord({QStringLiteral("001"), QStringLiteral("A01"), 1500, mark});
    return ds;
}

} // namespace

// Key 1 selects the first two columns. The leading space and the two spaces before where are part
// of the expected text.
TEST(ChangeSqlBuilder, UpdateTextOfTheStatedExample) {
    const auto st = BuildChangeStatements(*PaySet(2), 1, QStringLiteral("HX_EMPPAY"));
    ASSERT_EQ(st.size(), 1);
    EXPECT_FALSE(st[0].isInsert);
    EXPECT_EQ(st[0].sql, QStringLiteral(" update HX_EMPPAY set comp_cd = '001' , emp_cd = 'A01' , pay = 1500  where "
                                        "comp_cd = '001' and emp_cd = 'A01'"));
}

TEST(ChangeSqlBuilder, SkippedAutoIncrementLastColumnLeavesNoDanglingComma) {
    const auto st = BuildChangeStatements(*PaySet(2, true), 0, QStringLiteral("T"));
    ASSERT_EQ(st.size(), 1);
    // Dropping pay from the set list must not leave a comma before where. Key 0 uses only comp_cd.
    EXPECT_EQ(st[0].sql, QStringLiteral(" update T set comp_cd = '001' , emp_cd = 'A01' where  comp_cd = '001'"));
    const auto ins = BuildChangeStatements(*PaySet(1, true), 0, QStringLiteral("T"));
    EXPECT_EQ(ins[0].sql, QStringLiteral("insert into T (comp_cd, emp_cd) values ('001', 'A01')"));
}

// Key 0 and key 11 both give comp_cd alone, 1 gives the first two columns and 2 the first three. A
// list gives the columns at those positions, so {1, 2} gives emp_cd and pay.
TEST(ChangeSqlBuilder, KeyCodesAndKeyTextsGiveTheirWhereClause) {
    struct Case {
        QVariant key;
        QString where;
    } cases[] = {
        {0, QStringLiteral("where comp_cd = '001'")},
        {11, QStringLiteral("where comp_cd = '001'")},
        {1, QStringLiteral("where comp_cd = '001' and emp_cd = 'A01'")},
        {2, QStringLiteral("where comp_cd = '001' and emp_cd = 'A01' and pay = 1500")},
        {QVariantList{1, 2}, QStringLiteral("where emp_cd = 'A01' and pay = 1500")},
    };
    for (const Case& c : cases) {
        const auto st = BuildChangeStatements(*PaySet(2), c.key, QStringLiteral("T"));
        ASSERT_EQ(st.size(), 1);
        EXPECT_TRUE(st[0].sql.endsWith(c.where)) << st[0].sql.toStdString();
    }
    // Codes outside the accepted set, such as 5 or -1, throw InputError instead of building a
    // statement.
    EXPECT_THROW(BuildChangeStatements(*PaySet(2), 5, QStringLiteral("T")), InputError);
    EXPECT_THROW(BuildChangeStatements(*PaySet(2), -1, QStringLiteral("T")), InputError);
}

TEST(ChangeSqlBuilder, ValuesQuotesZerosNullsAndSkippedRows) {
    DataSet ds;
    ds.SetFields({{QStringLiteral("comp_cd"), FieldType::Text, 10},
                  {QStringLiteral("emp_nm"), FieldType::Text, 50},
                  {QStringLiteral("pay"), FieldType::Number},
                  {QStringLiteral("cnt"), FieldType::Integer},
                  {QStringLiteral("state_chk"), FieldType::Integer}});
    ds.Open();
    // The name has its quotes doubled, so the whole text stays one literal.
    ds.AppendRecord({QStringLiteral("001"), QStringLiteral("O'Brien '); drop table t;--"), 0.0, 0, 1});
    ds.AppendRecord({QStringLiteral("002"), QStringLiteral("그대로"), 1.5, 2, 0});
    ds.AppendRecord({QStringLiteral("003"), QVariant(), QVariant(), QVariant(), 1});
    // Three rows give two statements because the 002 row is marked 0. Zeros are written as 0, a
    // null text as '' and null numbers as NULL.
    const auto st = BuildChangeStatements(ds, 0, QStringLiteral("T"));
    ASSERT_EQ(st.size(), 2);
    EXPECT_EQ(st[0].sql, QStringLiteral("insert into T (comp_cd, emp_nm, pay, cnt) values ('001', "
                                        "'O''Brien ''); drop table t;--', 0, 0)"));
    EXPECT_EQ(st[1].sql, QStringLiteral("insert into T (comp_cd, emp_nm, pay, cnt) values ('003', '', NULL, NULL)"));
    EXPECT_EQ(SqlQuote(QStringLiteral("a'b''c")), QStringLiteral("'a''b''''c'"));
}

TEST(SqlText, NationalLiteralsOnSqlServerOnly) {
    struct Case {
        schema::Backend backend;
        QString literal;
    } cases[] = {
        {schema::Backend::Sqlite, QStringLiteral("'김''철수 O''Brien'")},
        {schema::Backend::Postgres, QStringLiteral("'김''철수 O''Brien'")},
        {schema::Backend::SqlServer, QStringLiteral("N'김''철수 O''Brien'")},
    };
    // The same input gives a plain literal on SQLite and PostgreSQL, and an N literal on SQL
    // Server.
    for (const Case& c : cases)
        EXPECT_EQ(SqlQuote(QStringLiteral("김'철수 O'Brien"), c.backend), c.literal) << int(c.backend);

    // Statements built for SQL Server carry national literals for every quoted value.
    const auto st = BuildChangeStatements(*PaySet(2), 1, QStringLiteral("T"), schema::Backend::SqlServer);
    ASSERT_EQ(st.size(), 1);
    EXPECT_EQ(st[0].sql, QStringLiteral(" update T set comp_cd = N'001' , emp_cd = N'A01' , pay = 1500  where "
                                        "comp_cd = N'001' and emp_cd = N'A01'"));

    // Without a named backend the current connection decides.
    test::GlobalStateGuard state;
    ResetSession();
    // An SQLOLEDB provider counts as SQL Server, so the literals gain N.
    Session().ConnectionText =
        QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Initial Catalog=NEMOSA;Data Source=srv");
    EXPECT_EQ(SqlQuote(QStringLiteral("홍길동")), QStringLiteral("N'홍길동'"));
    EXPECT_EQ(BuildChangeStatements(*PaySet(1), 0, QStringLiteral("T"))[0].sql,
              QStringLiteral("insert into T (comp_cd, emp_cd, pay) values (N'001', N'A01', 1500)"));
    Session().ConnectionText = QStringLiteral("Provider=PostgreSQL;Data Source=db;Initial Catalog=nemosa");
    EXPECT_EQ(SqlQuote(QStringLiteral("홍길동")), QStringLiteral("'홍길동'"));
    ResetSession();
    EXPECT_EQ(SqlQuote(QStringLiteral("홍길동")), QStringLiteral("'홍길동'"));
}
