#pragma once

#include <QString>

#include <array>

// The daily attendance calculation: one day's clock times in, the hour figures payroll reads out.
namespace nemosa {

/// One day of hx_kntae as the calculation sees it.
struct KntaeDay {
    QString dt;       ///< "yyyy-mm-dd"
    QString dt_week;  ///< "월" … "토", "일"
    QString div_knro; ///< day type
    QString kn_begin, kn_end, kn_hyu;
    QString sp_begin, sp_end;
    QString div_kong; ///< absence kind, empty for none
    double kongs_time = 0;
    double tot_time = 0;
    double sil_time = 0;
    std::array<double, 7> ki_time{}; ///< ki_time1 … ki_time7 at [0] … [6]

    double& ki(int n) { return ki_time[static_cast<size_t>(n - 1)]; }
    double ki(int n) const { return ki_time[static_cast<size_t>(n - 1)]; }
};

/// The employee's figures the calculation reads (hx_emp).
struct KntaeEmp {
    double hal_rate1 = 0; ///< overtime
    double hal_rate2 = 0; ///< holiday work
    double hal_rate3 = 0; ///< special work
    double hal_rate4 = 0; ///< night work
    QString isyahyu;      ///< "무급": the break is unpaid within night hours too
};

/// The company's figures the calculation reads (hx_comp).
struct KntaeComp {
    QString is40;  ///< "40시간" turns the calculation on
    QString is41;  ///< Saturday regime
    QString is411; ///< paid hours of a Saturday under the paid regimes
    QString is44;  ///< company overtime rate
};

/// The hours from a to b, past midnight when the hour of a is not below the hour of b; 0 when a
/// text is shorter than 5 characters.
double KntaeSpan(const QString& a, const QString& b);

/// True for a time of day written "hh:mm" (hour up to 23, minute up to 59).
bool IsTimeOfDay(const QString& t);

/// Night hours (22:00–06:00) of a shift from b to e.
double calc_ya(const QString& b, const QString& e);

/// Throws InputError naming the day and the column when a time cell holds something other than
/// empty or a time of day "hh:mm".
void CheckDayTimes(const KntaeDay& day);

/// The daily calculation. Leaves the day alone unless the company's is40 is "40시간". Throws
/// InputError for a time cell that is no time of day (nothing of the day is changed then).
void CalcDay(KntaeDay& day, const KntaeEmp& emp, const KntaeComp& comp);

/// A rate or hour figure kept as text: its number, 0 when empty or not a number.
double TextNumber(const QString& text);

/// The nine day types the entry grid offers, in its order.
const QStringList& KntaeDayTypes();
/// The absence kinds the entry grid offers ("정상" included, which is stored as empty).
const QStringList& KntaeAbsenceKinds();

} // namespace nemosa
