/*
 * Tests the UI layer of datasets against a SQLite test database. DataSetModel serves a slot's
 * dataset as a Qt item model, keeps a QTableView's current row in step with the dataset, and
 * FieldBinder ties line edits, combo boxes and check boxes to the current row. Each test fills a
 * numbered slot through GlobalTable().TableRead, naming the model or binder as receiver; reading
 * again with nullptr replaces the slot's dataset, and every bound receiver must follow it.
 * ScriptedEnvironment collects the messages shown to the user so rejected input can be checked.
 */
#include "common/Errors.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "data/ui/DataSetModel.h"
#include "data/ui/FieldBinder.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

class DataUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateEmpTable(db);
        db.exec(QStringLiteral("insert into t_emp values ('001', 'E001', '김철수', 1234567.891, 3, 0)"));
        db.exec(QStringLiteral("insert into t_emp values ('001', 'E002', '이영희', 0, 0, 0)"));
        db.exec(QStringLiteral("create table t_flag (comp_cd varchar(10) primary key, isauto varchar(3), "
                               "div_tae varchar(10), state_chk integer default 0)"));
        db.exec(QStringLiteral("insert into t_flag values ('001', 'NO', '재직', 0)"));
    }
    // Slot 34 by default; with nullptr, the receivers already bound to the slot follow the new
    // dataset.
    void read(DataSource* ds, int slot = 34) {
        GlobalTable().TableRead(QStringLiteral("select * from t_emp where comp_cd = '001' order by emp_cd"),
                                QStringLiteral("t_emp"), ds, slot);
    }

    ScriptedEnvironment env;
    // Members are built in declaration order, so the environment exists before the database
    // constructor resets the session.
    TestDatabase db{schema::Backend::Sqlite};
};

} // namespace

TEST_F(DataUiTest, ModelFollowsEditsAndSlotReplacement) {
    DataSetModel model;
    // The tester checks the model's signals and indexes on every change and aborts the test on any
    // inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    read(&model);
    ASSERT_EQ(model.rowCount(), 2);
    const int pay = model.columnOf(QStringLiteral("pay"));
    const int nm = model.columnOf(QStringLiteral("emp_nm"));
    // The stored value 1234567.891 is shown rounded to two decimals with grouping separators.
    EXPECT_EQ(model.data(model.index(0, pay)).toString(), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(model.headerData(nm, Qt::Horizontal).toString(), QStringLiteral("emp_nm"));
    model.setHeader(QStringLiteral("emp_nm"), QStringLiteral("성명"));
    EXPECT_EQ(model.headerData(nm, Qt::Horizontal).toString(), QStringLiteral("성명"));

    // An edit in the grid goes through the dataset and marks the row.
    ASSERT_TRUE(model.setData(model.index(1, pay), QStringLiteral("2,500,000")));
    DataSet& ds = *model.dataSet();
    EXPECT_EQ(ds.Integer(QStringLiteral("state_chk")), 2);
    EXPECT_EQ(model.data(model.index(1, pay)).toString(), QStringLiteral("2,500,000"));
    // Rejected text makes setData return false, shows the conversion error and leaves the cell as
    // it was.
    EXPECT_FALSE(model.setData(model.index(1, pay), QStringLiteral("abc")));
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("'abc'은(는) 올바른 숫자가 아닙니다."));

    ds.Append();
    ds.SetValue(QStringLiteral("emp_cd"), QStringLiteral("E003"));
    ds.Post();
    EXPECT_EQ(model.rowCount(), 3);
    ds.SetFilter(QStringLiteral("state_chk = '1'"));
    ds.SetFiltered(true);
    // Only the appended row carries state_chk 1, so the filtered model shows one row.
    EXPECT_EQ(model.rowCount(), 1);

    // Re-opening the slot replaces its dataset: the model follows, the old dataset is released.
    std::weak_ptr<DataSet> old = model.dataSet();
    db.exec(QStringLiteral("insert into t_emp values ('001', 'E005', '새로', 1, 1, 0)"));
    read(nullptr);
    // An expired weak pointer proves that neither the slot nor the model still owns the replaced
    // dataset.
    EXPECT_TRUE(old.expired());
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(2, model.columnOf(QStringLiteral("emp_cd")))).toString(), QStringLiteral("E005"));
    // A failed open leaves a dataset without fields; the model shows nothing and stays sound.
    GlobalTable().IsOpen_Data(34, QStringLiteral("select * from no_such_table"));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST_F(DataUiTest, ViewAndDatasetShareTheCurrentRow) {
    DataSetModel model;
    // Set before the read, so only these two columns appear once data arrives.
    model.setColumns({QStringLiteral("emp_cd"), QStringLiteral("emp_nm")});
    QTableView view;
    view.setModel(&model);
    // Links both directions: selecting in the view moves the dataset, and moving the dataset moves
    // the view.
    model.trackCurrentRow(view.selectionModel());
    read(&model);
    EXPECT_EQ(model.columnCount(), 2);
    view.setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(model.dataSet()->Text(QStringLiteral("emp_cd")), QStringLiteral("E002"));
    model.dataSet()->First();
    EXPECT_EQ(view.currentIndex().row(), 0);
}

