/*
 * Reads report inputs from the database through numbered data slots. OpenRows runs a query into a
 * slot and returns its rows. TextOf and NumberOf read one field by name, and ReadCompany and
 * ReadPayItemNames are built on them; both throw InputError when a read fails. Won, Hours and
 * BirthDateOf turn raw values into display text.
 */
#include "report/ReportReader.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "data/SlotNumbers.h"
#include "data/DataSet.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "documents/payreports/PayLedgerRows.h"

namespace nemosa::report {

const DataSet& OpenRows(const QString& sql, int slot) {
    // A result other than 1 from RequestOpen, or an empty slot afterwards, counts as a failed
    // read. The returned reference is the set held in that slot.
    if (RequestOpen(sql, slot, false) != 1 || !AdoSets().at(slot))
        throw InputError(QStringLiteral("데이터베이스에서 자료를 읽지 못했습니다."));
    return *AdoSets().at(slot);
}

QString TextOf(const DataSet& ds, int row, const QString& field) {
    const int f = ds.FindField(field);
    // A missing field yields empty text rather than an error; text that is found is trimmed.
    return f < 0 ? QString() : ds.TextAt(row, f).trimmed();
}

double NumberOf(const DataSet& ds, int row, const QString& field) {
    const int f = ds.FindField(field);
    // A missing field yields 0, and so does a value that does not convert to a number.
    return f < 0 ? 0.0 : ds.ValueAt(row, f).toDouble();
}

CompanyInfo ReadCompany(const QString& comp) {
    const DataSet& ds = OpenRows(CompanyRowsSql(QStringLiteral("hx_comp"), comp), slot::Company);
    if (ds.RecordCount() == 0)
        throw InputError(QStringLiteral("회사 자료가 없습니다: ") + comp);
    return {comp, TextOf(ds, 0, QStringLiteral("comp_nm")), TextOf(ds, 0, QStringLiteral("dt_pay"))};
}

QString SlotName(const char* prefix, int n) {
    // The number is padded to two digits, so ("kb", 3) gives "kb03".
    return QLatin1String(prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

PayItemNames ReadPayItemNames(const QString& comp) {
    PayItemNames names;
    const QStringList kb{QStringLiteral("기본급"), QStringLiteral("연장근로수당"), QStringLiteral("휴일근로수당"),
                         QStringLiteral("야간근로수당"), QString(), QString(),
                         QStringLiteral("특근수당"), QStringLiteral("주휴수당")};
    const QStringList kong{QStringLiteral("소득세"), QStringLiteral("지방소득세"), QStringLiteral("국민연금"),
                           QStringLiteral("건강보험"), QStringLiteral("장기요양보험"), QStringLiteral("고용보험")};
    const DataSet& ds = OpenRows(CompanyRowsSql(QStringLiteral("hx_payitem"), comp), slot::PayItem);
    // Each slot takes the company's own kbNN or kongNN name if there is one. Otherwise it takes
    // the built-in name at that index, or else a numbered generic name. The built-in kb list is
    // empty at slots 5 and 6 and the kong list ends at 6, so an unnamed kb slot 5 becomes "수당5"
    // and an unnamed kong slot 7 becomes "공제7". Without a pay-item row, every slot uses these
    // fallbacks.
    for (int n = 1; n <= 16; ++n) {
        QString a = ds.RecordCount() ? TextOf(ds, 0, SlotName("kb", n)) : QString();
        QString d = ds.RecordCount() ? TextOf(ds, 0, SlotName("kong", n)) : QString();
        names.kb[n - 1] = !a.isEmpty() ? a : (!kb.value(n - 1).isEmpty() ? kb.value(n - 1) : QStringLiteral("수당%1").arg(n));
        names.kong[n - 1] = !d.isEmpty() ? d : (!kong.value(n - 1).isEmpty() ? kong.value(n - 1) : QStringLiteral("공제%1").arg(n));
    }
    return names;
}

const std::array<int, 16>& AllowanceOrder() {
    static const std::array<int, 16> order{1, 8, 2, 3, 4, 6, 7, 5, 9, 10, 11, 12, 13, 14, 15, 16};
    return order;
}

QString Won(double value) { return FormatFloat(QStringLiteral("#,##0"), value); }

QString Hours(double value) { return FormatFloat(QStringLiteral("#,##0.##"), value); }

QString BirthDateOf(const QString& jumin) {
    const QString digits = QString(jumin).remove(QLatin1Char('-')).trimmed();
    // The six date digits and the digit after them are needed; shorter input gives empty text.
    if (digits.size() < 7)
        return QString();
    bool ok = false;
    digits.left(6).toInt(&ok);
    if (!ok)
        return QString();
    const QChar g = digits[6];
    // The seventh digit chooses the century, and any other character gives empty text. For
    // example, "900101-1234567" has digit 1 and gives "1990-01-01".
    const QString century = (g == u'1' || g == u'2' || g == u'5' || g == u'6')   ? QStringLiteral("19")
                            : (g == u'3' || g == u'4' || g == u'7' || g == u'8') ? QStringLiteral("20")
                            : (g == u'9' || g == u'0')                           ? QStringLiteral("18")
                                                                                 : QString();
    if (century.isEmpty())
        return QString();
    return century + digits.mid(0, 2) + u'-' + digits.mid(2, 2) + u'-' + digits.mid(4, 2);
}

} // namespace nemosa::report
