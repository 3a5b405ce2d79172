/*
 * Runs the table helpers reached through GlobalTable against a real database, once for SQLite and
 * once for Postgres, with t_emp seeded with two rows of company 001 and one row of company 002.
 * Most tests read company 001 into slot 34 with TableRead. That fills the dataset in AdoSets() and
 * an empty copy in LayoutSets(). The tests then edit the dataset, call FuncSave or FuncSaveNew,
 * and compare what the database holds. The state_chk column is the per-row mark: a saved row gets
 * 0 and a row whose write fails keeps its mark. The Requests tests at the end use no fixture
 * database; they check connection text parsing, serial numbering and a failed request.
 */
#include "common/AppPaths.h"
#include "common/Errors.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/SqlDialect.h"
#include "data/StoredProcedures.h"
#include "data/TQZTable.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Each test gets its own TestDatabase for the current backend, and SetUp creates and seeds it
// before anything reads, so every test starts from the same three rows.
class TableTest : public ::testing::TestWithParam<schema::Backend> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        NEMOSA_REQUIRE_DB(*db);
        CreateEmpTable(*db);
        db->exec(QStringLiteral("insert into t_emp values ('001', 'E001', '김철수', 2090000, 3, 0)"));
        // The doubled quote stores O'Brien, and the fractional pay is used later to check rounding
        // in the display text.
        db->exec(QStringLiteral("insert into t_emp values ('001', 'E041', 'O''Brien', 1234567.891, 0, 0)"));
        // Company 002 must never appear in a read for 001, but stored() still lists it, which is
        // how tests see that a save left it alone.
        db->exec(QStringLiteral("insert into t_emp values ('002', 'E077', '다른회사', 1, 1, 0)"));
        Session().CurrentCompCode = QStringLiteral("001");
    }
    void TearDown() override { db.reset(); }

    // Puts the select in Session().SqlText before reading, so tests can pass that same text on to
    // FuncSave. The returned reference stays owned by AdoSets(), and later calls act on the same
    // object.
    DataSet& read(int slot = 34) {
        Session().SqlText = QStringLiteral("select * from t_emp where comp_cd = '001' order by emp_cd");
        GlobalTable().TableRead(Session().SqlText, QStringLiteral("t_emp"), nullptr, slot);
        return *AdoSets().at(slot);
    }
    // Reads straight from the database, bypassing the slots, and returns pipe-joined rows sorted
    // by company and then code. An empty field, such as an unset pay, shows as nothing after the
    // last bar, as in 001|E050|name|.
    QStringList stored() const {
        return db->rows(QStringLiteral("select comp_cd, emp_cd, emp_nm, pay from t_emp order by comp_cd, emp_cd"));
    }

    // Declared before db, so it is destroyed after it; it records every message text and supplies
    // scripted answers to questions.
    ScriptedEnvironment env;
    std::unique_ptr<TestDatabase> db;
};

} // namespace

// Rows come ordered by emp_cd, so the first is E001. DisplayText groups thousands and shows two
// decimals: 1234567.891 becomes 1,234,567.89. The layout copy has the same fields but no records.
TEST_P(TableTest, TableReadFillsTheSlotAndItsLayoutCopy) {
    DataSet& ds = read();
    ASSERT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.Text(QStringLiteral("emp_nm")), QStringLiteral("김철수"));
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("pay")).DisplayText(), QStringLiteral("1,234,567.89"));
    const DataSet& layout = *LayoutSets().at(34);
    EXPECT_EQ(layout.FieldCount(), ds.FieldCount());
    EXPECT_EQ(layout.RecordCount(), 0);
    EXPECT_TRUE(env.messages().texts().isEmpty());
}