TEST_F(DataUiTest, BindersShowAndWriteTheCurrentRow) {
    FieldBinder binder;
    QLineEdit name, pay;
    QComboBox tae;
    tae.addItems({QStringLiteral("재직"), QStringLiteral("퇴직")});
    QCheckBox isauto;
    // Slot 48 holds the single t_flag row bound to the first binder.
    GlobalTable().TableRead(QStringLiteral("select * from t_flag where comp_cd = '001'"), QStringLiteral("t_flag"),
                            &binder, 48);
    binder.bindComboBox(&tae, QStringLiteral("div_tae"));
    binder.bindCheckBox(&isauto, QStringLiteral("isauto"));
    EXPECT_EQ(tae.currentText(), QStringLiteral("재직"));
    // The stored 'NO' shows as unchecked; after checking, the save writes YES.
    EXPECT_FALSE(isauto.isChecked());
    // emp_nm is not a column of t_flag, so binding to it throws instead of binding silently.
    EXPECT_THROW(binder.bindLineEdit(&name, QStringLiteral("emp_nm")), InputError);

    tae.setCurrentIndex(1);
    isauto.setChecked(true);
    GlobalTable().FuncSave(48, QString(), QString(), QStringLiteral("t_flag"), 0);
    EXPECT_EQ(db.rows(QStringLiteral("select isauto, div_tae from t_flag")), QStringList{QStringLiteral("YES|퇴직")});

    // Bound to an employee slot: the line edits follow the row and write what is typed.
    FieldBinder empBinder;
    read(&empBinder);
    empBinder.bindLineEdit(&name, QStringLiteral("emp_nm"));
    empBinder.bindLineEdit(&pay, QStringLiteral("pay"));
    EXPECT_EQ(name.text(), QStringLiteral("김철수"));
    AdoSets().at(34)->Next();
    EXPECT_EQ(name.text(), QStringLiteral("이영희"));
    // The quote checks that a typed value reaches the database literally through the save.
    name.setText(QStringLiteral("이영희'"));
    emit name.editingFinished();
    pay.setText(QStringLiteral("xyz"));
    emit pay.editingFinished();
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("'xyz'은(는) 올바른 숫자가 아닙니다."));
    // After the rejected number the edit shows the row's unchanged pay, which is 0 for E002.
    EXPECT_EQ(pay.text(), QStringLiteral("0"));
    GlobalTable().FuncSave(34, QString(), QString(), QStringLiteral("t_emp"), 1);
    EXPECT_EQ(db.rows(QStringLiteral("select emp_nm from t_emp where emp_cd = 'E002'")),
              QStringList{QStringLiteral("이영희'")});
    // Re-reading replaces the slot's dataset; the binder follows.
    read(nullptr);
    // The new dataset starts on its first row, so the edit shows E001's name again.
    EXPECT_EQ(name.text(), QStringLiteral("김철수"));
}
