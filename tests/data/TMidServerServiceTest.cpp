/*
 * Drives TMidServerService::DoHandshake with request arrays against a seeded t_emp table on both
 * backends, checking the answer arrays for opens, scalar queries, unknown codes, change requests,
 * plain statements and stored procedures. The fixture's call sends each request through a fresh
 * service. open sends code 1 for a select and returns the answer. apply first opens a rowless
 * select to get the table's XML layout, then sends code 2 with that layout and the JSON rows. The
 * change-request tests then read the table back to see which rows were written and which failures
 * were reported.
 */
#include "common/Session.h"
#include "data/DataSet.h"
#include "data/JsonRows.h"
#include "data/TMidServerService.h"
#include "data/RecordsetXml.h"
#include "data/StoredProcedures.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDirIterator>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

class ServiceTest : public ::testing::TestWithParam<schema::Backend> {
protected:
    // Company 001 has two employees. Company 002 has one with the same code E001, so updates must
    // match on both key columns.
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        NEMOSA_REQUIRE_DB(*db);
        CreateEmpTable(*db);
        db->exec(QStringLiteral("insert into t_emp values ('001', 'E001', '김철수', 2090000, 3, 0)"));
        db->exec(QStringLiteral("insert into t_emp values ('001', 'E002', '이영희', 1500000.5, 0, 0)"));
        db->exec(QStringLiteral("insert into t_emp values ('002', 'E001', '다른회사', 1, 1, 0)"));
    }
    void TearDown() override { db.reset(); }

    // A new service for each call, using the test database's connection text; the other handshake
    // arguments are fixed.
    int call(const QVariantList& request, QVariant& out) {
        TMidServerService service(QStringLiteral("0"));
        return service.DoHandshake(db->connectionText(), QStringLiteral("La--"), QStringLiteral("NO"),
                                   QStringLiteral("."), request, out);
    }
    QVariantList open(const QString& sql, int slot = 40) {
        QVariant out;
        // Every open must make the handshake return 1; the answer is handed back as a list.
        EXPECT_EQ(call({1, sql, 0, 0, slot, 1}, out), 1);
        return out.toList();
    }
    /// The change request of rows given as JSON against the layout of a select of the table.
    QVariantList apply(const QString& rowsJson, const QVariant& key = 1) {
        // The condition 1 = 0 selects no row, so only the layout in element 2 is used.
        const QVariantList layout = open(QStringLiteral("select * from t_emp where 1 = 0"));
        QVariant out;
        // Code 2, then 2, the table name, the layout XML, the key argument and the rows.
        EXPECT_EQ(call({2, 2, QStringLiteral("t_emp"), layout.value(2), key, rowsJson}, out), 1);
        return out.toList();
    }

    ScriptedEnvironment env;
    std::unique_ptr<TestDatabase> db;
};

} // namespace

TEST(MidServerService, CalcuateIsAProbe) {
    TMidServerService service;
    EXPECT_EQ(service.Calcuate(5), QStringLiteral("1005"));
}

// The answer has six elements: element 1 holds the rows as JSON, 2 the layout as XML with no row,
// 3 the row count and 4 the slot sent. Elements 0 and 5 hold the fixed values checked below.
TEST_P(ServiceTest, OpenReturnsRowsAsJsonAndARowlessLayout) {
    const QVariantList r = open(QStringLiteral("select * from t_emp where comp_cd = '001' order by emp_cd"), 34);
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[0].toInt(), 65536);
    EXPECT_EQ(r[3].toInt(), 2);
    EXPECT_EQ(r[4].toInt(), 34);
    EXPECT_EQ(r[5].toInt(), 1);
    DataSet layout;
    XmlToDataSet(r[2].toString(), layout);
    ASSERT_EQ(layout.FieldCount(), 6);
    EXPECT_EQ(layout.RecordCount(), 0);
    EXPECT_EQ(layout.FieldAt(0).name, QStringLiteral("comp_cd"));
    EXPECT_EQ(layout.FieldAt(3).type, FieldType::Number);
    EXPECT_EQ(layout.FieldAt(4).type, FieldType::Integer);
    EXPECT_EQ(layout.FieldAt(5).name, QStringLiteral("state_chk"));
    // The JSON rows are read into the layout just built, which then holds the two company-001
    // employees in emp_cd order.
    JsonToDataSet(r[1].toString(), layout);
    ASSERT_EQ(layout.RecordCount(), 2);
    EXPECT_EQ(layout.TextAt(1, 2), QStringLiteral("이영희"));
    EXPECT_DOUBLE_EQ(layout.ValueAt(1, 3).toDouble(), 1500000.5);

    // Written in capitals the statement is treated alike: the layout still carries no row.
    const QVariantList caps = open(QStringLiteral("SELECT * FROM t_emp"));
    DataSet capsLayout;
    XmlToDataSet(caps[2].toString(), capsLayout);
    EXPECT_EQ(capsLayout.RecordCount(), 0);
    // Three rows, company 002's included.
    EXPECT_EQ(caps[3].toInt(), 3);

    // No row: the columns still come back.
    const QVariantList none = open(QStringLiteral("select * from t_emp where comp_cd = 'none'"));
    DataSet noneLayout;
    XmlToDataSet(none[2].toString(), noneLayout);
    EXPECT_EQ(noneLayout.FieldCount(), 6);
    // No row gives an empty JSON text.
    EXPECT_EQ(none[1].toString(), QString());
}

