// The window "법정요율관리": lists the seeded figures and stores a new year's value.
#include "payroll/statutory/store/StatutoryStore.h"
#include "payroll/statutory/ui/TfmIns_Statutory.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

using namespace nemosa;

// The seeded figures give more than 50 list rows. Posting PensionRate 5.25 from 2028-01 makes it
// the value in force for 2028-03, and the new row is left current in the list with its value in
// column 2.
TEST(StatutoryWindowTest, ListsAndStoresFigures) {
    test::ScriptedEnvironment env;
    test::TestDatabase db(schema::Backend::Sqlite);
    TfmIns_Statutory w;
    w.show();
    ASSERT_GT(w.list()->rowCount(), 50);
    EXPECT_EQ(w.list()->item(0, 0)->text().isEmpty(), false);

    w.figureBox()->setCurrentIndex(w.figureBox()->findData(statutory::figure::PensionRate));
    w.monthEdit()->setText(QStringLiteral("2028-01"));
    w.valueEdit()->setText(QStringLiteral("5.25"));
    w.sourceEdit()->setText(QStringLiteral("국민연금법 부칙"));
    w.btnPostClick();
    // The messages collected by ScriptedEnvironment stay empty when the post is accepted; on
    // failure their text is printed.
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'\n').toStdString();
    EXPECT_EQ(statutory::FigureInForce(statutory::figure::PensionRate, QStringLiteral("2028-03")), QStringLiteral("5.25"));
    EXPECT_EQ(w.list()->item(w.list()->currentRow(), 2)->text(), QStringLiteral("5.25"));

    // A comma as decimal mark is refused with exactly one message, and the stored 5.25 stays in
    // force.
    w.valueEdit()->setText(QStringLiteral("5,25"));
    w.btnPostClick();
    EXPECT_EQ(env.messages().texts().size(), 1);
    EXPECT_EQ(statutory::FigureInForce(statutory::figure::PensionRate, QStringLiteral("2028-03")), QStringLiteral("5.25"));
}
