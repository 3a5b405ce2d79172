#pragma once

#include <QString>

#include <optional>

namespace nemosa::shell {

/// Every read and write of the shell's windows (login, sign-up, member details, main window) goes
/// through these functions, over the slots of GlobalTable and the request functions. Values from the
/// user are always written as SQL string literals.

struct MemberRow {
    QString id, name, pwd, compCd;
    int grt = 0;
};

struct CompanyRow {
    QString compCd, compNm, tel, desc1;
};

/// OpenBaseF: slot 33 hx_labor, slot 30 hx_comp, slot 32 hx_member.
void OpenBaseF();

/// labor_nm of the office whose labor_cd is the code (slot 33).
std::optional<QString> FindLaborName(const QString& laborCode);
/// The member whose id is the (lower-cased) id (slot 32).
std::optional<MemberRow> FindMember(const QString& id);
/// The company row of the code (slot 30).
std::optional<CompanyRow> FindCompany(const QString& compCd);

/// Inserts the login record into cm_login.
void InsertLoginRecord(const QString& id, const QString& name, const QString& tm, const QString& compNm);
/// Replaces a member's stored password by its hash (the first login after an old clear-text row).
void StorePasswordHash(const QString& id, const QString& hash);

/// Slot 30 := the current company, slot 45 := its pay items; returns the company row when found.
std::optional<CompanyRow> OpenCurrentCompany(const QString& compCd);

} // namespace nemosa::shell

namespace nemosa::shell {

// Sign-up and member details.

/// The next company code: the largest code beginning with "1" plus one, "1" + three digits (1001, 1002, …).
QString NextCompanyCode();
bool MemberIdExists(const QString& id);
bool CompanyCodeExists(const QString& compCd);
/// True when a company with this name and representative exists.
bool CompanyExists(const QString& compNm, const QString& dae);
/// Inserts the company row of a sign-up (is411 "1", is41 "무급휴무"). False when the statement failed.
bool InsertCompany(const QString& compCd, const QString& laborCd, const QString& compNm, const QString& dae,
                   const QString& addr);
/// Inserts the member (the password already hashed). False when the statement failed.
bool InsertMember(const QString& id, const QString& name, const QString& pwdHash, const QString& compCd);
/// Slot 32 := all members; slot 30 := all companies.
void ReopenMembers();
void ReopenCompanies();

/// The member row shown by the member-details window (slot 32).
std::optional<MemberRow> OpenMemberDetails(const QString& id);
/// Updates name and, when pwdHash is not empty, the password of the member id of the company.
void UpdateMemberDetails(const QString& id, const QString& compCd, const QString& name, const QString& pwdHash);

} // namespace nemosa::shell
