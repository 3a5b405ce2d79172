#pragma once

#include <QList>
#include <QString>

namespace nemosa::schema {

/// One seeded row of hx_statutory.
struct StatutorySeedRow {
    QString name;  ///< figure name ("pension_rate", ...)
    QString month; ///< first month in force, "YYYY-MM"
    QString value; ///< exact value text
    QString source;
    bool verified = true;
};

/// The figures shipped with the program, seeded into hx_statutory by migration 3.
const QList<StatutorySeedRow>& StatutorySeedRows();

} // namespace nemosa::schema
