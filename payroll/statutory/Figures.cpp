/*
 * Holds the catalogue of known statutory figures with their units and validates a value's text
 * against its unit. FiguresFromValues turns a month's name-to-text map into StatutoryFigures. It
 * skips unknown names and throws InputError for the first invalid known one. Percent units are
 * stored divided by 100, won units floored to integers, and the ratio as parsed. Each trimmed text
 * is also kept in `texts`.
 */
#include "payroll/statutory/Statutory.h"

#include "common/Errors.h"

namespace nemosa::statutory {

namespace {

// Units are compared by value; CheckFigureValue branches on them.
const QString kPercent = QStringLiteral("%");
const QString kWon = QStringLiteral("원");
const QString kRatio = QStringLiteral("비율");

const FigureInfo* Find(const QString& name) {
    for (const auto& f : KnownFigures())
        if (f.name == name)
            return &f;
    return nullptr;
}

} // namespace

const QList<FigureInfo>& KnownFigures() {
    static const QList<FigureInfo> figures = {
        {figure::PensionRate, QStringLiteral("국민연금 요율(근로자)"), kPercent},
        {figure::PensionFloor, QStringLiteral("국민연금 기준소득월액 하한"), kWon},
        {figure::PensionCeiling, QStringLiteral("국민연금 기준소득월액 상한"), kWon},
        {figure::HealthRate, QStringLiteral("건강보험 요율(근로자)"), kPercent},
        {figure::HealthPremiumMin, QStringLiteral("건강보험료 하한(전체)"), kWon},
        {figure::HealthPremiumMax, QStringLiteral("건강보험료 상한(전체)"), kWon},
        {figure::CareRatio, QStringLiteral("장기요양보험료(건강보험료 대비)"), kRatio},
        {figure::EmploymentRate, QStringLiteral("고용보험 요율(근로자)"), kPercent},
        {figure::MinimumWage, QStringLiteral("최저임금(시급)"), kWon},
        {figure::ChildOne, QStringLiteral("간이세액 자녀공제 1명"), kWon},
        {figure::ChildTwo, QStringLiteral("간이세액 자녀공제 2명"), kWon},
        {figure::ChildMore, QStringLiteral("간이세액 자녀공제 3명부터 1명당"), kWon},
    };
    return figures;
}

QString CheckFigureValue(const QString& name, const QString& value) {
    const FigureInfo* info = Find(name);
    if (!info)
        return QStringLiteral("알 수 없는 항목입니다: ") + name;
    const QString text = value.trimmed();
    // Only the ratio may be written as a quotient such as "0.9448/7.19".
    if (info->unit != kRatio && text.contains(QLatin1Char('/')))
        return QStringLiteral("숫자만 입력할 수 있습니다: ") + value;
    const auto number = Fraction::Parse(text);
    // Rejects anything Fraction::Parse refuses (e.g. more than nine decimals) and any negative
    // value.
    if (!number || *number < Fraction(0))
        return QStringLiteral("0 이상의 숫자를 입력하십시오: ") + value;
    // Checked after reduction, so "6590000.0" (65900000/10 → 6590000/1) passes and "1.5" fails.
    if (info->unit == kWon && number->denominator() != 1)
        return QStringLiteral("원 단위 정수를 입력하십시오: ") + value;
    // Bounds are inclusive: a rate of exactly 100 or a ratio of exactly 1 is accepted.
    if (info->unit == kPercent && Fraction(100) < *number)
        return QStringLiteral("요율은 100% 이하입니다: ") + value;
    if (info->unit == kRatio && Fraction(1) < *number)
        return QStringLiteral("비율은 1 이하입니다: ") + value;
    return QString();
}

StatutoryFigures FiguresFromValues(const QString& month, const QHash<QString, QString>& values) {
    StatutoryFigures f;
    f.month = month;
    // QHash order is arbitrary, so with several invalid values, which one is reported is not
    // fixed.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!Find(it.key()))
            continue;
        if (const QString error = CheckFigureValue(it.key(), it.value()); !error.isEmpty())
            throw InputError(error);
        // Parse cannot fail here, because CheckFigureValue has just accepted the same trimmed
        // text.
        const Fraction v = *Fraction::Parse(it.value().trimmed());
        const QString& n = it.key();
        f.texts.insert(n, it.value().trimmed());
        // E.g. "4.75" → 475/100 → 19/4, then /100 → 19/400.
        const Fraction percent = v / Fraction(100);
        if (n == figure::PensionRate)
            f.pensionRate = percent;
        else if (n == figure::PensionFloor)
            f.pensionFloor = v.floor();
        else if (n == figure::PensionCeiling)
            f.pensionCeiling = v.floor();
        else if (n == figure::HealthRate)
            f.healthRate = percent;
        else if (n == figure::HealthPremiumMin)
            f.healthPremiumMin = v.floor();
        else if (n == figure::HealthPremiumMax)
            f.healthPremiumMax = v.floor();
        else if (n == figure::CareRatio)
            f.careRatio = v;
        else if (n == figure::EmploymentRate)
            f.employmentRate = percent;
        else if (n == figure::MinimumWage)
            f.minimumWage = v.floor();
        else if (n == figure::ChildOne)
            f.childOne = v.floor();
        else if (n == figure::ChildTwo)
            f.childTwo = v.floor();
        else if (n == figure::ChildMore)
            f.childMore = v.floor();
    }
    return f;
}

} // namespace nemosa::statutory
