/*
 * Checks how formula references are rewritten. ShiftFormulaRows is tested against a table of row
 * inserts and deletes, and TranslateFormula is tested on copying a formula by a row and column
 * offset.
 */
#include "documents/workbook/FormulaRefs.h"

#include <gtest/gtest.h>

using namespace nemosa::xlsx;

namespace {

struct ShiftCase {
    const char* formula;
    RowShift shift;
    const char* expected;
};

class ShiftFormulaTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftFormulaTest, ReferencesFollowTheirCells) {
    const ShiftCase& c = GetParam();
    EXPECT_EQ(ShiftFormulaRows(QString::fromUtf8(c.formula), c.shift, QStringLiteral("표"), QStringLiteral("표")).toStdString(),
              c.expected);
}

// A shift is a start row and a count, positive to insert and negative to delete, optionally
// limited to a column span. Inserting 2 at row 3 moves B3 to B5 and leaves B2. Deleting 3 at row 5
// removes rows 5 to 7, so B10 becomes B7, B6 becomes #REF!, and a range keeps only its surviving
// rows. Cases are named by index because gtest accepts only letters, digits and underscores in
// names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftFormulaTest,
    ::testing::Values(
        // inserting rows
        ShiftCase{"B3*2", {3, 2}, "B5*2"},
        ShiftCase{"B2*2", {3, 2}, "B2*2"},
        ShiftCase{"$B$3+B$4", {3, 1}, "$B$4+B$5"},
        ShiftCase{"SUM(I10:L20)", {15, 3}, "SUM(I10:L23)"},
        ShiftCase{"SUM(I10:L20)", {10, 1}, "SUM(I11:L21)"},
        ShiftCase{"SUM(I10:L20)", {21, 1}, "SUM(I10:L20)"},
        ShiftCase{"SUM(5:7)", {6, 1}, "SUM(5:8)"},
        // text, function names and other sheets stay
        ShiftCase{"IF(A5=\"B5\",LOG10(A5),0)", {1, 1}, "IF(A6=\"B5\",LOG10(A6),0)"},
        ShiftCase{"다른시트!B5+B5", {1, 1}, "다른시트!B5+B6"},
        ShiftCase{"'표'!B5", {1, 1}, "'표'!B6"},
        // a partial insert moves only references inside its columns
        ShiftCase{"A5+AB5", {1, 1, 1, 26}, "A6+AB5"},
        // deleting rows
        ShiftCase{"B10*2", {5, -3}, "B7*2"},
        ShiftCase{"B6*2", {5, -3}, "#REF!*2"},
        ShiftCase{"SUM(B4:B10)", {5, -3}, "SUM(B4:B7)"},
        ShiftCase{"SUM(B5:B7)", {5, -3}, "SUM(#REF!)"},
        ShiftCase{"SUM(B6:B12)", {5, -3}, "SUM(B5:B9)"}),
    [](const ::testing::TestParamInfo<ShiftCase>& param) { return "case" + std::to_string(param.index); });

// Only parts without $ move: W$6 keeps its row, $W6 moves to $W8, and a row pushed to 0 gives
// #REF!. Text inside quotes is left alone.
TEST(TranslateFormula, RelativeReferencesMoveAbsoluteOnesStay) {
    EXPECT_EQ(TranslateFormula(QStringLiteral("SUM(I6:T6)+$W$6+W$6+$W6"), 2, 0),
              QStringLiteral("SUM(I8:T8)+$W$6+W$6+$W8"));
    EXPECT_EQ(TranslateFormula(QStringLiteral("A1"), -1, 0), QStringLiteral("#REF!"));
    EXPECT_EQ(TranslateFormula(QStringLiteral("B2&\"A1\""), 1, 1), QStringLiteral("C3&\"A1\""));
}

} // namespace
