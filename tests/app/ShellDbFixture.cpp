/*
 * Test fixture that gives each shell test its own SQLite database, copied from a template file
 * into the scripted environment's temporary folder. The constructor empties the session and both
 * dataset slots, points native user-scope QSettings at that folder, and stores one connection text
 * in the session. exec and rows reach the database through ConnectionPool with the same text, so
 * the fixture and the code under test share the database. The add helpers insert seed rows through
 * exec, so a failed insert fails the test.
 */
#include "tests/app/ShellDbFixture.h"
#include "tests/support/TemplateDatabase.h"

#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"

#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace nemosa::test {

// Order matters: the session and slots are emptied and QSettings is redirected before the database
// is copied and the connection text is stored, so nothing from an earlier test reaches this one.
ShellDbTest::ShellDbTest() {
    ResetSession();
    AdoSets().clear();
    LayoutSets().clear();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, env.path(QStringLiteral("registry")));
    CopyTemplateDatabase(env.path(QStringLiteral("data/nemosa3.db")));
    connText = QStringLiteral("Provider=SQLite;Data Source=") + env.path(QStringLiteral("data/nemosa3.db"));
    Session().StoredConnText = connText;
    Session().ConnectionText = connText;
    Session().VerProgramText = QStringLiteral("NO");
}

// Slots are cleared before the pool is closed so that no dataset still holds a connection when
// CloseAll runs; the session is reset last, matching the constructor.
ShellDbTest::~ShellDbTest() {
    AdoSets().clear();
    LayoutSets().clear();
    ConnectionPool::CloseAll();
    ResetSession();
}

void ShellDbTest::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery q(ConnectionPool::Acquire(connText).db);
    // Values bind positionally to the "?" markers in order. ASSERT_TRUE returns only from exec, so
    // the calling test still runs on after a failure is recorded.
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
}

QStringList ShellDbTest::rows(const QString& sql, const QVariantList& values) {
    QStringList out;
    // The result of prepare is not checked here; a bad statement shows up through the EXPECT on
    // exec, and rows then returns what it has collected, usually an empty list.
    QSqlQuery q(ConnectionPool::Acquire(connText).db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void ShellDbTest::addLabor(const QString& code, const QString& name) {
    exec(QStringLiteral("insert into hx_labor (labor_cd, labor_nm) values (?, ?)"), {code, name});
}

void ShellDbTest::addCompany(const QString& code, const QString& name, const QString& tel, const QString& memo,
                             const QString& dae) {
    exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, tel, desc1, dae) values (?, ?, ?, ?, ?)"),
         {code, name, tel, memo, dae});
}

void ShellDbTest::addMember(const QString& id, const QString& name, const QString& storedPwd, const QString& compCd,
                            int grade) {
    exec(QStringLiteral("insert into hx_member (id, name, pwd, comp_cd, grt) values (?, ?, ?, ?, ?)"),
         {id, name, storedPwd, compCd, grade});
}

} // namespace nemosa::test
