/*
 * Converts the severance window's typed boxes into the statutory engine's input, and writes the
 * same boxes and the engine's tax figures into the severance sheet template. Amounts are held in
 * whole won. The ordinary daily wage is the exception: it is kept in jeon (hundredths of a won),
 * so its decimals survive as an integer.
 */
#include "payroll/tae/SeveranceSheet.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/NumberText.h"
#include "documents/TQZWriteExcel.h"

#include <QDate>

#include <cmath>

namespace nemosa {

namespace {

// Only "yyyy-MM-dd" is accepted after trimming, and an empty box also throws.
QDate ReadDate(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw InputError(QStringLiteral("'%1'은(는) 올바른 날짜가 아닙니다.").arg(text));
    return d;
}

// Rounds to the nearest jeon, so "103296.71" becomes 10329671.
qint64 Jeon(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0;
    return std::llround(TextToFloat(text) * 100.0);
}

} // namespace

// A fractional amount is rounded to the nearest won by llround.
qint64 SeveranceAmount(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0;
    return std::llround(TextToFloat(text));
}

statutory::SeveranceInput SeveranceInputOf(const SeveranceBoxes& boxes) {
    statutory::SeveranceInput in;
    in.entry = ReadDate(boxes.entryText);
    in.exit = ReadDate(boxes.exitText);
    // The four period wages are summed into one three-month total, and each empty box adds 0.
    for (const QString& pay : boxes.periodPay)
        in.wages3m += SeveranceAmount(pay);
    in.bonus12m = SeveranceAmount(boxes.bonus);
    in.leavePay = SeveranceAmount(boxes.leavePay);
    in.ordinaryDailyJeon = Jeon(boxes.ordinaryDaily);
    return in;
}

QString JeonWonText(qint64 jeon) {
    return FormatFloat(QStringLiteral("#,##0.00"), static_cast<double>(jeon) / 100.0);
}

void FillSeveranceSheet(TQZWriteExcel& writer, const SeveranceBoxes& boxes, const QString& compName,
                        const statutory::SeveranceResult& result) {
    // Called only so that an unreadable exit date throws before the first cell is written. The
    // date itself is discarded.
    ReadDate(boxes.exitText);
    writer.Write_Single(4, 11, compName, 11);
    writer.Write_Single(4, 31, boxes.name, 11);
    writer.Write_Single(5, 11, boxes.exitText, 11);
    writer.Write_Single(5, 31, boxes.entryText, 11);
    const int periodCols[4] = {9, 18, 27, 36};
    for (int i = 0; i < 4; ++i)
        writer.Write_Single(13, periodCols[i], boxes.periodPay[i], 11);
    // The bonus and leave-pay rows, labels included, are written only for a positive amount.
    // Otherwise those rows of the template stay blank.
    if (SeveranceAmount(boxes.bonus) > 0) {
        writer.Write_Single(15, 3, QStringLiteral("상여금"), 11);
        writer.Write_Single(15, 18, boxes.bonus, 11);
    }
    if (SeveranceAmount(boxes.leavePay) > 0) {
        writer.Write_Single(16, 3, QStringLiteral("연차수당"), 11);
        writer.Write_Single(16, 18, boxes.leavePay, 11);
    }
    writer.Write_Single(26, 24, boxes.deduction, 11);
    writer.Write_Single(23, 30, boxes.ordinaryDaily, 11);
    // The tax cells keep whatever the template holds when the engine did not compute tax.
    if (result.taxComputed) {
        writer.Write_Single(28, 11, QString::number(result.retirementIncomeTax), 11);
        writer.Write_Single(28, 31, QString::number(result.localTax), 11);
    }
    writer.Write_Single(34, 1, compName + QStringLiteral(" 대표"), 11);
}

} // namespace nemosa
