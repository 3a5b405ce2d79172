/*
 * Drives the modal lookup dialog opened by FindRemLookup against a copied SQLite template, seeded
 * with three employees of company 1001 and one of company 1002. FindRemLookup blocks until the
 * dialog closes, so each test first arms a callback with whenShown, and that callback inspects or
 * operates the dialog. The returned value shows what was chosen: one column as a string for a
 * single title, a string list for several titles, or an invalid QVariant when cancelled or when
 * nothing matches.
 */
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "data/lookup/TFindFormRem.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetDriver.h"
#include "tests/support/TemplateDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

class FindFormRemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSession();
        AdoSets().clear();
        test::CopyTemplateDatabase(env.path(QStringLiteral("data/nemosa3.db")));
        conn = QStringLiteral("Provider=SQLite;Data Source=") + env.path(QStringLiteral("data/nemosa3.db"));
        // Both the stored and the current connection text point at the copy, so the dialog reads
        // the same file the inserts below write to.
        Session().StoredConnText = conn;
        Session().ConnectionText = conn;
        QSqlQuery q(ConnectionPool::Acquire(conn).db);
        q.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm) values ('1001', 'x')"));
        for (const char* row : {"('1001','E001','홍길동','800101-1')", "('1001','E002','김철수','810202-1')",
                                "('1001','E003','홍길순','820303-2')", "('1002','E001','남의회사','830404-1')"})
            q.exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, jumin) values ") + QString::fromUtf8(row));
    }
    // Clearing the slots and closing pooled connections keeps nothing from one test alive into the
    // next.
    void TearDown() override {
        AdoSets().clear();
        ConnectionPool::CloseAll();
    }
    /// Runs fn on the lookup dialog once it is shown modally.
    void whenShown(std::function<void(TFindFormRem*)> fn) { lookup.armFor<TFindFormRem>(std::move(fn)); }
    static void press(QWidget* w, Qt::Key key) { test::WidgetDriver::press(w, key); }

    test::ScriptedEnvironment env;
    test::ModalDriver lookup;
    QString conn;
};

// The 1001 filter gives 3 rows, and the count appears in the caption. Typing a name and pressing
// Return in the edit, then Return in the grid, picks that row; with one title the result is its
// first column, E003.
TEST_F(FindFormRemTest, SingleTitleReturnsTheFirstColumnOfTheChosenRow) {
    QString caption;
    whenShown([&](TFindFormRem* d) {
        caption = d->windowTitle();
        d->Edit1->setText(QStringLiteral("홍길순"));
        press(d->Edit1, Qt::Key_Return);
        press(d->DBGrid1, Qt::Key_Return);
    });
    const QVariant result = FindRemLookup(QStringLiteral("인사코드조회"), {QStringLiteral("코드")}, 10, 20,
                                          QStringLiteral("hx_emp"), QStringLiteral("emp_cd,emp_nm,jumin"),
                                          QStringLiteral("comp_cd = '1001'"), QStringLiteral("emp_nm"), QString(), true);
    EXPECT_EQ(caption, QStringLiteral("인사코드조회 - 건수 : 3"));
    EXPECT_EQ(result, QVariant(QStringLiteral("E003")));
}

// Only the two names containing the search text match. They are ordered by emp_nm, so accepting at
// once returns all three columns of the first row, E001.
TEST_F(FindFormRemTest, SeveralTitlesReturnThoseColumns) {
    whenShown([&](TFindFormRem* d) {
        EXPECT_EQ(d->sql(), QStringLiteral("select emp_cd, emp_nm, jumin from hx_emp where comp_cd = '1001' and "
                                           "emp_nm like '%홍%'  Order by emp_nm"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("조회 - 건수 : 2"));
        EXPECT_EQ(d->pos(), QPoint(10, 20));
        d->accept();
    });
    const QVariant result = FindRemLookup(
        QStringLiteral("조회"), {QStringLiteral("코드"), QStringLiteral("성명"), QStringLiteral("주민번호")}, 10, 20,
        QStringLiteral("hx_emp"), QStringLiteral("emp_cd,emp_nm,jumin"), QStringLiteral("comp_cd = '1001'"),
        QStringLiteral("emp_nm"), QStringLiteral("홍"), true);
    EXPECT_EQ(result.toStringList(),
              (QStringList{QStringLiteral("E001"), QStringLiteral("홍길동"), QStringLiteral("800101-1")}));
}

// Typing moves the current row without closing the dialog, so the text lands on E002 straight
// away. Escape then closes the dialog with no result.
TEST_F(FindFormRemTest, TypingNarrowsThePositionAndEscapeCancels) {
    whenShown([&](TFindFormRem* d) {
        d->Edit1->setText(QStringLiteral("김"));
        EXPECT_EQ(d->CurrentResult(), QVariant(QStringLiteral("E002")));
        press(d->Edit1, Qt::Key_Escape);
    });
    const QVariant result = FindRemLookup(QStringLiteral("조회"), {QStringLiteral("코드")}, 0, 0, QStringLiteral("hx_emp"),
                                          QStringLiteral("emp_cd,emp_nm"), QStringLiteral("comp_cd = '1001'"),
                                          QStringLiteral("emp_nm"), QString(), true);
    EXPECT_FALSE(result.isValid());
}

TEST_F(FindFormRemTest, NoMatchingRowShowsNothing) {
    // Armed with an empty action, this only records whether a dialog was shown.
    test::ModalDriver watch{test::ModalDriver::Action()};
    const QVariant result = FindRemLookup(QStringLiteral("조회"), {QStringLiteral("코드")}, 0, 0, QStringLiteral("hx_emp"),
                                          QStringLiteral("emp_cd,emp_nm"), QStringLiteral("comp_cd = '1001'"),
                                          QStringLiteral("emp_nm"), QStringLiteral("x' or '1'='1"), false);
    // Lets any pending show run before met() is checked, so a dialog that appeared late would
    // still be seen.
    QApplication::processEvents();
    EXPECT_FALSE(result.isValid());
    EXPECT_FALSE(watch.met());
}

} // namespace
