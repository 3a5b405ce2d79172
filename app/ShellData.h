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

/// The next company code: "1" + (the largest number after the leading "1" of the stored codes + 1),
/// at least three digits (1001, 1002, …, 1999, 11000, 11001); codes are compared as numbers.
QString NextCompanyCode();
bool MemberIdExists(const QString& id);
bool CompanyCodeExists(const QString& compCd);
/// True when a company with this name and representative exists.
bool CompanyExists(const QString& compNm, const QString& dae);
/// The company row and its first member (member.pwd already hashed) in one transaction: both are
/// stored or neither. An empty text when stored, else the database's message.
QString SignUp(const CompanyRow& company, const QString& laborCd, const QString& dae, const QString& addr,
               const MemberRow& member);
/// Slot 32 := all members; slot 30 := all companies.
void ReopenMembers();
void ReopenCompanies();

/// The member row shown by the member-details window (slot 32).
std::optional<MemberRow> OpenMemberDetails(const QString& id);
/// Updates name and, when pwdHash is not empty, the password of the member id of the company.
void UpdateMemberDetails(const QString& id, const QString& compCd, const QString& name, const QString& pwdHash);

} // namespace nemosa::shell
