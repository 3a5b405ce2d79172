/*
 * Builds the fixed selects over the company tables. Each company code goes through SqlQuote, so it
 * gets the current backend's literal form, for example N'01' on SQL Server.
 */
#include "data/StandardQueries.h"

#include "data/SqlText.h"

namespace nemosa {

QString CompanyRowSql(const QString& compCode) {
    return QStringLiteral("select * from hx_comp   where comp_cd = ") + SqlQuote(compCode);
}

QString AllCompaniesSql() { return QStringLiteral("select * from hx_comp"); }

QString PayItemRowSql(const QString& compCode) {
    return QStringLiteral("select * from hx_payitem   where comp_cd = ") + SqlQuote(compCode);
}

QString EmpPayRowsSql(const QString& compCode) {
    return QStringLiteral("select * from hx_emppay   where comp_cd = ") + SqlQuote(compCode);
}

} // namespace nemosa