// E041 is edited and posted, and E042 is appended. With key list comp_cd;emp_cd, both end up
// stored, the 002 row is unchanged, the dataset holds 3 rows and its filter is empty afterwards.
TEST_P(TableTest, FuncSaveSendsMarkedRowsAndClearsTheFilter) {
    DataSet& ds = read();
    ds.Locate(QStringLiteral("emp_cd"), QStringLiteral("E041"));
    ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("O'Brien 수정"));
    ds.Post();
    ds.Append();
    ds.SetValue(QStringLiteral("comp_cd"), QStringLiteral("001"));
    ds.SetValue(QStringLiteral("emp_cd"), QStringLiteral("E042"));
    ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("신입"));
    ds.SetValue(QStringLiteral("pay"), 2500000);
    // left in insert state: the save posts it
    GlobalTable().FuncSave(34, Session().SqlText, QStringLiteral("comp_cd;emp_cd"), QStringLiteral("t_emp"), 1);
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().lastText().toStdString();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("001|E001|김철수|2090000"),
                                     QStringLiteral("001|E041|O'Brien 수정|1234567.891"),
                                     QStringLiteral("001|E042|신입|2500000"), QStringLiteral("002|E077|다른회사|1")}));
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_TRUE(ds.Filter().isEmpty());
}

// Rows that were only read carry no mark, so a save does not write back E001 after it was deleted
// in the database. The dataset still shows 2 rows, so the save does not reread it.
TEST_P(TableTest, FuncSaveWithoutMarkedRowsSendsNothing) {
    DataSet& ds = read();
    db->exec(QStringLiteral("delete from t_emp where emp_cd = 'E001'"));
    GlobalTable().FuncSave(34, QString(), QString(), QStringLiteral("t_emp"), 1);
    EXPECT_EQ(stored().size(), 2); // the deleted row was not written back
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_TRUE(ds.Filter().isEmpty());
}

// The edit to E001 and an appended duplicate of 002/E077 go out together. Exactly one message
// appears, the E001 edit is stored anyway, and the existing E077 row keeps its old name.
TEST_P(TableTest, FuncSaveShowsTheErrorOfAFailingRowAndKeepsTheOthers) {
    DataSet& ds = read();
    ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("고침"));
    ds.Post();
    ds.Append();
    ds.SetValue(QStringLiteral("comp_cd"), QStringLiteral("002"));
    ds.SetValue(QStringLiteral("emp_cd"), QStringLiteral("E077")); // exists already
    ds.Post();
    GlobalTable().FuncSave(34, QString(), QString(), QStringLiteral("t_emp"), 1);
    ASSERT_EQ(env.messages().texts().size(), 1);
    EXPECT_FALSE(env.messages().lastText().isEmpty());
    EXPECT_EQ(stored().value(0), QStringLiteral("001|E001|고침|2090000"));
    EXPECT_EQ(stored().value(2), QStringLiteral("002|E077|다른회사|1"));
}

