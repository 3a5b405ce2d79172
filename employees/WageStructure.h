#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace nemosa {

/// The outcome of one wage-structure run for one employee.
struct WageStructureResult {
    bool ok = true;         ///< false: `error` holds the text shown to the user and `row` is unchanged
    bool generated = false; ///< a generator ran (known work type and a "40시간" company)
    QString error;
    QVariantMap row; ///< the hx_emppay row after the run
};

/// Generates the wage structure of one employee: `emp` (hx_emp), `comp` (hx_comp), `payitem`
/// (hx_payitem, none when the company has no pay-item row) and the employee's current `emppay`
/// (hx_emppay). Runs the generator of the work type (`knro_type` "상근제", "2교대제", "3교대제") when the
/// company's `Is40` is "40시간"; otherwise the row comes back unchanged with `generated` false.
/// Bad input (a premium rate that is no number, a malformed time text, ...) gives ok = false and the
/// row unchanged: the run computes into a copy and hands it back only when it is complete.
WageStructureResult GenerateWageStructure(const QVariantMap& emp, const QVariantMap& comp,
                                          const std::optional<QVariantMap>& payitem,
                                          const QVariantMap& emppay);

} // namespace nemosa