// A MAX query comes back as a scalar: element 2 holds ReturnStr in place of a layout, and element
// 1 holds the value, or an empty text when no row matches. The table name in capitals still works.
TEST_P(ServiceTest, MaxQueryReturnsTheScalar) {
    QVariantList r = open(QStringLiteral("select MAX( emp_cd ) as MCode  from T_EMP where comp_cd = '001'"), 31);
    EXPECT_EQ(r[2].toString(), QStringLiteral("ReturnStr"));
    EXPECT_EQ(r[1].toString(), QStringLiteral("E002"));
    r = open(QStringLiteral("select MAX( emp_cd ) as MCode  from T_EMP where comp_cd = '999'"), 31);
    EXPECT_EQ(r[2].toString(), QStringLiteral("ReturnStr"));
    EXPECT_EQ(r[1].toString(), QString());
}

TEST_P(ServiceTest, UnknownCodesAndShortArraysDoNothing) {
    // None of these codes is answered: the handshake returns 0 and out keeps its value. A
    // one-element array and an empty array are treated the same way.
    for (int code : {3, 4, 6, 7, 8, 10, 65536}) {
        QVariant out = QStringLiteral("untouched");
        EXPECT_EQ(call({code, QStringLiteral("select * from t_emp"), 0, 0, 1, 0}, out), 0) << code;
        EXPECT_EQ(out.toString(), QStringLiteral("untouched"));
    }
    QVariant out;
    EXPECT_EQ(call({1}, out), 0);
    EXPECT_EQ(call(QVariantList{}, out), 0);
    // A change request without a layout does nothing.
    EXPECT_EQ(call({2, 2, QStringLiteral("t_emp"), QString(), 1, QStringLiteral("[]")}, out), 0);
}

// E003 has state_chk 1 and is inserted. E002 has 2 and is updated by its key. E001 has 0 and is
// left alone. Afterwards every stored state_chk reads 0, and the quotes in the names are stored
// unchanged.
TEST_P(ServiceTest, ApplyWritesQuotedValuesAndUpdatesByKey) {
    const QVariantList r = apply(QStringLiteral(
        "[{\"comp_cd\":\"001\",\"emp_cd\":\"E003\",\"emp_nm\":\"O'Brien \\\"오\\\"\",\"pay\":0,\"cnt\":0,\"state_chk\":1},"
        "{\"comp_cd\":\"001\",\"emp_cd\":\"E002\",\"emp_nm\":\"이영희'\",\"pay\":1600000.25,\"cnt\":2,\"state_chk\":2},"
        "{\"comp_cd\":\"001\",\"emp_cd\":\"E001\",\"emp_nm\":\"안바뀜\",\"pay\":1,\"cnt\":1,\"state_chk\":0}]"));
    EXPECT_EQ(r[0].toInt(), 131072);
    EXPECT_EQ(r[1].toString(), QString());
    EXPECT_EQ(db->rows(QStringLiteral("select emp_cd, emp_nm, pay, cnt, state_chk from t_emp where comp_cd = '001' "
                                      "order by emp_cd")),
              (QStringList{QStringLiteral("E001|김철수|2090000|3|0"), QStringLiteral("E002|이영희'|1600000.25|2|0"),
                           QStringLiteral("E003|O'Brien \"오\"|0|0|0")}));
    // The other company's row with the same employee code is untouched (key: both first columns).
    EXPECT_EQ(db->rows(QStringLiteral("select emp_nm from t_emp where comp_cd = '002'")),
              QStringList{QStringLiteral("다른회사")});
}

