// Migrations on a real database: from empty, twice, from an older version, refused cases.
#include "SchemaDatabase.h"

#include <QSqlQuery>

namespace nemosa::test {
namespace {

using schema::Backend;

// Empty subclass, so the migration tests run once per backend through the instantiation at the end
// of the file.
class SchemaMigrationTest : public SchemaDatabaseTest {};

TEST_P(SchemaMigrationTest, EmptyDatabaseGetsEveryTableAndViewInDeclaredOrder) {
    // A fresh database reports version 0 before any migration.
    ASSERT_EQ(schema::SchemaVersion(db(), backend()), 0);
    ASSERT_EQ(schema::Migrate(db(), backend()), QString());
    EXPECT_EQ(schema::SchemaVersion(db(), backend()), schema::LatestSchemaVersion());

    for (const auto& table : schema::Tables()) {
        SCOPED_TRACE(table.name.toStdString());
        // Stored columns must match the declared order exactly, not just the declared set.
        const QStringList stored = schema::StoredColumns(db(), backend(), table.name);
        EXPECT_EQ(stored, table.columnNames());
        if (table.editedByWrapper) {
            // value() returns an empty string for index -1, so a table with no columns fails here
            // instead of crashing.
            EXPECT_EQ(stored.value(stored.size() - 1), QStringLiteral("state_chk"));
        }
    }
    for (const auto& view : schema::Views()) {
        SCOPED_TRACE(view.name.toStdString());
        EXPECT_TRUE(schema::ObjectExists(db(), backend(), view.name));
        if (!view.baseTable.isEmpty()) {
            // A view with a base table must expose exactly that table's columns in the same order.
            EXPECT_EQ(schema::StoredColumns(db(), backend(), view.name), schema::FindTable(view.baseTable)->columnNames());
        }
    }
}

TEST_P(SchemaMigrationTest, UpdateKeysOfAttendanceAndPayAreTheFirstColumns) {
    ASSERT_EQ(schema::Migrate(db(), backend()), QString());
    const QStringList kntae = schema::StoredColumns(db(), backend(), QStringLiteral("hx_kntae"));
    // The first five stored columns of hx_kntae and the first six of hx_pay must come in this
    // order.
    EXPECT_EQ(kntae.mid(0, 5), (QStringList{QStringLiteral("comp_cd"), QStringLiteral("dt_mon"), QStringLiteral("dt"),
                                            QStringLiteral("emp_cd"), QStringLiteral("emp_nm")}));
    const QStringList pay = schema::StoredColumns(db(), backend(), QStringLiteral("hx_pay"));
    EXPECT_EQ(pay.mid(0, 6), (QStringList{QStringLiteral("comp_cd"), QStringLiteral("emp_cd"), QStringLiteral("ye"),
                                          QStringLiteral("mon"), QStringLiteral("div"), QStringLiteral("emp_nm")}));
    // Each of these eight tables must end with the state_chk marker as stored.
    for (const char* table : {"hx_kntae", "hx_pay", "hx_emp", "hx_emppay", "hx_comp", "hx_payitem", "hx_cal", "hx_emp_hyu"}) {
        const QStringList columns = schema::StoredColumns(db(), backend(), QLatin1String(table));
        EXPECT_EQ(columns.value(columns.size() - 1), QStringLiteral("state_chk")) << table;
    }
}

// A second Migrate with the same seeds must be a no-op: no version is recorded twice, the highest
// is the latest, the labour office is seeded once, and an existing company row and hx_emppay's
// columns are left as they were.
TEST_P(SchemaMigrationTest, MigratingTwiceChangesNothing) {
    schema::SeedSettings seeds;
    seeds.laborOfficeCode = QStringLiteral("0001");
    ASSERT_EQ(schema::Migrate(db(), backend(), seeds), QString());
    exec(QStringLiteral("INSERT INTO hx_comp (comp_cd, comp_nm) VALUES ('1001', '한빛상사')"));
    const QStringList columnsBefore = schema::StoredColumns(db(), backend(), QStringLiteral("hx_emppay"));

    ASSERT_EQ(schema::Migrate(db(), backend(), seeds), QString());

    // Each migration recorded once, the latest among them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM schema_migrations")).toInt(),
              scalar(QStringLiteral("SELECT COUNT(DISTINCT version) FROM schema_migrations")).toInt());
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(version) FROM schema_migrations")).toInt(), schema::LatestSchemaVersion());
    // One row after two runs shows that seeding is not repeated.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hx_labor")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT comp_nm FROM hx_comp WHERE comp_cd = '1001'")).toString(),
              QStringLiteral("한빛상사"));
    EXPECT_EQ(schema::StoredColumns(db(), backend(), QStringLiteral("hx_emppay")), columnsBefore);
}