// Follows state_chk over three saves. First save: E050 is inserted and marked 0, the duplicate
// E077 keeps mark 1, and 4 rows are stored (3 seeded plus E050). Second save: only E077 is sent,
// giving the identical error and no extra row. Third save: E050 is edited and updated in place,
// and E077 renamed to E078 inserts, giving 5 rows.
TEST_P(TableTest, SavedRowsAreUnmarkedAndAFailingRowKeepsItsMark) {
    DataSet& ds = read();
    ds.Append();
    ds.SetValue(QStringLiteral("comp_cd"), QStringLiteral("001"));
    ds.SetValue(QStringLiteral("emp_cd"), QStringLiteral("E050"));
    ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("새사람"));
    ds.Post();
    ds.Append();
    ds.SetValue(QStringLiteral("comp_cd"), QStringLiteral("002"));
    ds.SetValue(QStringLiteral("emp_cd"), QStringLiteral("E077")); // stored already: its insert fails
    ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("중복"));
    ds.Post();
    // Moves the cursor to the row with this composite key, failing the test if it is absent, and
    // returns its mark. The cursor stays on that row, and the SetValue calls further down depend
    // on that.
    auto markOf = [&](const QString& comp, const QString& emp) {
        EXPECT_TRUE(ds.Locate(QStringLiteral("comp_cd;emp_cd"), QVariantList{comp, emp}));
        return ds.Integer(QStringLiteral("state_chk"));
    };

    GlobalTable().FuncSave(34, QString(), QString(), QStringLiteral("t_emp"), 1);
    ASSERT_EQ(env.messages().texts().size(), 1);
    const QString error = env.messages().lastText();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(stored().size(), 4);
    EXPECT_TRUE(stored().contains(QStringLiteral("001|E050|새사람|")));
    EXPECT_EQ(markOf(QStringLiteral("001"), QStringLiteral("E050")), 0);
    EXPECT_EQ(markOf(QStringLiteral("002"), QStringLiteral("E077")), 1);
    EXPECT_EQ(ds.RecordCount(), 4);

    // A second save without reloading sends only the row that failed: same error, nothing doubled.
    env.messages().clear();
    GlobalTable().FuncSave(34, QString(), QString(), QStringLiteral("t_emp"), 1);
    EXPECT_EQ(env.messages().texts(), QStringList{error});
    EXPECT_EQ(stored().size(), 4);
    EXPECT_EQ(markOf(QStringLiteral("001"), QStringLiteral("E050")), 0);
    EXPECT_EQ(markOf(QStringLiteral("002"), QStringLiteral("E077")), 1);

    // The stored row edited again goes as an update; once the failing row is put right, all is stored.
    markOf(QStringLiteral("001"), QStringLiteral("E050"));
    ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("고친사람"));
    ds.Post();
    markOf(QStringLiteral("002"), QStringLiteral("E077"));
    // Changing the key of the failed row is what lets its insert succeed on the next save.
    ds.SetValue(QStringLiteral("emp_cd"), QStringLiteral("E078"));
    ds.Post();
    env.messages().clear();
    GlobalTable().FuncSave(34, QString(), QString(), QStringLiteral("t_emp"), 1);
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().lastText().toStdString();
    EXPECT_TRUE(stored().contains(QStringLiteral("001|E050|고친사람|")));
    EXPECT_TRUE(stored().contains(QStringLiteral("002|E078|중복|")));
    EXPECT_EQ(stored().size(), 5);
    EXPECT_EQ(markOf(QStringLiteral("002"), QStringLiteral("E078")), 0);
}

TEST_P(TableTest, AnOpenWrittenInCapitalsRenewsTheLayoutCopy) {
    // This two-column open gives the slot a 2-field layout copy.
    GlobalTable().TableRead(QStringLiteral("select emp_cd, state_chk from t_emp"), QStringLiteral("t_emp"), nullptr, 34);
    ASSERT_EQ(LayoutSets().at(34)->FieldCount(), 2);
    // Reopening the same slot with upper-case keywords must still count as an open, so the layout
    // copy becomes all 6 fields with no records.
    GlobalTable().TableRead(QStringLiteral("SELECT * FROM t_emp WHERE comp_cd = '001' ORDER BY emp_cd"),
                            QStringLiteral("t_emp"), nullptr, 34);
    DataSet& ds = *AdoSets().at(34);
    ASSERT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(LayoutSets().at(34)->FieldCount(), 6);
    EXPECT_EQ(LayoutSets().at(34)->RecordCount(), 0);
    // The save sends the layout of this open: every column is written.
    ds.SetValue(QStringLiteral("pay"), 3000000.5);
    ds.Post();
    GlobalTable().FuncSave(34, QString(), QString(), QStringLiteral("t_emp"), 1);
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().lastText().toStdString();
    EXPECT_EQ(stored().value(0), QStringLiteral("001|E001|김철수|3000000.5"));
}

// IsOpen_Data_dir reads all 3 rows of both companies into slot 35. FuncSave on that slot throws
// InputError with a fixed text instead of writing anything.
TEST_P(TableTest, FuncSaveOfASlotThatCannotBeSentIsAnError) {
    // Filled by the direct path: no layout copy, so nothing can be sent.
    GlobalTable().IsOpen_Data_dir(35, QStringLiteral("select * from t_emp"));
    DataSet& ds = *AdoSets().at(35);
    ASSERT_EQ(ds.RecordCount(), 3);
    ds.SetValue(QStringLiteral("state_chk"), 2);
    ds.Post();
    try {
        GlobalTable().FuncSave(35, QString(), QString(), QStringLiteral("t_emp"), 1);
        FAIL() << "no error";
    } catch (const InputError& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" 에러"));
    }
}

