#include "common/Errors.h"
#include "data/DataSet.h"
#include "data/TQZTable.h"

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

// emp_cd, emp_nm, pay, state_chk with three stored rows, marked by the wrapper's before-post handler.
std::unique_ptr<DataSet> EmpSet() {
    auto ds = std::make_unique<DataSet>();
    ds->SetFields({{QStringLiteral("emp_cd"), FieldType::Text, 10},
                   {QStringLiteral("emp_nm"), FieldType::Text, 50},
                   {QStringLiteral("pay"), FieldType::Number},
                   {QStringLiteral("state_chk"), FieldType::Integer}});
    ds->Open();
    ds->AppendRecord({QStringLiteral("E001"), QStringLiteral("김철수"), 2090000.0, 0});
    ds->AppendRecord({QStringLiteral("E002"), QStringLiteral("이영희"), 1500000.5, 0});
    ds->AppendRecord({QStringLiteral("E003"), QStringLiteral("박민수"), 0.0, 0});
    ds->SetBeforePost(&TQZTable::ADODataSetBeforePost);
    ds->First();
    return ds;
}

} // namespace

TEST(DataSet, UnknownFieldNameIsAnInputErrorNamingTheField) {
    auto ds = EmpSet();
    try {
        ds->FieldByName(QStringLiteral("emp_nmx")).AsString();
        FAIL() << "no error";
    } catch (const InputError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("필드 'emp_nmx'을(를) 찾을 수 없습니다."));
    }
    // A dataset left without fields by a failed open says the same.
    DataSet closed;
    EXPECT_THROW(closed.Text(QStringLiteral("emp_cd")), InputError);
}

TEST(DataSet, PostMarksChangedAndNewRowsAndAnUnsavedRowStaysAnInsert) {
    auto ds = EmpSet();
    ds->MoveTo(1);
    ds->Edit();
    ds->SetValue(QStringLiteral("pay"), 1600000);
    ds->Post();
    EXPECT_EQ(ds->Integer(QStringLiteral("state_chk")), 2);

    ds->Append();
    ds->SetValue(QStringLiteral("emp_cd"), QStringLiteral("E004"));
    ds->Post();
    EXPECT_EQ(ds->Integer(QStringLiteral("state_chk")), 1);
    // Edited again before any save: still a row to insert.
    ds->Edit();
    ds->SetValue(QStringLiteral("emp_nm"), QStringLiteral("최지우"));
    ds->Post();
    EXPECT_EQ(ds->Integer(QStringLiteral("state_chk")), 1);

    // An edit that changes nothing leaves the mark alone.
    ds->First();
    ds->Edit();
    ds->SetValue(QStringLiteral("emp_cd"), QStringLiteral("E001"));
    ds->Post();
    EXPECT_EQ(ds->Integer(QStringLiteral("state_chk")), 0);
    EXPECT_EQ(ds->RecordCount(), 4);
}

TEST(DataSet, CancelRestoresAnEditAndDropsAnInsert) {
    auto ds = EmpSet();
    ds->Edit();
    ds->SetValue(QStringLiteral("emp_nm"), QStringLiteral("바뀜"));
    ds->Cancel();
    EXPECT_EQ(ds->Text(QStringLiteral("emp_nm")), QStringLiteral("김철수"));
    ds->Insert();
    ds->SetValue(QStringLiteral("emp_cd"), QStringLiteral("X"));
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->State(), DataSetState::Browse);
    // Moving away from an untouched new row drops it too.
    ds->Append();
    ds->First();
    EXPECT_EQ(ds->RecordCount(), 3);
}

TEST(DataSet, FilterOnStateMarksSortAndLocate) {
    auto ds = EmpSet();
    ds->MoveTo(2);
    ds->SetValue(QStringLiteral("emp_nm"), QStringLiteral("박민수2"));
    ds->Post();
    ds->Append();
    ds->SetValue(QStringLiteral("emp_cd"), QStringLiteral("E000"));
    ds->Post();

    ds->SetFilter(QStringLiteral("state_chk = '1' OR state_chk = '2'"));
    ds->SetFiltered(true);
    ASSERT_EQ(ds->RecordCount(), 2);
    ds->SetSort(QStringLiteral("emp_cd"));
    EXPECT_EQ(ds->TextAt(0, 0), QStringLiteral("E000"));
    EXPECT_EQ(ds->TextAt(1, 0), QStringLiteral("E003"));
    ds->SetFilter(QString());
    EXPECT_EQ(ds->RecordCount(), 4);
    ds->SetSort(QStringLiteral("pay DESC"));
    EXPECT_EQ(ds->TextAt(0, 0), QStringLiteral("E001"));

    EXPECT_TRUE(ds->Locate(QStringLiteral("emp_nm"), QStringLiteral("이영희")));
    EXPECT_EQ(ds->Text(QStringLiteral("emp_cd")), QStringLiteral("E002"));
    EXPECT_TRUE(ds->Locate(QStringLiteral("emp_cd;pay"), QVariantList{QStringLiteral("E001"), 2090000}));
    EXPECT_FALSE(ds->Locate(QStringLiteral("emp_cd"), QStringLiteral("E999")));
    EXPECT_THROW(ds->SetFilter(QStringLiteral("nofield = '1'")), InputError);
    EXPECT_THROW(ds->SetFilter(QStringLiteral("emp_cd = ")), InputError);
}