TEST_P(ServiceTest, ApplyReportsAFailingStatementAndWritesTheOthers) {
    // E001 exists already: its insert fails; the update before it and the insert after it are written,
    // and the later insert does not hide the failure.
    const QVariantList r = apply(QStringLiteral(
        "[{\"comp_cd\":\"001\",\"emp_cd\":\"E002\",\"emp_nm\":\"고침\",\"pay\":5,\"cnt\":5,\"state_chk\":2},"
        "{\"comp_cd\":\"001\",\"emp_cd\":\"E001\",\"emp_nm\":\"중복\",\"pay\":1,\"cnt\":1,\"state_chk\":1},"
        "{\"comp_cd\":\"001\",\"emp_cd\":\"E009\",\"emp_nm\":\"새사람\",\"pay\":9,\"cnt\":9,\"state_chk\":1}]"));
    // A non-empty element 1 reports the failure.
    EXPECT_FALSE(r[1].toString().isEmpty());
    EXPECT_EQ(db->rows(QStringLiteral("select emp_cd, emp_nm from t_emp where comp_cd = '001' order by emp_cd")),
              (QStringList{QStringLiteral("E001|김철수"), QStringLiteral("E002|고침"), QStringLiteral("E009|새사람")}));
}

TEST_P(ServiceTest, AFailingFirstRowLeavesTheConnectionReadyForTheNextKindOfStatement) {
    // The refused insert comes first: its savepoint is rolled back to before the update is prepared and
    // run, so the update and the later insert are written.
    const QVariantList r = apply(QStringLiteral(
        "[{\"comp_cd\":\"001\",\"emp_cd\":\"E001\",\"emp_nm\":\"중복\",\"pay\":1,\"cnt\":1,\"state_chk\":1},"
        "{\"comp_cd\":\"001\",\"emp_cd\":\"E002\",\"emp_nm\":\"고침\",\"pay\":5,\"cnt\":5,\"state_chk\":2},"
        "{\"comp_cd\":\"001\",\"emp_cd\":\"E009\",\"emp_nm\":\"새사람\",\"pay\":9,\"cnt\":9,\"state_chk\":1}]"));
    EXPECT_FALSE(r[1].toString().isEmpty());
    EXPECT_EQ(db->rows(QStringLiteral("select emp_cd, emp_nm from t_emp where comp_cd = '001' order by emp_cd")),
              (QStringList{QStringLiteral("E001|김철수"), QStringLiteral("E002|고침"), QStringLiteral("E009|새사람")}));
}