// E001 is changed without a Post and saved through a select for its own key; since that row
// exists, it is updated. Slot 36 is then emptied, E050 is posted and edited, and because no stored
// row has that key it ends up inserted.
TEST_P(TableTest, FuncSaveNewDecidesInsertOrUpdate) {
    DataSet& ds = read();
    ds.Locate(QStringLiteral("emp_cd"), QStringLiteral("E001"));
    ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("있던사람"));
    GlobalTable().FuncSaveNew(34, QStringLiteral("select * from t_emp where comp_cd = '001' and emp_cd = 'E001'"),
                              QString(), QStringLiteral("t_emp"), 1);
    EXPECT_EQ(stored().value(0), QStringLiteral("001|E001|있던사람|2090000"));

    DataSet& fresh = read(36);
    // Deleting until empty makes the E050 row posted next the only row in slot 36.
    while (!fresh.IsEmpty())
        fresh.Delete();
    fresh.SetValue(QStringLiteral("comp_cd"), QStringLiteral("001"));
    fresh.SetValue(QStringLiteral("emp_cd"), QStringLiteral("E050"));
    fresh.Post();
    fresh.Edit();
    fresh.SetValue(QStringLiteral("emp_nm"), QStringLiteral("새사람"));
    GlobalTable().FuncSaveNew(36, QStringLiteral("select * from t_emp where comp_cd = '001' and emp_cd = 'E050'"),
                              QString(), QStringLiteral("t_emp"), 1);
    EXPECT_TRUE(stored().contains(QStringLiteral("001|E050|새사람|")));
}

// The next code comes from the highest stored code under the condition: company 001 has E041 and
// gets E042, and 002 has E077 and gets E078. The condition is accepted with or without a leading
// where. No matching row gives E001. With the sixth argument false, the given E123 comes back
// unchanged.
TEST_P(TableTest, GetSerialFromTheStoredMaximum) {
    TQZTable& t = GlobalTable();
    EXPECT_EQ(t.GetSerial_ADORem(QStringLiteral("t_emp"), QStringLiteral("emp_cd"), QStringLiteral("comp_cd = '001'"),
                                 QStringLiteral("E"), 3, true, false),
              QStringLiteral("E042"));
    EXPECT_EQ(t.GetSerial_ADORem(QStringLiteral("t_emp"), QStringLiteral("emp_cd"),
                                 QStringLiteral("where comp_cd = '002'"), QStringLiteral("E"), 3, true, false),
              QStringLiteral("E078"));
    EXPECT_EQ(t.GetSerial_ADORem(QStringLiteral("t_emp"), QStringLiteral("emp_cd"), QStringLiteral("comp_cd = '999'"),
                                 QStringLiteral("E"), 3, true, false),
              QStringLiteral("E001"));
    EXPECT_EQ(t.GetSerial_ADORem(QStringLiteral("t_emp"), QStringLiteral("emp_cd"), QString(), QStringLiteral("E"), 3,
                                 false, false, QStringLiteral("E123")),
              QStringLiteral("E123"));
}

