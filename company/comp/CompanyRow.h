#pragma once

#include <QString>

namespace nemosa {

class DataSource;

/// Opens the company row into its slot (through TableRead, binding ds when given).
void ReadCompanyRow(DataSource* ds);

} // namespace nemosa
