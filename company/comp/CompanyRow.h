#pragma once

#include <QString>

namespace nemosa {

class DataSource;

/// The slot of AdoSets that holds the current company's row.
inline constexpr int kCompanySlot = 30;

/// The select of the session's company row.
QString CompanyRowSql();

/// Opens the company row into its slot (through TableRead, binding ds when given).
void ReadCompanyRow(DataSource* ds);

} // namespace nemosa
