// What the windows rely on from the database: refused deletes, writable second tables, the
// monthly attendance view.
#include "SchemaDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace nemosa::test {
namespace {

using schema::Backend;

// Each test starts from a migrated database holding company 1001 with employees 0001 and 0002.
class SchemaStoreTest : public SchemaDatabaseTest {
protected:
    void SetUp() override {
        SchemaDatabaseTest::SetUp();
        // A skip or fatal assertion in the base SetUp only returns from that call, so this check
        // stops work on a database that was never opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A failing ASSERT here returns from SetUp and leaves the tables without rows.
        ASSERT_EQ(schema::Migrate(db(), backend()), QString());
        exec(QStringLiteral("INSERT INTO hx_comp (comp_cd, comp_nm, dae) VALUES ('1001', '한빛상사', '김대표')"));
        exec(QStringLiteral("INSERT INTO hx_emp (comp_cd, emp_cd, emp_nm, div_tae) VALUES ('1001', '0001', '홍길동', '재직')"));
        exec(QStringLiteral("INSERT INTO hx_emp (comp_cd, emp_cd, emp_nm, div_tae) VALUES ('1001', '0002', '이순신', '재직')"));
    }

    // Deletes one employee of company 1001 through the given connection; the error text is always
    // written, so the pointer must not be null.
    bool deleteEmployee(QSqlDatabase& conn, const QString& empCd, QString* error) {
        QSqlQuery q(conn);
        const bool ok = q.exec(QStringLiteral("DELETE FROM hx_emp WHERE comp_cd = '1001' AND emp_cd = '%1'").arg(empCd));
        *error = q.lastError().text();
        return ok;
    }
};

// One table that refers to an employee: a statement adding a row for employee 0001 and a statement
// removing it again.
struct ReferencingRow {
    const char* table;
    const char* insert;
    const char* remove;
};

// On SQLite foreign keys are enforced only when a connection turns them on, so the deletes go
// through the connection set up by ConfigureConnection alone. Each referencing row must block the
// employee's delete on its own, and once all are gone the delete succeeds.
TEST_P(SchemaStoreTest, EmployeeWithPayOrAttendanceRowsCannotBeDeleted) {
    const ReferencingRow cases[] = {
        {"hx_pay",
         "INSERT INTO hx_pay (comp_cd, emp_cd, ye, mon, div, emp_nm, kb01) VALUES ('1001', '0001', '2024', '07', '급여', '홍길동', 2090000)",
         "DELETE FROM hx_pay WHERE comp_cd = '1001' AND emp_cd = '0001'"},
        {"hx_kntae",
         "INSERT INTO hx_kntae (comp_cd, dt_mon, dt, emp_cd, emp_nm, ki_time1) VALUES ('1001', '2024-07', '2024-07-01', '0001', '홍길동', 8)",
         "DELETE FROM hx_kntae WHERE comp_cd = '1001' AND emp_cd = '0001'"},
    };
    // A connection of the data layer, set up by ConfigureConnection alone.
    QSqlDatabase& conn = secondConnection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        exec(QString::fromUtf8(c.insert));
        QString error;
        EXPECT_FALSE(deleteEmployee(conn, QStringLiteral("0001"), &error));
        // The refused delete leaves the employee row in place.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hx_emp WHERE emp_cd = '0001'")).toInt(), 1);
        // The referencing row is removed before the next case, so each case tests one reference at
        // a time and the final delete can succeed.
        exec(QString::fromUtf8(c.remove));
    }
    QString error;
    EXPECT_TRUE(deleteEmployee(conn, QStringLiteral("0001"), &error)) << error.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hx_emp WHERE emp_cd = '0001'")).toInt(), 0);
}

// An update that sets the key columns to their current values must be accepted even though pay and
// attendance rows refer to the employee. The upper-case HX_EMP also checks that the table name
// matches without regard to case.
TEST_P(SchemaStoreTest, EmployeeWithPayRowsIsStillSavedWithItsKeyColumnsRewritten) {
    exec(QStringLiteral("INSERT INTO hx_pay (comp_cd, emp_cd, ye, mon, div, emp_nm) VALUES ('1001', '0001', '2024', '07', '급여', '홍길동')"));
    exec(QStringLiteral("INSERT INTO hx_kntae (comp_cd, dt_mon, dt, emp_cd, emp_nm) VALUES ('1001', '2024-07', '2024-07-01', '0001', '홍길동')"));
    // The change-SQL builder sets every column, the key columns included, to the row's values.
    QSqlQuery q(secondConnection());
    EXPECT_TRUE(q.exec(QStringLiteral(" update HX_EMP set comp_cd = '1001' , emp_cd = '0001' , emp_nm = '홍길동' , "
                                      "payment = 2090000 , state_chk = 0  where  comp_cd = '1001' and emp_cd = '0001'")))
        << q.lastError().text().toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT payment FROM hx_emp WHERE emp_cd = '0001'")).toDouble(), 2090000.0);
}

