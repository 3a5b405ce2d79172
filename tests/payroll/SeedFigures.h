#pragma once

#include "data/schema/StatutorySeed.h"
#include "payroll/statutory/DatedFigures.h"

// The figures a fresh database is seeded with, as the engine reads them.
inline nemosa::statutory::StatutoryFigures Shipped(const char* month) {
    QList<nemosa::statutory::DatedFigure> rows;
    for (const auto& s : nemosa::schema::StatutorySeedRows())
        rows.append({s.name, s.month, s.value, s.source, s.verified});
    return nemosa::statutory::FiguresInForce(rows, QLatin1String(month));
}
