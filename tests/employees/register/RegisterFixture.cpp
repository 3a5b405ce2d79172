/*
 * Gives each register test its own SQLite database, copied from a template into a temporary
 * folder, and points the session at it. It seeds two companies, pay items for C001 and a minimum
 * wage for the current month, and then opens the register window. Helpers run statements, read
 * query results as "|"-joined text, and type into or choose in the window's controls by object
 * name. TearDown undoes SetUp in reverse: the window goes first, then the hooks, data sets and
 * session are put back.
 */
#include "tests/employees/register/RegisterFixture.h"
#include "tests/support/TemplateDatabase.h"

#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/TQZTable.h"
#include "payroll/statutory/store/StatutoryStore.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace nemosa::test {

namespace {
// rows() reads every query into this one data set slot, so each call replaces what the last one
// read.
constexpr int CheckSlot = 80;
}

void RegisterFixture::SetUp() {
    // Hooks are saved before anything else so tests may replace them and TearDown can put them
    // back.
    savedHooks = RegisterHooks();
    ResetSession();
    CopyTemplateDatabase(env.path(QStringLiteral("t.db")));
    Session().ConnectionText = QStringLiteral("Provider=SQLite;Data Source=") + env.path(QStringLiteral("t.db"));
    Session().CurrentCompCode = QStringLiteral("C001");
    Session().OutputDataFolder = env.path(QStringLiteral("out/"));
    exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is40, is41, is44, is411) "
                        "values ('C001', '가나상사', '40시간', '무급휴무', '1.5', '1')"));
    exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is40, is41, is44, is411) "
                        "values ('C002', '다라공업', '40시간', '무급휴무', '1.5', '1')"));
    exec(QStringLiteral("insert into hx_payitem (comp_cd, kb01, kb08, kb02, kb06, kb09, kb10, isch09, isch10) "
                        "values ('C001', '기본급', '주휴수당', '연장근로수당', '상여금', '가족수당', '식대', 'YES', 'NO')"));
    // The examples pay 10,000 won an hour: the minimum wage in force this month is set below that.
    ASSERT_EQ(statutory::SaveDatedFigure({statutory::figure::MinimumWage,
                                          QDate::currentDate().toString(QStringLiteral("yyyy-MM")),
                                          QStringLiteral("9860"), QStringLiteral("test"), true}),
              QString());
    // The window opens last so it sees the seeded companies, pay items and wage.
    openWindow();
}

void RegisterFixture::TearDown() {
    // The window is destroyed before the hooks and shared data sets it may use are reset.
    win.reset();
    RegisterHooks() = savedHooks;
    AdoSets().clear();
    ResetSession();
}

void RegisterFixture::exec(const QString& sql) {
    // An ASSERT here only leaves exec, not the calling test, though the failure is still recorded.
    ASSERT_GT(RequestExec(sql), 0) << sql.toStdString();
    ASSERT_TRUE(LastExecError().isEmpty()) << LastExecError().toStdString();
}

QStringList RegisterFixture::rows(const QString& sql) {
    GlobalTable().IsOpen_Data(CheckSlot, sql);
    DataSet& ds = *AdoSets().at(CheckSlot);
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList values;
        for (int f = 0; f < ds.FieldCount(); ++f)
            if (ds.FieldAt(f).name.toLower() != QStringLiteral("state_chk"))
                values << ds.TextAt(ds.RecNo(), f);
        out << values.join(u'|');
    }
    return out;
}

// Gives the first row's whole joined text, or an empty text when the query finds nothing.
QString RegisterFixture::value(const QString& sql) { return rows(sql).value(0); }

void RegisterFixture::openWindow() {
    win.reset();
    win = std::make_unique<TfmIns_Emp>();
    win->FormShow();
}

QLineEdit* RegisterFixture::edit(const QString& objectName) const {
    auto* e = win->findChild<QLineEdit*>(objectName);
    // EXPECT rather than ASSERT, so a missing control is reported and nullptr is handed back for
    // the caller to check.
    EXPECT_NE(e, nullptr) << objectName.toStdString();
    return e;
}

QComboBox* RegisterFixture::combo(const QString& objectName) const {
    auto* c = win->findChild<QComboBox*>(objectName);
    EXPECT_NE(c, nullptr) << objectName.toStdString();
    return c;
}

void RegisterFixture::type(const QString& objectName, const QString& text) {
    QLineEdit* e = edit(objectName);
    ASSERT_NE(e, nullptr);
    e->setText(text);
    // setText does not emit editingFinished, so it is emitted to run the window's handling of
    // leaving the box.
    emit e->editingFinished();
}

void RegisterFixture::choose(const QString& objectName, const QString& text) {
    QComboBox* c = combo(objectName);
    ASSERT_NE(c, nullptr);
    // For a combo box that is not editable, setCurrentText only changes the choice when an item
    // with that text exists.
    c->setCurrentText(text);
}

QString RegisterFixture::addEmployee(const QString& name, const QString& payment) {
    win->btnInsertClick();
    type(QStringLiteral("emp_nm"), name);
    type(QStringLiteral("payment"), payment);
    // The code returned is the one the window reports after the name and pay are typed.
    return win->empcode();
}

} // namespace nemosa::test