// A No answer leaves the dataset at 2 rows. A Yes answer runs the statement and drops the current
// row from the dataset (2 to 1) and from the database (3 to 2).
TEST_P(TableTest, FuncDeleteAsksAndDeletes) {
    DataSet& ds = read();
    env.messages().answer(MsgButton::No);
    GlobalTable().FuncDelete(ds, QStringLiteral("delete from t_emp where comp_cd = '001' and emp_cd = 'E001'"));
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("삭제 할까요.? "));
    EXPECT_EQ(ds.RecordCount(), 2);
    env.messages().answer(MsgButton::Yes);
    GlobalTable().FuncDelete(ds, QStringLiteral("delete from t_emp where comp_cd = '001' and emp_cd = 'E001'"));
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(stored().size(), 2);
    // A statement the database refuses keeps the row and says so.
    env.messages().answer(MsgButton::Yes);
    GlobalTable().FuncDelete(ds, QStringLiteral("delete from no_such_table"));
    EXPECT_TRUE(env.messages().lastText().startsWith(QStringLiteral("삭제  Error\n데이터베이스가 자료의 처리를 거부했습니다.\n")))
        << env.messages().lastText().toStdString();
    EXPECT_EQ(ds.RecordCount(), 1);
    // An empty dataset: nothing is asked.
    env.messages().clear();
    // Empties the dataset locally only; the database keeps its two rows, and the last check shows
    // the delete-all statement was not run.
    ds.Delete();
    GlobalTable().FuncDelete(ds, QStringLiteral("delete from t_emp"));
    EXPECT_TRUE(env.messages().texts().isEmpty());
    EXPECT_EQ(stored().size(), 2);
}

// The value is quoted as one literal. O'Brien is found, and the text with an or clause matches no
// name rather than every row. CodeExistsSql takes a whole select, and neither call changes the
// stored rows.
TEST_P(TableTest, CodeExistsQuotesTheValue) {
    EXPECT_TRUE(CodeExists(QStringLiteral("t_emp"), QStringLiteral("emp_nm"), QStringLiteral("O'Brien")));
    EXPECT_FALSE(CodeExists(QStringLiteral("t_emp"), QStringLiteral("emp_nm"), QStringLiteral("x' or '1'='1")));
    EXPECT_TRUE(CodeExistsSql(QStringLiteral("select * from t_emp where emp_cd = 'E077'")));
    EXPECT_EQ(stored().size(), 3);
}

// Registers an in-process procedure that builds two fields and one row from the fcomp parameter.
// The call passes it as @fcomp, and call.param reads it without the @. RequestStoredProc returns
// 1, and the slot gets a third field named state_chk, also present in its 3-field layout copy. An
// unregistered name returns 0 and shows the server error text.
TEST_P(TableTest, StoredProcedureResultBecomesAnEditableSlot) {
    StoredProcedures::Register(QStringLiteral("SP_year_test"), [](const ProcedureCall& call, DataSet& out) {
        out.SetFields({{QStringLiteral("emp_cd"), FieldType::Text, 50}, {QStringLiteral("amt"), FieldType::Number}});
        out.Open();
        out.AppendRecord({call.param(QStringLiteral("fcomp")) + QStringLiteral("-1"), 12.5});
    });
    ASSERT_EQ(RequestStoredProc(QStringLiteral("SP_year_test"), 57, {QStringLiteral("@fcomp")}, {QStringLiteral("001")},
                                {4}),
              1);
    DataSet& ds = *AdoSets().at(57);
    ASSERT_EQ(ds.FieldCount(), 3);
    EXPECT_EQ(ds.FieldAt(0).size, 50);
    EXPECT_EQ(ds.FieldAt(1).type, FieldType::Number);
    EXPECT_EQ(ds.FieldAt(2).name, QStringLiteral("state_chk"));
    EXPECT_EQ(ds.Text(QStringLiteral("emp_cd")), QStringLiteral("001-1"));
    EXPECT_EQ(LayoutSets().at(57)->FieldCount(), 3);
    env.messages().clear();
    EXPECT_EQ(RequestStoredProc(QStringLiteral("SP_missing"), 57, {}, {}, {}), 0);
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("Select 서버장애입니다.(Stored ). 관리자에게 연락바랍니다."));
    StoredProcedures::Unregister(QStringLiteral("SP_year_test"));
}

// Every TEST_P above runs once per listed backend, with test names taken from BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, TableTest,
                         ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres), BackendName);

