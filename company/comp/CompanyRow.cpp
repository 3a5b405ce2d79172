/*
 * Builds the session company's row query, keeps it in the session's SqlText, then reads that row
 * into the company slot.
 */
#include "company/comp/CompanyRow.h"

#include "common/Session.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

namespace nemosa {

void ReadCompanyRow(DataSource* ds) {
    Session().SqlText = CompanyRowSql(Session().CurrentCompCode);
    GlobalTable().TableRead(Session().SqlText, QStringLiteral("hx_comp"), ds, slot::Company);
}

} // namespace nemosa
