#pragma once

#include "documents/empout/DocCells.h"

#include <QString>
#include <QVariantMap>

#include <array>

// The individual pay-structure statement ("개인급여체계"), computed from the employee's rows.
namespace nemosa {

/// The three statements, one per pay kind.
enum class PayStructKind { Monthly,
                           Hourly,
                           Annual };

struct PayStructInput {
    QString payKindText;                  ///< the pay kind chosen in the list window, printed at (2, 1)
    QVariantMap emp;                      ///< hx_emp row
    QVariantMap emppay;                   ///< hx_emppay row (empty when the employee has none)
    QVariantMap payitem;                  ///< hx_payitem row of the company (empty when none)
    std::array<double, 5> specialHours{}; ///< contracted special work of 월..금 (hours)
};

/// The weekdays of the special-work row, in column order (17..21).
inline constexpr std::array<const char16_t*, 5> kSpecialWorkDays = {u"월", u"화", u"수", u"목", u"금"};

/// The pay slots in the order of the statement's amount rows 32..47.
QStringList PayStructSlotOrder();

/// Every cell the statement writes, in writing order (an empty text empties a template cell).
/// Throws InputError for a malformed schedule time.
DocCells PayStructCells(PayStructKind kind, const PayStructInput& in);

} // namespace nemosa
