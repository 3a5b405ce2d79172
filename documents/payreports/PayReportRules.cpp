/*
 * Plain rules on text and numbers, shared by the pay reports. They build the pay-row mismatch
 * message, the exclusion list of rows not marked for print, the pay-date texts and the ";"-joined
 * parameter strings, and work out the leave entitlement. No data access happens here.
 */
#include "documents/payreports/PayReportRules.h"

#include "common/NumberFormat.h"

#include <cmath>

namespace nemosa {

namespace {

const QString kSep = QStringLiteral(";");

// Text that is not a whole number reads 0, e.g. " 07 " gives 7 and "ab" gives 0.
int WholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

double Sum(const std::array<double, 16>& values, int count) {
    double s = 0;
    for (int i = 0; i < count; ++i)
        s += values[i];
    return s;
}

} // namespace

QString PayRowMismatch(const PayRowFigures& row) {
    const double s = Sum(row.kb, 16);
    const double d = Sum(row.kong, 16);
    QString lines;
    // The 0.001 tolerance keeps tiny differences in the stored doubles from being reported.
    if (std::fabs(s - row.kbhap) > 0.001)
        lines += QStringLiteral("계산된 급여금액 차이: ") + ShortestDecimalText(s) + QStringLiteral(" <> ") +
                 ShortestDecimalText(row.kbhap) + QStringLiteral("\r\n");
    if (std::fabs(d - row.konghap) > 0.001)
        lines += QStringLiteral("계산된 공제합 차이: ") + ShortestDecimalText(d) + QStringLiteral(" <> ") +
                 ShortestDecimalText(row.konghap) + QStringLiteral("\r\n");
    // When both totals agree, the result is empty, and callers take that as a sound row.
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("급여 데이터 불일치 감지: ") + row.name + QStringLiteral("\r\n") + lines +
           QStringLiteral("급여등록에서 데이터를 수정한 후 다시 출력바랍니다!");
}

QString ExclusionList(const QStringList& codes, const QStringList& marks) {
    QString list;
    for (int i = 0; i < codes.size(); ++i)
        if (marks.value(i) != QLatin1String("Yes"))
            list += codes[i] + u',';
    return list;
}

QString PayDateText(const QString& year, const QString& month, const QString& knroType3, const QString& dtPay) {
    int y = WholeNumber(year);
    int m = WholeNumber(month);
    // Steps back one month, wrapping the year: month 1 becomes 12 of the year before, any other
    // month m becomes m - 1. The year is padded to four digits and the month to two; dtPay is
    // appended as given.
    if (knroType3 == QLatin1String("1")) {
        if (m == 1) {
            m = 12;
            --y;
        } else {
            --m;
        }
    }
    return QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')) + u'-' + TwoDigits(m) + u'-' + dtPay;
}

QString LedgerPayDayCell(const QString& year, const QString& month, const QString& dtPay) {
    int y = WholeNumber(year);
    int m = WholeNumber(month);
    // Steps forward one month, wrapping December to January of the next year. Numbers are written
    // unpadded, so month "03" gives "4월".
    if (m == 12) {
        m = 1;
        ++y;
    } else {
        ++m;
    }
    return QStringLiteral("급여지급일:") + QString::number(y) + QStringLiteral("년") + QString::number(m) +
           QStringLiteral("월") + dtPay + QStringLiteral("일");
}

QString LedgerParameters(const QString& comp, const QString& year, const QString& month, const QString& kind,
                         const QString& payType, const QString& payDate, const QString& exclusions) {
    return QStringList{comp, year, month, kind, payType, payDate, exclusions}.join(kSep);
}

QString PaySlipParameters(const QString& comp, const QString& year, const QString& month, const QString& kind,
                          const QString& payDate, const QString& exclusions) {
    // Here kind appears twice and a trailing ";" closes the text.
    return QStringList{comp, year, month, kind, kind, payDate, exclusions}.join(kSep) + kSep;
}

QString PaySlipReportFile(const QString& layout) {
    if (layout == QStringLiteral("급여명세표2인"))
        return QStringLiteral("RptKBList2.rpt");
    if (layout == QStringLiteral("급여명세표1인"))
        return QStringLiteral("RptKBList1.rpt");
    return QString();
}

QString TransferParameters(const QString& comp, const QString& year, const QString& month, const QString& kind,
                           const QString& dtPay) {
    // The month is used as typed, with no padding.
    return QStringList{comp, year, month, kind, kind, year + u'-' + month + u'-' + dtPay}.join(kSep);
}

QString LeaveLedgerParameters(const QString& comp, const QString& year, int reckoningIndex) {
    // The year runs straight into "01-01", and "12-31;" carries the last separator. reckoningIndex
    // 0 gives mode 1 and 1 gives mode 2.
    return comp + kSep + year + QStringLiteral("01-01") + kSep + year + QStringLiteral("12-31;") +
           QString::number(reckoningIndex + 1);
}

// Only the first seven slots, kong01..kong07, are summed.
double ShownDeductions(const std::array<double, 16>& kong) { return Sum(kong, 7); }

LeaveEntitlement AnnualLeaveEntitlement(double years) {
    LeaveEntitlement e;
    if (years < 1)
        return e;
    e.base = 15;
    // Extra days are whole pairs of years past the first, truncated. E.g. 5.5 years gives
    // trunc(4.5 / 2) = 2, so 17 days; 21 years gives 10, so 25; 30 years gives 14 but the total is
    // capped at 25. Below one year all three fields stay 0.
    e.added = int(std::trunc((years - 1) / 2));
    e.total = qMin(25, e.base + e.added);
    return e;
}

QString WholeOrEmpty(double value) { return FormatFloat(QStringLiteral("###"), value); }

} // namespace nemosa
