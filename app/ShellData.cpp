#include "app/ShellData.h"

// Interim bodies until the data road lands: no database, nothing found.
namespace nemosa::shell {

void OpenBaseF() {}
std::optional<QString> FindLaborName(const QString&) { return std::nullopt; }
std::optional<MemberRow> FindMember(const QString&) { return std::nullopt; }
std::optional<CompanyRow> FindCompany(const QString&) { return std::nullopt; }
void InsertLoginRecord(const QString&, const QString&, const QString&, const QString&) {}
void StorePasswordHash(const QString&, const QString&) {}
std::optional<CompanyRow> OpenCurrentCompany(const QString&) { return std::nullopt; }
QString NextCompanyCode() { return QStringLiteral("1001"); }
bool MemberIdExists(const QString&) { return false; }
bool CompanyCodeExists(const QString&) { return false; }
bool CompanyExists(const QString&, const QString&) { return false; }
bool InsertCompany(const QString&, const QString&, const QString&, const QString&, const QString&) { return false; }
bool InsertMember(const QString&, const QString&, const QString&, const QString&) { return false; }
void ReopenMembers() {}
void ReopenCompanies() {}
std::optional<MemberRow> OpenMemberDetails(const QString&) { return std::nullopt; }
void UpdateMemberDetails(const QString&, const QString&, const QString&, const QString&) {}

} // namespace nemosa::shell
