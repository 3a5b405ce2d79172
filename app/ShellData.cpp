/*
 * Implements the shell's data access over GlobalTable slots: OpenBaseF loads labor offices,
 * companies and members, and the Find functions locate one row there and copy it into a MemberRow
 * or CompanyRow. OpenCurrentCompany and OpenMemberDetails replace a slot's contents with one row,
 * so later lookups see only that row until ReopenCompanies or ReopenMembers reloads it. Writes go
 * through RequestExec, and sign-up through one BatchTransaction.
 */
#include "app/ShellData.h"

#include "common/NumberText.h"
#include "data/DataSetSlots.h"
#include "data/BatchTransaction.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

namespace nemosa::shell {

namespace {


QString Q(const QString& value) {
    return SqlQuote(value);
}

// Moves slot's dataset to the row whose field equals value (exact); nullptr when none.
DataSet* Find(int slot, const QString& field, const QString& value) {
    // Returns the slot's own dataset, moved to the found row, not a copy; the next query into the
    // slot moves or replaces it.
    DataSet& ds = AdoSets()[slot];
    if (!ds.Active() || ds.FindField(field) < 0)
        return nullptr;
    return ds.Locate(field, value) ? &ds : nullptr;
}

QString TextOf(DataSet& ds, const QString& field) {
    // A missing field reads as empty text, so a query that lacks a column still yields a row.
    return ds.FindField(field) < 0 ? QString() : ds.Text(field);
}

MemberRow MemberOf(DataSet& ds) {
    MemberRow m;
    m.id = TextOf(ds, QStringLiteral("id"));
    m.name = TextOf(ds, QStringLiteral("name"));
    m.pwd = TextOf(ds, QStringLiteral("pwd"));
    m.compCd = TextOf(ds, QStringLiteral("comp_cd"));
    // grt reads as 0 when the query has no such column.
    m.grt = ds.FindField(QStringLiteral("grt")) < 0 ? 0 : int(ds.Integer(QStringLiteral("grt")));
    return m;
}

CompanyRow CompanyOf(DataSet& ds) {
    return {TextOf(ds, QStringLiteral("comp_cd")), TextOf(ds, QStringLiteral("comp_nm")),
            TextOf(ds, QStringLiteral("tel")), TextOf(ds, QStringLiteral("desc1"))};
}

} // namespace

void OpenBaseF() {
    GlobalTable().IsOpen_Data(slot::LaborOffice, QStringLiteral("select * from hx_labor"));
    GlobalTable().IsOpen_Data(slot::Company, AllCompaniesSql());
    GlobalTable().IsOpen_Data(slot::Member, QStringLiteral("select * from hx_member"));
}

// Each Find returns nullopt when the slot is unopened, lacks the key field or has no matching row.
std::optional<QString> FindLaborName(const QString& laborCode) {
    if (DataSet* ds = Find(slot::LaborOffice, QStringLiteral("labor_cd"), laborCode))
        return TextOf(*ds, QStringLiteral("labor_nm"));
    return std::nullopt;
}

std::optional<MemberRow> FindMember(const QString& id) {
    if (DataSet* ds = Find(slot::Member, QStringLiteral("id"), id))
        return MemberOf(*ds);
    return std::nullopt;
}

std::optional<CompanyRow> FindCompany(const QString& compCd) {
    if (DataSet* ds = Find(slot::Company, QStringLiteral("comp_cd"), compCd))
        return CompanyOf(*ds);
    return std::nullopt;
}

void InsertLoginRecord(const QString& id, const QString& name, const QString& tm, const QString& compNm) {
    RequestExec(QStringLiteral("insert into cm_login (id, name, tm, comp_nm) values (") + Q(id) + QStringLiteral(", ") +
                Q(name) + QStringLiteral(", ") + Q(tm) + QStringLiteral(", ") + Q(compNm) + QStringLiteral(")"));
}

void StorePasswordHash(const QString& id, const QString& hash) {
    RequestExec(QStringLiteral("update hx_member set pwd = ") + Q(hash) + QStringLiteral(" where id = ") + Q(id));
}

std::optional<CompanyRow> OpenCurrentCompany(const QString& compCd) {
    // Replaces slot 30's list of all companies with this single row; FindCompany then sees only it
    // until ReopenCompanies.
    GlobalTable().IsOpen_Data(slot::Company, CompanyRowSql(compCd));
    GlobalTable().IsOpen_Data(slot::PayItemSettings,
                              PayItemRowSql(compCd));
    DataSet& ds = AdoSets()[slot::Company];
    // An unknown code gives nullopt, but both slots have already been replaced.
    if (!ds.Active() || ds.IsEmpty())
        return std::nullopt;
    ds.First();
    return CompanyOf(ds);
}

QString NextCompanyCode() {
    // The codes are compared as numbers: "1999" < "11000", though text order says otherwise, and a
    // maximum taken over texts would hand out "11000" again and again.
    GlobalTable().IsOpen_Data(slot::Lookup, QStringLiteral("select comp_cd from hx_comp where comp_cd like '1%'"));
    DataSet& ds = AdoSets()[slot::Lookup];
    qlonglong largest = 0;
    if (ds.Active() && ds.FieldCount() > 0) {
        for (int r = 0; r < ds.RecordCount(); ++r) {
            const QString code = ds.TextAt(r, 0).trimmed();
            bool ok = false;
            // mid(1) drops the leading '1'; non-numeric remainders fail ok and are skipped.
            const qlonglong n = code.mid(1).toLongLong(&ok);
            // Codes longer than 15 characters are ignored.
            if (ok && n > largest && code.size() <= 15)
                largest = n;
        }
    }
    // Example: codes 1001 and 1999 give largest 999, so the result is '1' + '1000' = 11000; with
    // no codes it is 1001.
    return QStringLiteral("1") + IntToZeroText(largest + 1, 3);
}

bool MemberIdExists(const QString& id) {
    return CodeExists(QStringLiteral("hx_member"), QStringLiteral("id"), id);
}

bool CompanyCodeExists(const QString& compCd) {
    return CodeExists(QStringLiteral("hx_comp"), QStringLiteral("comp_cd"), compCd);
}

bool CompanyExists(const QString& compNm, const QString& dae) {
    // Matches name and representative exactly; the same name under another representative does not
    // count.
    return CodeExistsSql(QStringLiteral("select * from hx_comp where comp_nm = ") + Q(compNm) +
                         QStringLiteral(" and dae = ") + Q(dae));
}

QString SignUp(const CompanyRow& company, const QString& laborCd, const QString& dae, const QString& addr,
               const MemberRow& member) {
    // The new company gets fixed defaults, is411 '1' and is41 '무급휴무', and the member row is tied
    // to it by the same comp_cd.
    return BatchTransaction::RunAll(QStringList{
        QStringLiteral("insert into hx_comp (comp_cd, labor_cd, comp_nm, dae, is411, is41, addr) values (") +
            Q(company.compCd) + QStringLiteral(", ") + Q(laborCd) + QStringLiteral(", ") + Q(company.compNm) +
            QStringLiteral(", ") + Q(dae) + QStringLiteral(", '1', '무급휴무', ") + Q(addr) + QStringLiteral(")"),
        QStringLiteral("insert into hx_member (id, name, pwd, comp_cd) values (") + Q(member.id) + QStringLiteral(", ") +
            Q(member.name) + QStringLiteral(", ") + Q(member.pwd) + QStringLiteral(", ") + Q(company.compCd) +
            QStringLiteral(")"),
    });
}

void ReopenMembers() {
    // Undoes OpenMemberDetails, which leaves only one member in slot 32.
    GlobalTable().IsOpen_Data(slot::Member, QStringLiteral("select * from hx_member"));
}

void ReopenCompanies() {
    // Undoes OpenCurrentCompany's single-row slot 30.
    GlobalTable().IsOpen_Data(slot::Company, AllCompaniesSql());
}

std::optional<MemberRow> OpenMemberDetails(const QString& id) {
    // Reads the view hv_member, not hx_member, and narrows slot 32 to this id; FindMember sees
    // only it until ReopenMembers.
    GlobalTable().IsOpen_Data(slot::Member, QStringLiteral("select * from hv_member where id = ") + Q(id));
    DataSet& ds = AdoSets()[slot::Member];
    if (!ds.Active() || ds.IsEmpty())
        return std::nullopt;
    ds.First();
    return MemberOf(ds);
}

void UpdateMemberDetails(const QString& id, const QString& compCd, const QString& name, const QString& pwdHash) {
    // hv_member and hx_member are one store: the login sees the new password.
    QString sql = QStringLiteral("update hx_member set name = ") + Q(name);
    // An empty hash keeps the stored password and changes only the name.
    if (!pwdHash.isEmpty())
        sql += QStringLiteral(", pwd = ") + Q(pwdHash);
    // Both id and company must match; a wrong comp_cd updates no row.
    sql += QStringLiteral(" where id = ") + Q(id) + QStringLiteral(" and comp_cd = ") + Q(compCd);
    RequestExec(sql);
}

} // namespace nemosa::shell
