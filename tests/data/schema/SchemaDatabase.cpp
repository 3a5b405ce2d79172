/*
 * Gives every schema test its own empty database and helpers that run SQL on it. SetUp opens the
 * main connection; for PostgreSQL it first uses a short-lived admin connection to create a schema
 * unique to the test, and from then on every connection points its search path at that schema.
 * open records each connection name so TearDown can drop the schema, close and release both
 * handles, and remove every named connection. exec, tryExec and scalar all run on the main
 * connection. secondConnection lazily opens one more connection, named after the last one opened,
 * and configures it through schema::ConfigureConnection.
 */
#include "SchemaDatabase.h"

#include "tests/support/TemplateDatabase.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace nemosa::test {

using schema::Backend;

// Splits on ';' and drops empty pieces, then returns the trimmed text after the first '=' of the
// first pair whose trimmed key matches ignoring case. For example, "port = 5433 ;" looked up with
// "Port" gives "5433". A pair with no '=' (eq is -1) or with '=' first (eq is 0) never matches.
QString ConnectionValue(const QString& connectionText, const QString& key) {
    for (const auto& pair : connectionText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0 && pair.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return pair.mid(eq + 1).trimmed();
    }
    // A missing key gives an empty string, which open treats as "not given" for the port.
    return QString();
}

// Name generator for INSTANTIATE_TEST_SUITE_P; every value other than Postgres is named "Sqlite".
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Postgres ? "Postgres" : "Sqlite";
}

QSqlDatabase SchemaDatabaseTest::open(const QString& connectionName) {
    // The name is recorded before the connection is added, so TearDown removes it even when
    // opening fails.
    m_connectionNames << connectionName;
    if (backend() == Backend::Sqlite) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        // Every SQLite connection of one test opens the same file in the test's temporary folder,
        // so a second connection sees the same data.
        db.setDatabaseName(m_dir.filePath(QStringLiteral("nemosa.db")));
        // A failed open records a failure but still returns the handle; callers check isOpen()
        // themselves.
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        return db;
    }
    const QString text = qEnvironmentVariable("NEMOSA_TEST_PG");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(ConnectionValue(text, QStringLiteral("Data Source")));
    // The port is set only when the text names one; otherwise the driver's default is used.
    if (const QString port = ConnectionValue(text, QStringLiteral("Port")); !port.isEmpty())
        db.setPort(port.toInt());
    db.setDatabaseName(ConnectionValue(text, QStringLiteral("Initial Catalog")));
    db.setUserName(ConnectionValue(text, QStringLiteral("User ID")));
    db.setPassword(ConnectionValue(text, QStringLiteral("Password")));
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    // m_pgSchema is set before the admin connection opens, so every PostgreSQL connection, the
    // admin one included, resolves unqualified names in the test's schema.
    if (!m_pgSchema.isEmpty()) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SET search_path TO %1").arg(m_pgSchema))) << q.lastError().text().toStdString();
        // The result is not checked; this only keeps NOTICE-level server messages out of the
        // output.
        q.exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    return db;
}

void SchemaDatabaseTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // The tag is this fixture's address in hex, '_', and a random 32-bit number in decimal, e.g.
    // "7ffd3a10_123456789". It keeps schema and connection names distinct between tests and runs.
    const QString tag = QStringLiteral("%1_%2").arg(reinterpret_cast<quintptr>(this), 0, 16).arg(QRandomGenerator::global()->generate());
    if (backend() == Backend::Postgres) {
        if (qEnvironmentVariableIsEmpty("NEMOSA_TEST_PG")) {
            const char* why = "NEMOSA_TEST_PG is not set (run through scripts/with-postgres.sh to test PostgreSQL)";
            // When PostgresRequired() is true a missing variable fails the test instead of
            // skipping it; either macro returns from SetUp.
            if (PostgresRequired())
                GTEST_FAIL() << why;
            GTEST_SKIP() << why;
        }
        // Each test works in its own schema, dropped afterwards.
        m_pgSchema = QStringLiteral("nemosa_test_") + tag;
        // Unqualified names here resolve in the test schema, so the admin connection only creates
        // that schema and is then closed; TearDown still removes it by name.
        QSqlDatabase admin = open(QStringLiteral("admin_") + tag);
        ASSERT_TRUE(admin.isOpen());
        QSqlQuery q(admin);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE SCHEMA %1").arg(m_pgSchema))) << q.lastError().text().toStdString();
        admin.close();
    }
    // The main connection is opened last, so secondConnection, which builds its name from the last
    // recorded one, becomes "main_<tag>_second".
    m_db = open(QStringLiteral("main_") + tag);
    ASSERT_TRUE(m_db.isOpen());
}

QSqlDatabase& SchemaDatabaseTest::secondConnection() {
    // Opened on first use only; later calls return the same handle until TearDown resets it.
    if (!m_second.isValid()) {
        m_second = open(m_connectionNames.constLast() + QStringLiteral("_second"));
        // An empty string from ConfigureConnection means the connection was set up without error.
        EXPECT_EQ(schema::ConfigureConnection(m_second, backend()), QString());
    }
    return m_second;
}

void SchemaDatabaseTest::TearDown() {
    // The schema is dropped through the main connection only while it is open; CASCADE takes every
    // table and view inside with it. The result is not checked.
    if (!m_pgSchema.isEmpty() && m_db.isOpen()) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_pgSchema));
    }
    m_db.close();
    m_second.close();
    // The handles are reset before removeDatabase because Qt warns and invalidates queries when a
    // connection is removed while a QSqlDatabase still refers to it.
    m_db = QSqlDatabase();
    m_second = QSqlDatabase();
    for (const auto& name : m_connectionNames)
        QSqlDatabase::removeDatabase(name);
}

void SchemaDatabaseTest::exec(const QString& sql) {
    QSqlQuery q(m_db);
    // The failure message carries the statement and the database's error; the test goes on
    // running.
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

bool SchemaDatabaseTest::tryExec(const QString& sql, QString* error) {
    QSqlQuery q(m_db);
    const bool ok = q.exec(sql);
    // The error text is written whether or not the statement succeeded.
    if (error)
        *error = q.lastError().text();
    return ok;
}

QVariant SchemaDatabaseTest::scalar(const QString& sql) {
    QSqlQuery q(m_db);
    if (!q.exec(sql)) {
        // A refused statement adds a failure and returns an invalid value, the same as a query
        // with no row, so toInt() gives 0 in both cases.
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return QVariant();
    }
    return q.next() ? q.value(0) : QVariant();
}

} // namespace nemosa::test
