#pragma once

#include <QString>

#include <array>

// Reading helpers of the report data functions: queries go through the data road into the slots
// of AdoSets; a failed read or a missing company ends the report with an InputError.
namespace nemosa {
class DataSet;
}

namespace nemosa::report {

/// Opens the query into the slot and returns its rows; throws InputError when the read failed.
const DataSet& OpenRows(const QString& sql, int slot);

/// A field of a row by name: its text ("" when the field is missing) or its number (0).
QString TextOf(const DataSet& ds, int row, const QString& field);
double NumberOf(const DataSet& ds, int row, const QString& field);

struct CompanyInfo {
    QString code;
    QString name;
    QString dtPay;
};
/// The company row; throws InputError "회사 자료가 없습니다: CODE" when there is none.
CompanyInfo ReadCompany(const QString& comp);

/// The names of the pay slots of the company, with the fixed meanings as fallbacks.
struct PayItemNames {
    std::array<QString, 16> kb;
    std::array<QString, 16> kong;
};
PayItemNames ReadPayItemNames(const QString& comp);

/// The allowance slots in the order the pay windows list them: 1, 8, 2, 3, 4, 6, 7, 5, 9..16.
const std::array<int, 16>& AllowanceOrder();
/// "kb01", "kong16", ...
QString SlotName(const char* prefix, int n);

/// "#,##0" for amounts; "#,##0.##" for hours and days.
QString Won(double value);
QString Hours(double value);
/// "yyyy-mm-dd" from a resident number ("900101-1…"), empty when it cannot be read.
QString BirthDateOf(const QString& jumin);

} // namespace nemosa::report
