#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace nemosa::pay {

/// Percentages and switches of the automatic insurance mode.
struct PayRates {
    double pensionRate = 4.5;        ///< % of the pension base
    double healthRate = 2.9;         ///< % of the insurance base
    double careRatioOfHealth = 6.55; ///< % of the health premium
    double employmentRate = 0.9;     ///< % of the employment-insurance base
    double pensionBaseFloor = 0;     ///< 0: none
    double pensionBaseCeiling = 0;   ///< 0: none
    /// false: the pay window's own rounding (no cut of the base, TruncTo10 for salaried and Round for
    /// hourly earners); true: the insurers' rounding (base cut to 1,000 won, every share cut to 10 won).
    bool officialRounding = false;
};

/// The pay window's own figures for a pay month: 4.5 / 2.9 / 6.55 %, employment insurance 0.8 % in
/// the months 01 to 06 of 2022 and 0.9 % otherwise.
PayRates DefaultRates(const QString& ye, const QString& mon);

/// Reads the "rates" object of `calc pay` (keys as in PayRates, snake case); keys that are missing
/// keep the defaults of `base`. Throws InputError for a value that is no number or switch.
PayRates RatesFromMap(const QVariantMap& map, const PayRates& base);

/// `part` % of `base`, computed as base × (part × 10,000) / 1,000,000 so that a percentage given with
/// up to four decimals is an exact fraction (4.5 % of 2,000,000 is exactly 90,000).
double PercentOf(double base, double percent);

/// A percentage as a slip prints it: "4.5%", "0.9%", "6.55%".
QString PercentText(double percent);

} // namespace nemosa::pay
