#pragma once

#include "employees/WageFormula.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <string_view>

// The working values of one wage-structure run: the rates and settings read from the rows and
// the hour buckets with their formula texts. Nothing outlives the run.
namespace nemosa::wage {

/// The weekly rest-day regime of the company (`Is41`).
enum class RestRegime {
    UnpaidRestDay, ///< "무급휴무": Saturday an unpaid day off
    PaidRestDay,   ///< "유급휴무": Saturday a paid day off
    UnpaidHoliday, ///< "무급휴일": Saturday a holiday, unpaid
    PaidHoliday,   ///< "유급휴일": Saturday a holiday, paid
    None,          ///< any other text: no hours are computed
};

RestRegime RestRegimeOf(const QString& is41);
inline bool IsHolidayRegime(RestRegime r) {
    return r == RestRegime::UnpaidHoliday || r == RestRegime::PaidHoliday;
}

/// Converted hours of one kind and the formula text that explains them.
struct HourBucket {
    double hours = 0.0;
    QString text;
    /// Stores the hours and the formula text (FormulaText of the pattern, its arguments and the tail).
    void set(double h, std::string_view pattern, std::initializer_list<FormulaArg> args = {},
             std::string_view tail = {}) {
        hours = h;
        text = FormulaText(pattern, args, tail);
    }
};

/// The input rows of one run. Column names are found in any case (WageInputs).
struct WageRowsIn {
    QVariantMap emp;                    ///< hx_emp
    QVariantMap comp;                   ///< hx_comp
    std::optional<QVariantMap> payitem; ///< hx_payitem; none for a company without a pay-item row
    QVariantMap emppay;                 ///< the current hx_emppay row
};

struct WageWork {
    RestRegime regime = RestRegime::None;
    double overtimeRate = 1.5; ///< company overtime rate (Is44)
    QString overtimeRateText = QStringLiteral("1.5");
    double paidRestHours = 1.0; ///< paid hours of a paid day off (is411)
    QString paidRestText = QStringLiteral("1");
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0; ///< overtime, holiday, special, night, holiday beyond 8
    QString t1, t2, t3, t4, t5;                    ///< the same rates as texts, for the formulas
    double m = 0;                                  ///< mon_hyu_ilsu
    double ya = 0;                                 ///< knro_ya, night hours per working day
    bool worksRestDays = false;                    ///< ishyu = "YES"

    HourBucket day[3];  ///< day_time, day_time2, day_time3
    HourBucket ju[3];   ///< ju_time, ju_time2, ju_time3
    HourBucket yeon[6]; ///< yeon_time1..yeon_time6
    HourBucket hol[3];  ///< yeon_time7, yeon_time72, yeon_time73
    HourBucket special; ///< yeon_time74
    HourBucket night;   ///< yeon_time8
};

class WageInputs;

/// Resets every bucket and reads the company's rates and the employee's premium rates.
/// Throws InputError for a premium rate that is empty or no number, or an `Is44` that starts with a
/// digit but is no number.
WageWork EmpPost_Init(const WageInputs& in);

/// The schedule rows of hx_emp, named by the prefix of their columns.
enum class Schedule {
    Td1, ///< weekday of day work
    Ts1, ///< Saturday of day work
    Tu1, ///< holiday of day work
    Td2a,
    Td2b,
    Td3a,
    Td3b,
    Td3c,
};

/// Net hours of a schedule row: begin, end and break of its columns ("td1_begin", "td1_end", "td1_hyu").
double ScheduleHours(const WageInputs& in, Schedule row);

/// Sets every bucket whose hours came out below zero to 0 with an empty formula text.
void DropNegativeBuckets(WageWork& w);

/// The figures of a finished run: the hour buckets and the amounts, before they go into a row.
struct WageFigures {
    WageWork work;
    double kb[8] = {}; ///< kb01..kb08
    double sikb1 = 0, sikb2 = 0, totTime = 0, totTimeJ = 0;
    std::optional<double> monkb; ///< written only when the run computes it (annual pay)

    /// `base` (an hx_emppay row with lower-case names) with the written columns put in. `allFigures`,
    /// when given, is set false when a number of the result row is no figure (IsFigure).
    QVariantMap row(const QVariantMap& base, bool* allFigures = nullptr) const;
};

/// The amounts step shared by the three work types: totals, hourly wages, kb01..kb08, balancing.
WageFigures EmpPost_Amounts(WageWork&& w, const WageInputs& in, bool dayWork);

} // namespace nemosa::wage
