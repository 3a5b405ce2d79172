/*
 * Checks the attendance report window TfmRpt_Kntae1 against the KntaeDb fixture database.
 * btnActClick fills the month grid with one row per employee and the day grid with that employee's
 * days under a leading totals row. Choosing another row in the month grid replaces the days rather
 * than appending to them. SpeedButton2Click exports the day grid and btnExcelClick exports the
 * month grid; each file is read back through TQZReadExcel from lastExport. The report only reads,
 * and the tests check that nothing is written.
 */
#include "attendance/slots/KntaeBatch.h"
#include "attendance/ui/TfmRpt_Kntae1.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "documents/TQZReadExcel.h"
#include "tests/attendance/KntaeDbFixture.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class KntaeReportTest : public KntaeDb {
protected:
    DataSet& days() { return AdoSets()[slot::Days]; }
    // Reads a cell's display value through the model, by field name, as the grid shows it.
    QString cell(TfmRpt_Kntae1& w, int row, const QString& field) {
        return w.dayModel().data(w.dayModel().index(row, w.dayModel().columnOf(field))).toString();
    }
};

} // namespace

// With no calendar or employee, acting still selects 2024-07 and leaves one totals row of zeros,
// without any message.
TEST_F(KntaeReportTest, EmptyMonthShowsOnlyAZeroTotalsRow) {
    TfmRpt_Kntae1 w;
    w.show();
    EXPECT_EQ(w.monthModel().rowCount(), 0);
    w.btnActClick();
    EXPECT_EQ(w.amon(), QStringLiteral("2024-07"));
    EXPECT_EQ(w.monthModel().rowCount(), 0);
    ASSERT_EQ(w.dayModel().rowCount(), 1);
    EXPECT_EQ(days().Text(QStringLiteral("dt")), U("합계"));
    EXPECT_EQ(days().Number(QStringLiteral("sil_time")), 0);
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
}

// E002 enters on the 29th. ki_time7 and ki_time4 are set on a Sunday by SQL to check that hidden
// figures are summed too.
TEST_F(KntaeReportTest, TotalsRowOnTopAndAnotherEmployeeReplacesTheDays) {
    addCalendar(QStringLiteral("2024-07"));
    addEmployee(QStringLiteral("E001"), U("가나다"));
    addEmployee(QStringLiteral("E002"), U("라마바"), QStringLiteral("2024-07-29"));
    ASSERT_TRUE(GenerateAttendanceMonth(QStringLiteral("C001"), QStringLiteral("2024-07"), QString(), true).ok);
    // A holiday with 10 hours worked puts 1 into ki_time7, which the day grid does not show.
    exec(QStringLiteral("update hx_kntae set ki_time7 = 1, ki_time4 = 15 where emp_cd = 'E001' and dt = '2024-07-07'"));
    TfmRpt_Kntae1 w;
    w.show();
    w.btnActClick();
    ASSERT_EQ(w.monthModel().rowCount(), 2);
    EXPECT_TRUE(w.monthGrid()->isColumnHidden(2));
    EXPECT_FALSE(w.monthGrid()->isColumnHidden(1));
    // 23 weekdays of 8 hours and 4 Saturdays of 4 hours (초과근무 at 1.5), 4 Sundays credited.
    ASSERT_EQ(w.dayModel().rowCount(), 32);
    EXPECT_EQ(cell(w, 0, QStringLiteral("dt")), U("합계"));
    // 23 weekdays × 8 + 4 Saturdays × 4 = 184 + 16 = 200 hours. ki_time2 is 4 Sundays × 8 = 32,
    // and ki_time3 is the 16 Saturday hours × 1.5 = 24.
    EXPECT_EQ(cell(w, 0, QStringLiteral("sil_time")), QStringLiteral("200"));
    EXPECT_EQ(cell(w, 0, QStringLiteral("ki_time1")), QStringLiteral("184"));
    EXPECT_EQ(cell(w, 0, QStringLiteral("ki_time2")), QStringLiteral("32"));
    EXPECT_EQ(cell(w, 0, QStringLiteral("ki_time3")), QStringLiteral("24"));
    // The dataset's current record is the totals row, which sums ki_time7 though the grid does not
    // show it.
    EXPECT_EQ(days().Number(QStringLiteral("ki_time7")), 1);
    EXPECT_TRUE(w.dayModel().data(w.dayModel().index(0, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(w.dayModel().data(w.dayModel().index(1, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(cell(w, 1, QStringLiteral("dt")), QStringLiteral("2024-07-01"));

    // Row 1 of the month grid is E002. The 29th to the 31st are weekdays, which gives 3 × 8 = 24
    // hours in the totals.
    w.monthGrid()->setCurrentIndex(w.monthModel().index(1, 1));
    ASSERT_EQ(w.dayModel().rowCount(), 4); // the 29th to the 31st and one totals row
    EXPECT_EQ(cell(w, 0, QStringLiteral("sil_time")), QStringLiteral("24"));
    int totals = 0;
    for (int r = 0; r < w.dayModel().rowCount(); ++r)
        totals += cell(w, r, QStringLiteral("dt")) == U("합계") ? 1 : 0;
    EXPECT_EQ(totals, 1);
    EXPECT_EQ(dayCount(QStringLiteral("E002"), QStringLiteral("2024-07")), 3); // nothing was written
}

// A 21:00 end makes each full week 5 × 11 + 4 = 59 hours; the week of the 22nd to the 28th is
// checked in the label. The day export has titles on row 1, the totals on row 2 and the first day
// on row 3. The month export leaves the hidden figures' column out.
TEST_F(KntaeReportTest, ExportsBothGridsAndMarksLongWeeks) {
    addCalendar(QStringLiteral("2024-07"));
    addEmployee(QStringLiteral("E001"), U("가나다"));
    exec(QStringLiteral("update hx_emp set td1_end = '21:00'"));
    ASSERT_TRUE(GenerateAttendanceMonth(QStringLiteral("C001"), QStringLiteral("2024-07"), QString(), true).ok);
    TfmRpt_Kntae1 w;
    w.show();
    w.btnActClick();
    EXPECT_TRUE(w.longWeeksLabel()->text().contains(U("2024-07-22~2024-07-28 59시간")))
        << w.longWeeksLabel()->text().toStdString();

    w.SpeedButton2Click();
    ASSERT_FALSE(w.lastExport().isEmpty());
    TQZReadExcel reader;
    ASSERT_TRUE(reader.Create(QStringLiteral("Sheet1"), 1, w.lastExport()));
    EXPECT_EQ(reader.Read_Variant(1, 1, 3), (QVariantList{U("일자"), U("근로구분"), U("시업시각")}));
    EXPECT_EQ(reader.Read_Variant(2, 1, 1), QVariantList{U("합계")});
    EXPECT_EQ(reader.Read_Variant(3, 1, 4),
              (QVariantList{QStringLiteral("2024-07-01"), U("정상근무"), QStringLiteral("09:00"), QStringLiteral("21:00")}));

    w.btnExcelClick();
    ASSERT_FALSE(w.lastExport().isEmpty());
    TQZReadExcel month;
    ASSERT_TRUE(month.Create(QStringLiteral("Sheet1"), 1, w.lastExport()));
    const QVariantList titles = month.Read_Variant(1, 1, 3);
    EXPECT_EQ(titles.mid(0, 2), (QVariantList{U("월"), U("사원")}));
    EXPECT_TRUE(titles.value(2).toString().isEmpty()); // the hidden figures are not exported
    EXPECT_EQ(month.Read_Variant(2, 1, 2), (QVariantList{QStringLiteral("2024-07"), U("가나다")}));
}
