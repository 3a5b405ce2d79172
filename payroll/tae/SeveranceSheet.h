#pragma once

#include "payroll/statutory/Statutory.h"

#include <QString>

#include <array>

namespace nemosa {

class TQZWriteExcel;

/// The boxes of the severance window as the user typed them.
struct SeveranceBoxes {
    QString name;
    QString entryText;                ///< 입사일자 as shown ("yyyy-MM-dd")
    QString exitText;                 ///< 퇴직일 as shown
    std::array<QString, 4> periodPay; ///< 1기간임금 … 4기간임금
    QString bonus;                    ///< 상여금 (paid in the last year)
    QString leavePay;                 ///< 년차수당
    QString deduction;                ///< 공제할금액
    QString ordinaryDaily;            ///< 통상임금 (daily, in won, decimals allowed)
};

/// A typed amount in whole won: empty is 0; anything but a number raises InputError.
qint64 SeveranceAmount(const QString& text);
/// The statutory engine's input from the boxes. Raises InputError for a date that does not read.
statutory::SeveranceInput SeveranceInputOf(const SeveranceBoxes& boxes);
/// A jeon figure (1/100 won) as "103,296.71".
QString JeonWonText(qint64 jeon);

/// Writes the boxes into the severance sheet (worksheet "퇴직금산정서") as the sheet expects them,
/// and the program's retirement income tax and local tax beside the sheet's own figures.
/// The exit date must read as a date: otherwise InputError before any cell is written.
void FillSeveranceSheet(TQZWriteExcel& writer, const SeveranceBoxes& boxes, const QString& compName,
                        const statutory::SeveranceResult& result);

} // namespace nemosa