// Of the three deletes in one transaction, the first two succeed and the one on hx_emp is refused
// because an hx_pay row refers to the employee.
TEST_P(SchemaStoreTest, EmployeeDeleteAsOneUnitLeavesEverythingWhenPayRowsExist) {
    exec(QStringLiteral("INSERT INTO hx_emppay (comp_cd, emp_cd, div, kb01) VALUES ('1001', '0001', '1', 1740000)"));
    exec(QStringLiteral("INSERT INTO hx_emp_hyu (comp_cd, emp_cd, div1, div2, sno, hyu_begin, hyu_end, hyu_sil) "
                        "VALUES ('1001', '0001', '상근제', '평일', '001', '12:00', '13:00', '01:00')"));
    exec(QStringLiteral("INSERT INTO hx_pay (comp_cd, emp_cd, ye, mon, div, emp_nm) VALUES ('1001', '0001', '2024', '07', '급여', '홍길동')"));

    QSqlDatabase& conn = secondConnection();
    ASSERT_TRUE(conn.transaction());
    QSqlQuery q(conn);
    bool ok = q.exec(QStringLiteral("DELETE FROM hx_emp_hyu WHERE comp_cd = '1001' AND emp_cd = '0001'"));
    ok = ok && q.exec(QStringLiteral("DELETE FROM hx_emppay WHERE comp_cd = '1001' AND emp_cd = '0001'"));
    // The && chain stops at the first refused statement, so ok ends false.
    ok = ok && q.exec(QStringLiteral("DELETE FROM hx_emp WHERE comp_cd = '1001' AND emp_cd = '0001'"));
    EXPECT_FALSE(ok);
    // Rolling back undoes the two deletes that did succeed, which the counts below check through
    // the main connection.
    conn.rollback();

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hx_emppay WHERE emp_cd = '0001'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hx_emp_hyu WHERE emp_cd = '0001'")).toInt(), 1);
}

// hv_member must accept select, update, insert and delete, and each must reach hx_member.
TEST_P(SchemaStoreTest, MemberDetailsWrittenThroughHvMemberReachTheLoginTable) {
    exec(QStringLiteral("INSERT INTO hx_member (id, name, pwd, comp_cd) VALUES ('hong01', '홍길동', 'old-hash', '1001')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT name FROM hv_member WHERE id = 'hong01'")).toString(), QStringLiteral("홍길동"));

    // The member-details window updates name and password where id and company match.
    const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=3,p=4$") + QString(200, QLatin1Char('x'));
    exec(QStringLiteral("UPDATE hv_member SET name = '홍길순', pwd = '%1' WHERE id = 'hong01' AND comp_cd = '1001'").arg(hash));
    EXPECT_EQ(scalar(QStringLiteral("SELECT name FROM hx_member WHERE id = 'hong01'")).toString(), QStringLiteral("홍길순"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pwd FROM hx_member WHERE id = 'hong01'")).toString(), hash);

    exec(QStringLiteral("INSERT INTO hv_member (id, name, pwd, comp_cd) VALUES ('lee0002', '이순신', 'h', '1001')"));
    // An insert through the view that leaves out grt stores 0 in it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT grt FROM hx_member WHERE id = 'lee0002'")).toInt(), 0);
    exec(QStringLiteral("DELETE FROM hv_member WHERE id = 'lee0002'"));
    // After deleting through the view, only the row for hong01 remains.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hx_member")).toInt(), 1);
}

// hv_emp and hv_comp show the rows inserted into hx_emp and hx_comp in SetUp.
TEST_P(SchemaStoreTest, SecondTablesShowTheRowsOfEmployeesAndCompanies) {
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hv_emp WHERE comp_cd = '1001'")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT emp_nm FROM hv_emp WHERE emp_cd = '0002'")).toString(), QStringLiteral("이순신"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT dae FROM hv_comp WHERE comp_cd = '1001'")).toString(), QStringLiteral("김대표"));
}

