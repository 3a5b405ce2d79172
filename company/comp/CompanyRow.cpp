#include "company/comp/CompanyRow.h"

#include "common/Session.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"

namespace nemosa {

QString CompanyRowSql() {
    return QStringLiteral("select * from hx_comp   where comp_cd = ") + SqlQuote(Session().CurrentCompCode);
}

void ReadCompanyRow(DataSource* ds) {
    Session().SqlText = CompanyRowSql();
    GlobalTable().TableRead(Session().SqlText, QStringLiteral("hx_comp"), ds, kCompanySlot);
}

} // namespace nemosa
