#pragma once

#include <QString>

// The selects that many windows and batches open, each written once. The company code is quoted here.
namespace nemosa {

/// "select * from hx_comp   where comp_cd = '…'": the company row.
QString CompanyRowSql(const QString& compCode);
/// "select * from hx_comp": every company.
QString AllCompaniesSql();
/// "select * from hx_payitem   where comp_cd = '…'": the company's pay-item row.
QString PayItemRowSql(const QString& compCode);
/// "select * from hx_emppay   where comp_cd = '…'": the wage structures of the company.
QString EmpPayRowsSql(const QString& compCode);

} // namespace nemosa