// The insert leaves out state_chk, which must still end as 0. The update rewrites every key column
// with its current value and changes only hyu_end and hyu_sil, and the delete through the view
// empties the base table.
TEST_P(SchemaStoreTest, SpecialWorkRowsSavedThroughHvEmpHyuShareTheBreakStore) {
    // Statements in the shape the change-SQL builder sends (table name in capitals, no state_chk on insert).
    exec(QStringLiteral("insert into HV_EMP_HYU (comp_cd, emp_cd, div1, div2, sno, hyu_begin, hyu_end, hyu_sil) "
                        "values ('1001', '0001', '특근', '월', '001', '18:00', '20:00', '02:00')"));
    exec(QStringLiteral(" update HV_EMP_HYU set comp_cd = '1001' , emp_cd = '0001' , div1 = '특근' , div2 = '월' , "
                        "sno = '001' , hyu_begin = '18:00' , hyu_end = '21:00' , hyu_sil = '03:00'  where  comp_cd = "
                        "'1001' and emp_cd = '0001' and div1 = '특근' and div2 = '월' and sno = '001'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT hyu_sil FROM hx_emp_hyu WHERE div1 = '특근' AND sno = '001'")).toString(),
              QStringLiteral("03:00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT state_chk FROM hx_emp_hyu WHERE div1 = '특근'")).toInt(), 0);
    exec(QStringLiteral("DELETE FROM hv_emp_hyu WHERE comp_cd = '1001' AND emp_cd = '0001' AND div1 = '특근'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hx_emp_hyu")).toInt(), 0);
}

TEST_P(SchemaStoreTest, MonthlyAttendanceViewSumsTheDaysPerEmployeeAndMonth) {
    // For employee 0001 in July: tot 9+12+0 = 21, sil 8+11+0 = 19, ki1 8+8+0 = 16, ki2 0+0+8 = 8,
    // ki3 0+4.5+0 = 4.5, ki5 NULL+0.5+0 = 0.5. The August row falls outside the month asked for.
    // Employee 0002 has only NULL figures.
    const char* rows[] = {
        "('1001', '2024-07', '2024-07-01', '0001', '홍길동', 9, 8, 8, 0, 0, NULL)",
        "('1001', '2024-07', '2024-07-02', '0001', '홍길동', 12, 11, 8, 0, 4.5, 0.5)",
        "('1001', '2024-07', '2024-07-07', '0001', '홍길동', 0, 0, 0, 8, 0, 0)",
        "('1001', '2024-08', '2024-08-01', '0001', '홍길동', 9, 8, 8, 0, 0, 0)",
        "('1001', '2024-07', '2024-07-01', '0002', '이순신', NULL, NULL, NULL, NULL, NULL, NULL)",
    };
    for (const char* r : rows)
        exec(QStringLiteral("INSERT INTO hx_kntae (comp_cd, dt_mon, dt, emp_cd, emp_nm, tot_time, sil_time, ki_time1, "
                            "ki_time2, ki_time3, ki_time5) VALUES ") +
             QString::fromUtf8(r));

    QSqlQuery q(db());
    // ORDER BY emp_cd puts 0001 first, so the checks below can read the rows in turn.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM vhx_kntae WHERE comp_cd = '1001' AND dt_mon = '2024-07' ORDER BY emp_cd")))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    const QSqlRecord first = q.record();
    EXPECT_EQ(first.value(QStringLiteral("emp_cd")).toString(), QStringLiteral("0001"));
    EXPECT_EQ(first.value(QStringLiteral("emp_nm")).toString(), QStringLiteral("홍길동"));
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("tot_time")).toDouble(), 21.0);
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("sil_time")).toDouble(), 19.0);
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("ki_time1")).toDouble(), 16.0);
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("ki_time2")).toDouble(), 8.0);
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("ki_time3")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("ki_time5")).toDouble(), 0.5);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("emp_nm")).toString(), QStringLiteral("이순신"));
    // An all-NULL day must sum to 0, not NULL.
    EXPECT_FALSE(q.value(QStringLiteral("ki_time1")).isNull()) << "empty day figures count as 0";
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("ki_time1")).toDouble(), 0.0);
    // Only the two employees with July rows appear.
    EXPECT_FALSE(q.next());

    // The view has no day column; it has every figure column ki_time1 to ki_time7, including those
    // no row set.
    const QStringList expected = {QStringLiteral("comp_cd"), QStringLiteral("dt_mon"), QStringLiteral("emp_cd"),
                                  QStringLiteral("emp_nm"), QStringLiteral("tot_time"), QStringLiteral("sil_time"),
                                  QStringLiteral("ki_time1"), QStringLiteral("ki_time2"), QStringLiteral("ki_time3"),
                                  QStringLiteral("ki_time4"), QStringLiteral("ki_time5"), QStringLiteral("ki_time6"),
                                  QStringLiteral("ki_time7")};
    EXPECT_EQ(schema::StoredColumns(db(), backend(), QStringLiteral("vhx_kntae")), expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, SchemaStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

} // namespace
} // namespace nemosa::test