// The log must give the statement with placeholders and the key columns of the failed row, but
// neither its name nor its pay.
TEST_P(ServiceTest, TheErrorLogNamesTheRowByItsKeyAndKeepsNoValue) {
    apply(QStringLiteral("[{\"comp_cd\":\"001\",\"emp_cd\":\"E001\",\"emp_nm\":\"비밀이름\",\"pay\":3456789,"
                         "\"cnt\":1,\"state_chk\":1}]"));
    QString log;
    // Err.log files are gathered from any subfolder of program/Err in the test environment.
    QDirIterator it(env.path(QStringLiteral("program/Err")), {QStringLiteral("Err.log")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        log += ReadTextFile(it.next());
    EXPECT_TRUE(log.contains(QStringLiteral("insert into T_EMP (comp_cd, emp_cd, emp_nm, pay, cnt) values (?, ?, ?, ?, ?) "
                                            "[comp_cd=001, emp_cd=E001]")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("비밀이름")) || log.contains(QStringLiteral("3456789")));
}

TEST_P(ServiceTest, ApplyTellsEveryErrorAndWhichRowsFailed) {
    // A unique index on emp_nm gives a second way for an insert to fail, with a different error
    // text.
    db->exec(QStringLiteral("create unique index t_emp_nm on t_emp (emp_nm)"));
    const QString keyTaken = QStringLiteral(
        "{\"comp_cd\":\"001\",\"emp_cd\":\"E001\",\"emp_nm\":\"중복키\",\"pay\":1,\"cnt\":1,\"state_chk\":1}");
    const QString nameTaken = QStringLiteral(
        "{\"comp_cd\":\"001\",\"emp_cd\":\"E011\",\"emp_nm\":\"김철수\",\"pay\":1,\"cnt\":1,\"state_chk\":1}");
    auto good = [](const char* emp) {
        return QStringLiteral("{\"comp_cd\":\"001\",\"emp_cd\":\"%1\",\"emp_nm\":\"%1\",\"pay\":1,\"cnt\":1,"
                              "\"state_chk\":1}")
            .arg(QLatin1String(emp));
    };
    // Each failing row is first sent alone to learn its error text.
    const QString keyError = apply(u'[' + keyTaken + u']').value(1).toString();
    const QString nameError = apply(u'[' + nameTaken + u']').value(1).toString();
    ASSERT_FALSE(keyError.isEmpty());
    ASSERT_FALSE(nameError.isEmpty());
    ASSERT_NE(keyError, nameError);

    // Both failures come back although good rows follow each of them.
    const QVariantList r = apply(u'[' + keyTaken + u',' + good("E010") + u',' + nameTaken + u',' + good("E012") + u']');
    // Element 1 joins the error texts with line breaks in row order. Element 2 lists the positions
    // of the failed rows among those sent: 0 and 2, while the good rows at 1 and 3 are written.
    EXPECT_EQ(r[1].toString(), keyError + u'\n' + nameError);
    EXPECT_EQ(r[2].toString(), QStringLiteral("0,2"));
    EXPECT_EQ(db->rows(QStringLiteral("select emp_cd from t_emp where comp_cd = '001' order by emp_cd")),
              (QStringList{QStringLiteral("E001"), QStringLiteral("E002"), QStringLiteral("E010"),
                           QStringLiteral("E012")}));
    // Every statement written: [2] stays the empty text of before.
    const QVariantList ok = apply(u'[' + good("E013") + u']');
    EXPECT_EQ(ok[1].toString(), QString());
    EXPECT_EQ(ok[2].toString(), QString());
}

// The update statement is kept on the connection from the first request; the table it was prepared
// against is dropped and built again in between, and the second request still writes its row.
TEST_P(ServiceTest, AStatementKeptFromAnEarlierRequestWritesAfterTheTableIsBuiltAgain) {
    // E002, then E001, both with state_chk 2, so each request runs the update twice.
    const auto rename = [this](const char* name) {
        return apply(QStringLiteral("[{\"comp_cd\":\"001\",\"emp_cd\":\"E002\",\"emp_nm\":\"%1\",\"pay\":5,"
                                    "\"cnt\":5,\"state_chk\":2},"
                                    "{\"comp_cd\":\"001\",\"emp_cd\":\"E001\",\"emp_nm\":\"%1\",\"pay\":5,"
                                    "\"cnt\":5,\"state_chk\":2}]")
                         .arg(QString::fromUtf8(name)));
    };
    EXPECT_EQ(rename("하나").value(1).toString(), QString());
    db->exec(QStringLiteral("drop table t_emp"));
    CreateEmpTable(*db);
    db->exec(QStringLiteral("insert into t_emp values ('001', 'E001', '김철수', 2090000, 3, 0)"));
    db->exec(QStringLiteral("insert into t_emp values ('001', 'E002', '이영희', 1500000.5, 0, 0)"));
    // Both rows carry the second name, so the update kept from the first request still writes
    // after the rebuild.
    EXPECT_EQ(rename("둘").value(1).toString(), QString());
    EXPECT_EQ(db->rows(QStringLiteral("select emp_cd, emp_nm from t_emp order by emp_cd")),
              (QStringList{QStringLiteral("E001|둘"), QStringLiteral("E002|둘")}));
}

TEST_P(ServiceTest, ApplyWithAutocommitPerStatementWritesTheSame) {
    // The setting is static, so it is restored right after the request, before any check, and
    // later tests run again in one transaction.
    TMidServerService::SetApplyInOneTransaction(false);
    const QVariantList r = apply(QStringLiteral(
        "[{\"comp_cd\":\"001\",\"emp_cd\":\"E001\",\"emp_nm\":\"중복\",\"pay\":1,\"cnt\":1,\"state_chk\":1},"
        "{\"comp_cd\":\"001\",\"emp_cd\":\"E002\",\"emp_nm\":\"고침\",\"pay\":5,\"cnt\":5,\"state_chk\":2}]"));
    TMidServerService::SetApplyInOneTransaction(true);
    EXPECT_FALSE(r[1].toString().isEmpty());
    // Only position 0, the duplicate E001, failed; the update after it was written.
    EXPECT_EQ(r[2].toString(), QStringLiteral("0"));
    EXPECT_EQ(db->rows(QStringLiteral("select emp_cd, emp_nm from t_emp where comp_cd = '001' order by emp_cd")),
              (QStringList{QStringLiteral("E001|김철수"), QStringLiteral("E002|고침")}));
}

// Code 9 runs a plain statement: element 1 gives the number of rows affected, two for company 001,
// and element 2 gives an empty error text.
TEST_P(ServiceTest, ExecReturnsRowsAffectedAndTheConnectionIsPooled) {
    QVariant out;
    ASSERT_EQ(call({9, QStringLiteral("update t_emp set cnt = 7 where comp_cd = '001'"), QStringLiteral("0"),
                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")},
                   out),
              1);
    EXPECT_EQ(out.toList().value(0).toInt(), 9);
    EXPECT_EQ(out.toList().value(1).toString(), QStringLiteral("2"));
    EXPECT_EQ(out.toList().value(2).toString(), QString());
    // A temporary table lives as long as its connection: a second service still sees it.
    ASSERT_EQ(call({9, QStringLiteral("create temporary table t_tmp (a integer)"), QStringLiteral("0"),
                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")},
                   out),
              1);
    // An open through a new service finds t_tmp, so both calls used the same pooled connection.
    const QVariantList r = open(QStringLiteral("select * from t_tmp"));
    EXPECT_FALSE(r.value(2).toString().isEmpty());
    // A failing statement tells its error text.
    ASSERT_EQ(call({9, QStringLiteral("delete from no_such_table"), QStringLiteral("0"), QStringLiteral("0"),
                    QStringLiteral("0"), QStringLiteral("0")},
                   out),
              1);
    EXPECT_FALSE(out.toList().value(2).toString().isEmpty());
}

TEST_P(ServiceTest, StoredProcedureRunsTheBuiltInProcedure) {
    // The registered procedure reads @fcomp and returns emp_cd and pay for that company. Code 5
    // names it, followed by the parameter names, their values and two further lists.
    StoredProcedures::Register(QStringLiteral("SP_test_pay"), [](const ProcedureCall& call, DataSet& out) {
        QSqlQuery q(call.db);
        q.prepare(QStringLiteral("select emp_cd, pay from t_emp where comp_cd = ? order by emp_cd"));
        q.addBindValue(call.param(QStringLiteral("@fcomp")));
        q.exec();
        out.SetFields({{QStringLiteral("emp_cd"), FieldType::Text, 10}, {QStringLiteral("amt"), FieldType::Number}});
        out.Open();
        while (q.next())
            out.AppendRecord({q.value(0), q.value(1)});
    });
    QVariant out;
    ASSERT_EQ(call({5, QStringLiteral("SP_test_pay"), QStringList{QStringLiteral("@fcomp"), QStringLiteral("@fdt")},
                    QStringList{QStringLiteral("001"), QStringLiteral("2024-07")}, QVariantList{4, 7},
                    QVariantList{56, 0}},
                   out),
              1);
    const QVariantList r = out.toList();
    // The answer is laid out like an open: rows as JSON in element 1, the layout as XML in element
    // 2, and a row count of 2 in element 3.
    EXPECT_EQ(r[0].toInt(), 5);
    EXPECT_EQ(r[3].toInt(), 2);
    EXPECT_EQ(r[4].toInt(), 56);
    DataSet ds;
    XmlToDataSet(r[2].toString(), ds);
    JsonToDataSet(r[1].toString(), ds);
    ASSERT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.TextAt(1, 0), QStringLiteral("E002"));
    // An unknown procedure ends the command with nothing done.
    EXPECT_EQ(call({5, QStringLiteral("SP_none"), QStringLiteral("@fcomp"), QStringLiteral("001"), QVariantList{4},
                    QVariantList{56, 0}},
                   out),
              0);
    // Unregisters the procedure so that later tests do not find it registered.
    StoredProcedures::Unregister(QStringLiteral("SP_test_pay"));
}

// Runs each test once per backend, named by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, ServiceTest,
                         ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres), BackendName);
