/*
 * Holds the default pay-item and deduction names that a company's pay-item row starts with. It
 * also holds the file names of the two ordinary-wage reference documents.
 */
#include "company/compset/PayItemDefaults.h"

namespace nemosa {

const QList<QPair<QString, QString>>& DefaultPayItemNames() {
    // Built once on the first call. The order follows the settings rows (kb01, then kb08, then
    // kb02 to kb07 without kb05), so kb05 gets no default name.
    static const QList<QPair<QString, QString>> names{
        {QStringLiteral("kb01"), QStringLiteral("기본급")},
        {QStringLiteral("kb08"), QStringLiteral("주휴수당")},
        {QStringLiteral("kb02"), QStringLiteral("연장근로수당")},
        {QStringLiteral("kb03"), QStringLiteral("휴일근로수당")},
        {QStringLiteral("kb04"), QStringLiteral("야간근로수당")},
        {QStringLiteral("kb06"), QStringLiteral("상여금")},
        {QStringLiteral("kb07"), QStringLiteral("특근수당")},
        {QStringLiteral("kong01"), QStringLiteral("갑근세")},
        {QStringLiteral("kong02"), QStringLiteral("주민세")},
        {QStringLiteral("kong03"), QStringLiteral("국민연금")},
        {QStringLiteral("kong04"), QStringLiteral("건강보험")},
        {QStringLiteral("kong05"), QStringLiteral("장기요양보험")},
        {QStringLiteral("kong06"), QStringLiteral("고용보험")},
    };
    return names;
}

QString OrdinaryWageDocument() { return QStringLiteral("통상임금의 정의.html"); }

QString OrdinaryWageTextDocument() { return QStringLiteral("통상임금의 정의.txt"); }

} // namespace nemosa