TEST_P(SchemaMigrationTest, OlderVersionIsUpgradedToTheLatest) {
    // MigrateTo stops after version 1, which does not yet seed hx_labor, as the zero count below
    // shows.
    ASSERT_EQ(schema::MigrateTo(db(), backend(), schema::SeedSettings(), 1), QString());
    ASSERT_EQ(schema::SchemaVersion(db(), backend()), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hx_labor")).toInt(), 0);

    // The plain Migrate then applies the remaining versions, the seed among them.
    ASSERT_EQ(schema::Migrate(db(), backend()), QString());
    EXPECT_EQ(schema::SchemaVersion(db(), backend()), schema::LatestSchemaVersion());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hx_labor")).toInt(), 1);
}

TEST_P(SchemaMigrationTest, SeedsTheLabourOfficeFromTheSettingsInLowerCase) {
    schema::SeedSettings seeds;
    seeds.laborOfficeCode = QStringLiteral("AB12");
    seeds.laborOfficeName = QStringLiteral("한결노무법인");
    ASSERT_EQ(schema::Migrate(db(), backend(), seeds), QString());
    // The code given as "AB12" is stored as "ab12", while the name is stored as given.
    EXPECT_EQ(scalar(QStringLiteral("SELECT labor_nm FROM hx_labor WHERE labor_cd = 'ab12'")).toString(),
              QStringLiteral("한결노무법인"));
}

TEST_P(SchemaMigrationTest, FreshDefaultSeedIsOffice0001) {
    // With default SeedSettings the seeded office code is "0001".
    ASSERT_EQ(schema::Migrate(db(), backend()), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hx_labor WHERE labor_cd = '0001'")).toInt(), 1);
}

TEST_P(SchemaMigrationTest, DatabaseOfANewerProgramIsRefused) {
    ASSERT_EQ(schema::Migrate(db(), backend()), QString());
    // Records a version number this program is not expected to reach; the next Migrate must refuse
    // it with an error mentioning "newer".
    exec(QStringLiteral("INSERT INTO schema_migrations (version, description, applied_at) VALUES (99, 'later', '')"));
    const QString error = schema::Migrate(db(), backend());
    EXPECT_TRUE(error.contains(QStringLiteral("newer"))) << error.toStdString();
}

TEST_P(SchemaMigrationTest, TableMadeByHandWithoutDeclaredColumnsStopsMigrationAndLeavesNothingBehind) {
    // A hand-made hx_cal without the declared column cal_week.
    exec(QStringLiteral("CREATE TABLE hx_cal (comp_cd varchar(20), cal_cd varchar(20))"));
    const QString error = schema::Migrate(db(), backend());
    // The error must name both the table and the missing column.
    EXPECT_TRUE(error.contains(QStringLiteral("hx_cal")) && error.contains(QStringLiteral("cal_week")))
        << error.toStdString();
    // The version stays 0 and hx_labor is absent, so the whole run is undone together rather than
    // stopping partway.
    EXPECT_EQ(schema::SchemaVersion(db(), backend()), 0);
    EXPECT_FALSE(schema::ObjectExists(db(), backend(), QStringLiteral("hx_labor")))
        << "tables created before the failure must be rolled back";
}

TEST_P(SchemaMigrationTest, LaterMigrationAppendsColumnsBeforeTheChangeMarkerAndKeepsRowsAndViews) {
    ASSERT_EQ(schema::Migrate(db(), backend()), QString());
    exec(QStringLiteral("INSERT INTO hx_emp (comp_cd, emp_cd, emp_nm) VALUES ('1001', '0001', '홍길동')"));
    exec(QStringLiteral("INSERT INTO hx_kntae (comp_cd, dt_mon, dt, emp_cd, emp_nm, ki_time1, state_chk) "
                        "VALUES ('1001', '2024-07', '2024-07-01', '0001', '홍길동', 8, 0)"));

    // A later declaration of the attendance table with one more figure.
    schema::TableDef later = *schema::FindTable(QStringLiteral("hx_kntae"));
    // Inserting at size() - 1 puts the new column just before state_chk, so the declaration still
    // ends with the marker.
    later.columns.insert(later.columns.size() - 1, schema::Column{QStringLiteral("ki_time8"), schema::ColumnType::Number, 0, {}});
    // Here AppendMissingColumns runs inside a transaction the test opens and commits itself.
    ASSERT_TRUE(db().transaction());
    ASSERT_EQ(schema::AppendMissingColumns(db(), backend(), later), QString());
    ASSERT_TRUE(db().commit());

    // Stored order must follow the new declaration, which means ki_time8 sits before state_chk on
    // both backends.
    EXPECT_EQ(schema::StoredColumns(db(), backend(), QStringLiteral("hx_kntae")), later.columnNames());
    // The existing row keeps its marker value 0, the new column is NULL for it, and the view over
    // the table still reads it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT state_chk FROM hx_kntae WHERE dt = '2024-07-01'")).toInt(), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ki_time8 FROM hx_kntae WHERE dt = '2024-07-01'")).isNull());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ki_time1 FROM vhx_kntae WHERE emp_cd = '0001'")).toDouble(), 8.0);
    // An insert that leaves out state_chk still gets the default 0 after the change.
    exec(QStringLiteral("INSERT INTO hx_kntae (comp_cd, dt_mon, dt, emp_cd, emp_nm) VALUES ('1001', '2024-07', '2024-07-02', '0001', '홍길동')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT state_chk FROM hx_kntae WHERE dt = '2024-07-02'")).toInt(), 0);

    // Running it again finds nothing to add.
    EXPECT_EQ(schema::AppendMissingColumns(db(), backend(), later), QString());
    EXPECT_EQ(schema::StoredColumns(db(), backend(), QStringLiteral("hx_kntae")), later.columnNames());
}

TEST_P(SchemaMigrationTest, ColumnsCannotBeSlippedInBetweenStoredOnes) {
    ASSERT_EQ(schema::Migrate(db(), backend()), QString());
    schema::TableDef later = *schema::FindTable(QStringLiteral("hx_pay"));
    // Position 3 lies between stored columns rather than before the marker, so
    // AppendMissingColumns must return an error and leave the stored columns as declared.
    later.columns.insert(3, schema::Column{QStringLiteral("pay_no"), schema::ColumnType::Text, 20, {}});
    EXPECT_FALSE(schema::AppendMissingColumns(db(), backend(), later).isEmpty());
    EXPECT_EQ(schema::StoredColumns(db(), backend(), QStringLiteral("hx_pay")),
              schema::FindTable(QStringLiteral("hx_pay"))->columnNames());
}

// BackendName turns the parameter into the test name suffixes "Sqlite" and "Postgres".
INSTANTIATE_TEST_SUITE_P(Backends, SchemaMigrationTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

} // namespace
} // namespace nemosa::test