TEST(Requests, FailedRequestLeavesAFreshSlotAndMovesTheServerChoice) {
    ScriptedEnvironment env; // puts the session back, also when an assertion stops the test
    ResetSession();
    // A provider nobody knows: the request fails twice.
    Session().StoredConnText = QStringLiteral("Provider=Nonesuch;Data Source=x");
    Session().ServerNo = 3;
    Session().PortNo = 9;
    // After the failed request, slot 40 is inactive with no fields, the patch ini holds server 1
    // and port 0, and ServerNo has moved from 3 to 1.
    GlobalTable().IsOpen_Data(40, QStringLiteral("select 1"));
    EXPECT_FALSE(AdoSets().at(40)->Active());
    EXPECT_EQ(AdoSets().at(40)->FieldCount(), 0);
    QSettings patch(AppPaths::InstallRoot() + QStringLiteral("/BIN/NEMOSA_patch.ini"), QSettings::IniFormat);
    EXPECT_EQ(patch.value(QStringLiteral("FILEINFO/SERVER")).toInt(), 1);
    EXPECT_EQ(patch.value(QStringLiteral("FILEINFO/PORT")).toInt(), 0);
    EXPECT_EQ(Session().ServerNo, 1);
}

// Company 001 holds 0007, 0012, 0009 and 5, and the expected result 0010 follows 0009, not the
// maximum 0012 nor the final 5. A company with no rows and width 0 gives 1, and an unknown match
// field throws InputError.
TEST(Requests, NextSerialInSetTakesTheLastMatchingRow) {
    DataSet ds;
    ds.SetFields({{QStringLiteral("comp_cd"), FieldType::Text}, {QStringLiteral("emp_cd"), FieldType::Text}});
    ds.Open();
    ds.AppendRecord({QStringLiteral("001"), QStringLiteral("0007")});
    ds.AppendRecord({QStringLiteral("001"), QStringLiteral("0012")});
    ds.AppendRecord({QStringLiteral("001"), QStringLiteral("0009")});
    ds.AppendRecord({QStringLiteral("002"), QStringLiteral("0099")});
    ds.AppendRecord({QStringLiteral("001"), QStringLiteral("5")});
    EXPECT_EQ(NextSerialInSet(ds, QStringLiteral("comp_cd"), QStringLiteral("001"), 4, QStringLiteral("emp_cd")),
              QStringLiteral("0010"));
    EXPECT_EQ(NextSerialInSet(ds, QStringLiteral("comp_cd"), QStringLiteral("003"), 0, QStringLiteral("emp_cd")),
              QStringLiteral("1"));
    EXPECT_THROW(NextSerialInSet(ds, QStringLiteral("nofield"), QStringLiteral("001"), 4, QStringLiteral("emp_cd")),
                 InputError);
}

// Host and port are split at a colon for PostgreSQL and at a comma for SQLOLEDB. Redaction
// replaces only the Password value with four stars, and an unknown provider throws InputError.
TEST(Requests, ConnectionTextNamesTheBackendAndLogsNoPassword) {
    const ConnectionSettings pg = ParseConnectionText(
        QStringLiteral("Provider=PostgreSQL;Data Source=db.local:6543;Initial Catalog=nemosa;User ID=clerk;Password=s3cr;et"));
    EXPECT_EQ(pg.backend, schema::Backend::Postgres);
    EXPECT_EQ(pg.dataSource, QStringLiteral("db.local"));
    EXPECT_EQ(pg.port, 6543);
    EXPECT_EQ(pg.catalog, QStringLiteral("nemosa"));
    const ConnectionSettings ms = ParseConnectionText(
        QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Initial Catalog=NEMOSA;Data Source=srv,1433;Password=pw"));
    EXPECT_EQ(ms.backend, schema::Backend::SqlServer);
    EXPECT_EQ(ms.port, 1433);
    EXPECT_EQ(RedactConnectionText(QStringLiteral("Provider=SQLOLEDB.1;User ID=sa;Password=pw;Data Source=x")),
              QStringLiteral("Provider=SQLOLEDB.1;User ID=sa;Password=****;Data Source=x"));
    EXPECT_THROW(ParseConnectionText(QStringLiteral("Provider=Jet;Data Source=x")), InputError);
}