TEST(DataSet, NumberDisplayFormatAndConversionErrors) {
    auto ds = EmpSet();
    ds->ApplyNumberFormat(QStringLiteral("#,##0.##"));
    ds->SetValue(QStringLiteral("pay"), 1234567.891);
    ds->Post();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("pay")).DisplayText(), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("pay")).AsString(), QStringLiteral("1234567.891"));
    EXPECT_EQ(ds->DisplayTextAt(2, 2), QStringLiteral("0"));
    // Typed text goes through the number reading of the clerk's input.
    ds->SetValue(QStringLiteral("pay"), QStringLiteral("2,090,000"));
    EXPECT_DOUBLE_EQ(ds->Number(QStringLiteral("pay")), 2090000.0);
    try {
        ds->SetValue(QStringLiteral("pay"), QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const InputError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("'abc'은(는) 올바른 숫자가 아닙니다."));
    }
    EXPECT_DOUBLE_EQ(ds->Number(QStringLiteral("pay")), 2090000.0);
}

TEST(DataSet, NavigationVisitsEveryRowOnceAndDeleteKeepsPosition) {
    auto ds = EmpSet();
    QStringList seen;
    for (ds->First(); !ds->Eof(); ds->Next())
        seen << ds->Text(QStringLiteral("emp_cd"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("E001"), QStringLiteral("E002"), QStringLiteral("E003")}));
    ds->MoveTo(1);
    ds->Delete();
    EXPECT_EQ(ds->Text(QStringLiteral("emp_cd")), QStringLiteral("E003"));
    ds->Delete();
    ds->Delete();
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(ds->Eof() && ds->Bof());
    EXPECT_EQ(ds->Text(QStringLiteral("emp_cd")), QString());
    // Editing an empty dataset starts a new row.
    ds->SetValue(QStringLiteral("emp_cd"), QStringLiteral("N1"));
    EXPECT_EQ(ds->State(), DataSetState::Insert);
    ds->Post();
    EXPECT_EQ(ds->Integer(QStringLiteral("state_chk")), 1);
}

// A save looks only at the rows written since the last one: every way of writing a row, removing
// one before it included, must bring the row back into that set under its current position.
TEST(DataSet, WrittenRowsFollowEveryWriteAndARemovedRow) {
    auto ds = EmpSet();
    EXPECT_EQ(ds->WrittenRows(), (std::set<int>{0, 1, 2})); // loaded rows are not inspected yet
    for (int r = 0; r < 3; ++r)
        ds->PutAsideRow(r);
    EXPECT_TRUE(ds->WrittenRows().empty());

    ds->SetStoredValue(2, 3, 2); // bookkeeping write
    ds->MoveTo(1);
    ds->FieldByName(QStringLiteral("pay")).SetValue(1600000.0); // edit of the current row
    ds->Post();
    EXPECT_EQ(ds->WrittenRows(), (std::set<int>{1, 2}));

    ds->PutAsideRow(1);
    ds->PutAsideRow(2);
    ds->Append(); // stored row 3, then dropped
    EXPECT_EQ(ds->WrittenRows(), (std::set<int>{3}));
    ds->Cancel();
    EXPECT_TRUE(ds->WrittenRows().empty());

    ds->SetStoredValue(2, 3, 1);
    ds->MoveTo(0);
    ds->Edit();
    ds->Cancel(); // restoring a row writes it
    EXPECT_EQ(ds->WrittenRows(), (std::set<int>{0, 2}));

    ds->Delete(); // row 0 gone: row 2 is row 1 now
    EXPECT_EQ(ds->WrittenRows(), (std::set<int>{1}));
    EXPECT_EQ(ds->StoredValue(1, 3).toInt(), 1);
}
