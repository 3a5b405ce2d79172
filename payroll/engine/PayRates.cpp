/*
 * Supplies the automatic insurance percentages: defaults per pay month, overrides read from a map
 * whose keys match in any case, and exact percentage arithmetic and slip text over them.
 */
#include "payroll/engine/PayRates.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"

#include <QVariant>

namespace nemosa::pay {

PayRates DefaultRates(const QString& ye, const QString& mon) {
    PayRates rates;
    // mon is read as an integer, so "03" and "3" both match. An unparseable mon gives 0 and keeps
    // the ordinary default.
    const int month = mon.trimmed().toInt();
    if (ye.trimmed() == QStringLiteral("2022") && month >= 1 && month <= 6)
        rates.employmentRate = 0.8;
    return rates;
}

namespace {

double RateNumber(const QVariant& v, const QString& key) {
    // Numeric variants are taken as they are; any other value is parsed as text and must read as a
    // number.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    bool ok = false;
    const double x = ParseNumberText(v.toString(), &ok);
    if (!ok)
        throw InputError(QStringLiteral("rates.%1 '%2'은(는) 올바른 숫자가 아닙니다.").arg(key, v.toString()));
    return x;
}

// Returns the first case-insensitive match in the map's key order, or an invalid variant when
// there is none.
QVariant Find(const QVariantMap& map, const QString& key) {
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

} // namespace

PayRates RatesFromMap(const QVariantMap& map, const PayRates& base) {
    PayRates r = base;
    // A pointer-to-member table: each present, non-null key overwrites one field, while missing or
    // null keys keep base's value.
    const struct {
        const char* key;
        double PayRates::*field;
    } numbers[] = {{"pension_rate", &PayRates::pensionRate},
                   {"health_rate", &PayRates::healthRate},
                   {"care_ratio_of_health", &PayRates::careRatioOfHealth},
                   {"employment_rate", &PayRates::employmentRate},
                   {"pension_base_floor", &PayRates::pensionBaseFloor},
                   {"pension_base_ceiling", &PayRates::pensionBaseCeiling}};
    for (const auto& n : numbers) {
        const QString key = QLatin1String(n.key);
        const QVariant v = Find(map, key);
        if (v.isValid() && !v.isNull())
            r.*(n.field) = RateNumber(v, key);
    }
    const QVariant official = Find(map, QStringLiteral("official_rounding"));
    if (official.isValid() && !official.isNull()) {
        // Only a real bool is accepted; the text "true" is rejected.
        if (official.typeId() != QMetaType::Bool)
            throw InputError(QStringLiteral("rates.official_rounding은(는) true 또는 false여야 합니다."));
        r.officialRounding = official.toBool();
    }
    return r;
}

double PercentOf(double base, double percent) {
    // The percentage becomes whole ten-thousandths, rounded half away from zero. So 6.55 is 65,500
    // parts, and a base of 100,000 gives 100,000 × 65,500 / 1,000,000 = 6,550.
    const double parts = RoundHalfAway(percent * 10000.0);
    return base * parts / 1000000.0;
}

QString PercentText(double percent) {
    // Rounded to four decimals first, so floating-point noise never reaches the printed text.
    return ShortestDecimalText(RoundHalfAway(percent, 4)) + QLatin1Char('%');
}

} // namespace nemosa::pay
