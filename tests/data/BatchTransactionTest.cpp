// Batch work: one transaction, a savepoint per unit; a refused unit is rolled back alone.
#include "common/Session.h"
#include "data/BatchTransaction.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/TQZTable.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// The same query opens slot 45 and is passed to FuncSave, so the slot reloads in the order it was
// read.
const QString Select = QStringLiteral("select * from t_emp order by comp_cd, emp_cd");

class Batch : public ::testing::TestWithParam<schema::Backend> {
protected:
    // The table starts with one stored row, E002 '있음' of company 001, and slot 45 is opened on it.
    // Every test runs once per backend.
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        NEMOSA_REQUIRE_DB(*db);
        CreateEmpTable(*db);
        db->exec(QStringLiteral("insert into t_emp values ('001', 'E002', '있음', 1, 0, 0)"));
        GlobalTable().TableRead(Select, QStringLiteral("t_emp"), nullptr, 45);
    }
    void TearDown() override {
        // Both slot tables are cleared before the database goes, so the next test starts without
        // slot 45.
        AdoSets().clear();
        LayoutSets().clear();
        db.reset();
    }

    // One unit: a new row (or a change of a stored one) saved through the data road.
    bool saveUnit(BatchTransaction& batch, const QString& emp, const QString& name) {
        DataSet& ds = *AdoSets().at(45);
        BatchTransaction::Unit unit(batch);
        if (!ds.Locate(QStringLiteral("emp_cd"), emp)) {
            ds.Append();
            ds.SetValue(QStringLiteral("comp_cd"), QStringLiteral("001"));
            ds.SetValue(QStringLiteral("emp_cd"), emp);
        }
        ds.SetValue(QStringLiteral("emp_nm"), name);
        ds.Post();
        GlobalTable().FuncSave(45, Select, QString(), QStringLiteral("t_emp"), 1);
        if (!LastApplyFailedRows().isEmpty())
            return false;
        // Release keeps the unit's work in the batch. Skipping it means the unit's changes are
        // rolled back when it goes out of scope.
        unit.Release();
        return true;
    }

    QStringList stored() const { return db->rows(QStringLiteral("select emp_cd, emp_nm from t_emp order by emp_cd")); }

    ScriptedEnvironment env;
    std::unique_ptr<TestDatabase> db;
};

// The middle unit inserts into t_log, then hits E002's key and is never released. Its savepoint
// therefore takes the t_log row down too, while E001 and E004 commit together.
TEST_P(Batch, ARefusedUnitIsRolledBackAloneAndTheOthersLandTogether) {
    db->exec(QStringLiteral("create table t_log (emp_cd varchar(10) primary key)"));
    BatchTransaction batch;
    ASSERT_TRUE(batch.IsOpen()) << batch.Error().toStdString();
    EXPECT_TRUE(saveUnit(batch, QStringLiteral("E001"), QStringLiteral("하나")));
    // A unit of two statements whose second is refused: its first is rolled back too.
    {
        BatchTransaction::Unit unit(batch);
        EXPECT_EQ(RequestExec(QStringLiteral("insert into t_log values ('E003')")), 1);
        // RequestExec returns 0 on the duplicate and leaves its text in LastExecError instead of
        // showing a message.
        EXPECT_EQ(RequestExec(QStringLiteral("insert into t_emp values ('001', 'E002', '중복', 1, 0, 0)")), 0);
        EXPECT_FALSE(LastExecError().isEmpty());
    }
    EXPECT_TRUE(saveUnit(batch, QStringLiteral("E004"), QStringLiteral("넷")));
    EXPECT_TRUE(batch.Commit()) << batch.Error().toStdString();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("E001|하나"), QStringLiteral("E002|있음"),
                                     QStringLiteral("E004|넷")}));
    EXPECT_TRUE(db->rows(QStringLiteral("select emp_cd from t_log")).isEmpty());
    // Errors inside a batch are the owner's to report.
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().lastText().toStdString();
}

// The batch goes out of scope without Commit. Neither the new E001 nor E002's rename reaches the
// table.
TEST_P(Batch, NothingOfABatchEndedWithoutCommitIsStored) {
    {
        BatchTransaction batch;
        ASSERT_TRUE(batch.IsOpen());
        EXPECT_TRUE(saveUnit(batch, QStringLiteral("E001"), QStringLiteral("하나")));
        EXPECT_TRUE(saveUnit(batch, QStringLiteral("E002"), QStringLiteral("바뀜")));
    }
    EXPECT_EQ(stored(), QStringList{QStringLiteral("E002|있음")});
    // Once the batch is gone, requests commit on their own again.
    EXPECT_FALSE(BatchTransaction::OpenOnAny());
    // With no batch open, this update is stored at once and is visible straight after.
    EXPECT_EQ(RequestExec(QStringLiteral("update t_emp set emp_nm = '바로' where emp_cd = 'E002'")), 1);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("E002|바로")});
}

// Work that must land whole: alone it is its own transaction; inside a batch it takes a savepoint,
// so its refusal leaves the batch's other units alone.
TEST_P(Batch, RunAllWritesEveryStatementOrNoneAloneAndInsideABatch) {
    // A second insert of E002 always breaks the key, so any list containing it must fail.
    const QString dup = QStringLiteral("insert into t_emp values ('001', 'E002', '중복', 1, 0, 0)");
    // RunAll returns an empty string on success and the error text otherwise. Here the good first
    // insert is undone along with the failing one.
    EXPECT_FALSE(BatchTransaction::RunAll(
                     QStringList{QStringLiteral("insert into t_emp values ('001', 'E001', '하나', 1, 0, 0)"), dup})
                     .isEmpty());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("E002|있음")});
    EXPECT_EQ(BatchTransaction::RunAll(QStringList{QStringLiteral("update t_emp set emp_nm = '둘' where emp_cd = 'E002'")}),
              QString());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("E002|둘")});

    BatchTransaction batch;
    ASSERT_TRUE(batch.IsOpen()) << batch.Error().toStdString();
    EXPECT_TRUE(saveUnit(batch, QStringLiteral("E003"), QStringLiteral("셋")));
    // Inside the batch a failed RunAll rolls back only its own statements. E004 is absent after
    // the commit, while E003 and E005 are present.
    EXPECT_FALSE(BatchTransaction::RunAll(
                     QStringList{QStringLiteral("insert into t_emp values ('001', 'E004', '넷', 1, 0, 0)"), dup})
                     .isEmpty());
    EXPECT_EQ(BatchTransaction::RunAll(QStringList{QStringLiteral("insert into t_emp values ('001', 'E005', '다섯', 1, 0, 0)")}),
              QString());
    EXPECT_TRUE(batch.Commit()) << batch.Error().toStdString();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("E002|둘"), QStringLiteral("E003|셋"), QStringLiteral("E005|다섯")}));
}

// SQLite and PostgreSQL, with each case named by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, Batch, ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres),
                         BackendName);

} // namespace
