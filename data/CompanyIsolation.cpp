/*
 * Prepares a PostgreSQL database so that a server role reads and writes only the rows of the
 * company its session is signed for. SetUpServerRole creates or trims the login role, and
 * StoreCompanyScopeKey keeps the signing key in a one-row table. InstallCompanyPolicies then
 * builds the signature check function and replaces the row security policies and grants on every
 * schema table and view that exists. InstallCompanyPolicies refuses to run while the key table is
 * missing, so the key is stored first. Each step runs in its own transaction through InTransaction
 * and a Steps object, and adds its report lines to done only after a commit.
 */
#include "data/CompanyIsolation.h"

#include "data/schema/Schema.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace nemosa {

namespace {

QString ErrorText(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// Statements of one set-up step; the first refused one ends it with the database's message.
class Steps {
public:
    explicit Steps(QSqlDatabase& db) : m_db(db) {}

    // Once a statement has failed, every later exec and value call returns at once without
    // touching the database, so a chain of calls stops at the first refusal and keeps only that
    // message.
    bool exec(const QString& sql, const QVariantList& values = {}) {
        if (!m_error.isEmpty())
            return false;
        QSqlQuery q(m_db);
        // Without values the text runs directly; with values it is prepared and the values are
        // bound in order.
        bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
        if (ok && !values.isEmpty()) {
            for (const QVariant& v : values)
                q.addBindValue(v);
            ok = q.exec();
        }
        if (!ok)
            m_error = ErrorText(q.lastError());
        return ok;
    }

    /// The first column of the first row (null when none or refused).
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        if (!m_error.isEmpty())
            return QVariant();
        QSqlQuery q(m_db);
        bool ok = q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = ok && q.exec();
        if (!ok) {
            m_error = ErrorText(q.lastError());
            return QVariant();
        }
        // Only the first column of the first row is returned; any further rows are ignored.
        return q.next() ? q.value(0) : QVariant();
    }

    /// A statement the database builds itself with format(): identifiers and literals quoted there.
    bool execFormatted(const QString& format, const QVariantList& values) {
        const QVariant sql = value(QStringLiteral("select format(") + format + u')', values);
        return m_error.isEmpty() && exec(sql.toString());
    }

    void fail(const QString& text) {
        if (m_error.isEmpty())
            m_error = text;
    }
    const QString& error() const { return m_error; }

private:
    QSqlDatabase& m_db;
    QString m_error;
};

// Runs a set-up step in one transaction.
QString InTransaction(QSqlDatabase& db, const std::function<QString(Steps&)>& step) {
    if (!db.transaction())
        return ErrorText(db.lastError());
    Steps steps(db);
    // A text returned by the step itself wins over the message of a refused statement.
    QString error = step(steps);
    if (error.isEmpty())
        error = steps.error();
    if (!error.isEmpty()) {
        db.rollback();
        return error;
    }
    // A refused commit is followed by a rollback, and the commit's text is returned.
    if (!db.commit()) {
        error = ErrorText(db.lastError());
        db.rollback();
    }
    return error;
}

// Adds double quotes without escaping; both callers first check the name with IsValidRoleName.
QString Quoted(const QString& role) { return u'"' + role + u'"'; }

// Tables without comp_cd every signed scope reads and only an administrator writes.
const QStringList& SharedTables() {
    static const QStringList names = {QStringLiteral("hx_labor"), QStringLiteral("cm_excel"),
                                      QStringLiteral("hx_statutory")};
    return names;
}

// Why the role must not serve: it owns something here, or can take another role's rights.
QString RoleRefusal(Steps& s, const QString& role) {
    // Sums the relations, functions and schemas the role owns; one table and one function give 2,
    // and any count above 0 refuses the role.
    const int owned = s.value(QStringLiteral("select (select count(*) from pg_class c join pg_roles r on r.oid = "
                                             "c.relowner where r.rolname = ?) + (select count(*) from pg_proc p join "
                                             "pg_roles r on r.oid = p.proowner where r.rolname = ?) + (select count(*) "
                                             "from pg_namespace n join pg_roles r on r.oid = n.nspowner where "
                                             "r.rolname = ?)"),
                              {role, role, role})
                          .toInt();
    if (owned > 0)
        return QStringLiteral("역할 %1 이(가) 이 데이터베이스에 자기 소유 개체 %2개를 가지고 있어 서버 역할로 쓸 수 없습니다.")
            .arg(role)
            .arg(owned);
    // Counts memberships in which the role is the member, so belonging to any other role refuses
    // it.
    const int memberOf = s.value(QStringLiteral("select count(*) from pg_auth_members m join pg_roles r on r.oid = "
                                                "m.member where r.rolname = ?"),
                                 {role})
                             .toInt();
    if (memberOf > 0)
        return QStringLiteral("역할 %1 이(가) 다른 역할의 구성원이어서 그 권한을 얻을 수 있으므로 서버 역할로 쓸 수 없습니다.")
            .arg(role);
    // Empty when the role passes; otherwise the message of a refused lookup.
    return s.error();
}

} // namespace

bool IsValidRoleName(const QString& name) {
    // Accepts a lowercase letter or underscore followed by at most 62 lowercase letters, digits or
    // underscores (63 characters in all), and refuses names starting pg_. For example, nemosa_srv
    // passes, while Nemosa and 9srv fail.
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return re.match(name).hasMatch() && !name.startsWith(QStringLiteral("pg_"));
}

QString SetUpServerRole(QSqlDatabase& owner, const QString& serverRole, const std::optional<QString>& password,
                        QStringList* done) {
    if (!IsValidRoleName(serverRole))
        return QStringLiteral("역할 이름 '%1' 은(는) 쓸 수 없습니다 (영문 소문자, 숫자, _ 만).").arg(serverRole);
    // A password that is given but empty is refused; passing no password leaves the role's
    // password unchanged.
    if (password && password->isEmpty())
        return QStringLiteral("암호가 비어 있습니다.");
    QStringList lines;
    const QString error = InTransaction(owner, [&](Steps& s) -> QString {
        // The role this connection is logged in as cannot be made the server role.
        if (s.value(QStringLiteral("select current_user = ?::name"), {serverRole}).toBool())
            return QStringLiteral("지금 연결한 역할 %1 을(를) 서버 역할로 쓸 수 없습니다.").arg(serverRole);
        QSqlQuery q(owner);
        q.prepare(QStringLiteral("select rolsuper, rolbypassrls, rolcreatedb, rolcreaterole, rolreplication, "
                                 "rolcanlogin from pg_roles where rolname = ?"));
        q.addBindValue(serverRole);
        if (!q.exec())
            return ErrorText(q.lastError());
        if (!q.next()) {
            if (s.exec(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION "
                                      "NOBYPASSRLS")
                           .arg(Quoted(serverRole))))
                lines << QStringLiteral("역할 %1 을(를) 만들었습니다.").arg(serverRole);
        } else {
            // Only the attributes that differ: changing one needs rights a set-up role may lack.
            const QStringList names = {QStringLiteral("NOSUPERUSER"), QStringLiteral("NOBYPASSRLS"),
                                       QStringLiteral("NOCREATEDB"), QStringLiteral("NOCREATEROLE"),
                                       QStringLiteral("NOREPLICATION")};
            QStringList change;
            // The first five columns line up with names; e.g. rolcreatedb true and rolcanlogin
            // false give ALTER ROLE … NOCREATEDB LOGIN.
            for (int i = 0; i < names.size(); ++i)
                if (q.value(i).toBool())
                    change << names[i];
            if (!q.value(5).toBool())
                change << QStringLiteral("LOGIN");
            // The attribute query is finished before Steps runs further statements on the same
            // connection.
            q.finish();
            if (change.isEmpty())
                lines << QStringLiteral("역할 %1 이(가) 이미 있습니다.").arg(serverRole);
            else if (s.exec(QStringLiteral("ALTER ROLE %1 %2").arg(Quoted(serverRole), change.join(u' '))))
                lines << QStringLiteral("역할 %1 의 속성을 바꿨습니다: %2").arg(serverRole, change.join(u' '));
        }
        // The ownership and membership check runs after the create or alter and inside the same
        // transaction, so a refusal also rolls back those role changes.
        if (const QString refusal = RoleRefusal(s, serverRole); !refusal.isEmpty())
            return refusal;
        // The password reaches the server as a bound value and is quoted there by %L, so it is
        // never pasted into statement text here.
        if (password && s.execFormatted(QStringLiteral("'ALTER ROLE %I WITH PASSWORD %L', ?::text, ?::text"),
                                        {serverRole, *password}))
            lines << QStringLiteral("역할 %1 의 암호를 정했습니다.").arg(serverRole);
        return QString();
    });
    // Report lines are handed over only after a commit, so done never lists a change that was
    // rolled back.
    if (error.isEmpty() && done)
        *done << lines;
    return error;
}

QString StoreCompanyScopeKey(QSqlDatabase& owner, const QByteArray& key, QStringList* done) {
    // The length is counted in bytes of the key.
    if (key.size() < 16)
        return QStringLiteral("회사별 격리 키는 16자 이상이어야 합니다.");
    const QString error = InTransaction(owner, [&](Steps& s) -> QString {
        // The CHECK on id keeps the table to one row, and the upsert replaces that row's key on a
        // later call.
        s.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS nemosa_scope_key (id integer PRIMARY KEY CHECK (id = 1), "
                              "scope_key bytea NOT NULL)"));
        // PUBLIC loses every right on the key table.
        s.exec(QStringLiteral("REVOKE ALL ON nemosa_scope_key FROM PUBLIC"));
        s.exec(QStringLiteral("INSERT INTO nemosa_scope_key (id, scope_key) VALUES (1, ?) "
                              "ON CONFLICT (id) DO UPDATE SET scope_key = excluded.scope_key"),
               {key});
        return QString();
    });
    if (error.isEmpty() && done)
        *done << QStringLiteral("회사별 격리 키를 저장했습니다.");
    return error;
}

QString InstallCompanyPolicies(QSqlDatabase& owner, const QString& serverRole, QStringList* done) {
    if (!IsValidRoleName(serverRole))
        return QStringLiteral("역할 이름 '%1' 은(는) 쓸 수 없습니다 (영문 소문자, 숫자, _ 만).").arg(serverRole);
    QStringList lines;
    const QString error = InTransaction(owner, [&](Steps& s) -> QString {
        QSqlQuery q(owner);
        // A role that is superuser or bypasses row security would ignore the policies, so it is
        // refused before anything is installed.
        q.prepare(QStringLiteral("select rolsuper or rolbypassrls from pg_roles where rolname = ?"));
        q.addBindValue(serverRole);
        if (!q.exec())
            return ErrorText(q.lastError());
        if (!q.next())
            return QStringLiteral("역할 %1 이(가) 없습니다.").arg(serverRole);
        if (q.value(0).toBool())
            return QStringLiteral("역할 %1 은(는) 행 보안을 건너뛸 수 있어 서버 역할로 쓸 수 없습니다.").arg(serverRole);
        q.finish();
        if (const QString refusal = RoleRefusal(s, serverRole); !refusal.isEmpty())
            return refusal;
        const QString role = Quoted(serverRole);
        // The schema name comes back already quoted as an identifier for the statements below.
        const QString schemaName = s.value(QStringLiteral("select quote_ident(current_schema())")).toString();
        if (!s.error().isEmpty())
            return s.error();
        if (!s.value(QStringLiteral("select to_regclass('nemosa_scope_key') is not null")).toBool())
            return QStringLiteral("회사별 격리 키가 저장되어 있지 않습니다.");

        // The signature check runs with the owner's rights (the key stays unreadable to the server
        // role) and a fixed search path, so that nothing the caller creates can stand in for it.
        const QString check = schemaName + QStringLiteral(".nemosa_scope_ok()");
        // The function compares nemosa.scope_sig with the hex SHA-256 of the key followed by the
        // SHA-256 of grade and comp_cd joined by a colon. A missing grade or comp_cd counts as
        // empty text, and a missing key row or signature gives false through the outer coalesce.
        s.exec(QStringLiteral(
                   "CREATE OR REPLACE FUNCTION %1 RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER "
                   "SET search_path = pg_catalog, pg_temp AS $$ select coalesce((select encode(sha256(k.scope_key || "
                   "sha256(convert_to(coalesce(current_setting('nemosa.grade', true), '') || ':' || "
                   "coalesce(current_setting('nemosa.comp_cd', true), ''), 'UTF8'))), 'hex') = "
                   "current_setting('nemosa.scope_sig', true) from %2.nemosa_scope_key k where k.id = 1), false) $$")
                   .arg(check, schemaName));
        // PostgreSQL grants EXECUTE to PUBLIC by default; revoking it leaves the server role's
        // grant as the only way to call the check.
        s.exec(QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(check));
        s.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(check, role));
        s.exec(QStringLiteral("REVOKE ALL ON nemosa_scope_key FROM %1").arg(role));
        s.execFormatted(QStringLiteral("'GRANT CONNECT ON DATABASE %I TO %I', current_database(), ?::text"), {serverRole});
        s.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schemaName, role));

        // company admits a row when the signature matches and either its comp_cd is the signed
        // company or the grade is admin; adminOnly needs a matching signature and the admin grade.
        const QString signedScope = QStringLiteral("(select %1)").arg(check);
        const QString admin = QStringLiteral("current_setting('nemosa.grade', true) = 'admin'");
        const QString company = QStringLiteral("%1 and (comp_cd = current_setting('nemosa.comp_cd', true) or %2)")
                                    .arg(signedScope, admin);
        const QString adminOnly = signedScope + QStringLiteral(" and ") + admin;
        int companyTables = 0, otherTables = 0;
        for (const schema::TableDef& t : schema::Tables()) {
            const QString ownerRole =
                s.value(QStringLiteral("select quote_ident(tableowner) from pg_tables where schemaname = "
                                       "current_schema() and tablename = ?"),
                        {t.name})
                    .toString();
            if (!s.error().isEmpty())
                return s.error();
            // pg_tables gives no row for a table not yet created, so the owner reads as empty and
            // the table is skipped.
            if (ownerRole.isEmpty())
                continue; // not in this database (yet)
            QSqlQuery old(owner);
            // The escaped underscore in the LIKE pattern matches only names beginning nemosa_;
            // dropping those first lets a later run replace the policies instead of failing on
            // names that already exist.
            old.prepare(QStringLiteral("select quote_ident(policyname) from pg_policies where schemaname = "
                                       "current_schema() and tablename = ? and policyname like 'nemosa\\_%'"));
            old.addBindValue(t.name);
            if (!old.exec())
                return ErrorText(old.lastError());
            QStringList drop;
            while (old.next())
                drop << old.value(0).toString();
            for (const QString& p : drop)
                s.exec(QStringLiteral("DROP POLICY %1 ON %2").arg(p, t.name));
            s.exec(QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(t.name));
            // FORCE makes the policies apply to the table's owner as well, which is why
            // nemosa_owner gives the owner every row.
            s.exec(QStringLiteral("ALTER TABLE %1 FORCE ROW LEVEL SECURITY").arg(t.name));
            s.exec(QStringLiteral("CREATE POLICY nemosa_owner ON %1 FOR ALL TO %2 USING (true) WITH CHECK (true)")
                       .arg(t.name, ownerRole));
            // A table with comp_cd gets one policy for every command. Any other table gets the
            // admin-only policy, plus a read policy when shared or an insert policy when it is
            // cm_login.
            if (t.column(QStringLiteral("comp_cd"))) {
                s.exec(QStringLiteral("CREATE POLICY nemosa_company ON %1 FOR ALL TO %2 USING (%3) WITH CHECK (%3)")
                           .arg(t.name, role, company));
                ++companyTables;
            } else {
                if (SharedTables().contains(t.name))
                    s.exec(QStringLiteral("CREATE POLICY nemosa_read ON %1 FOR SELECT TO %2 USING (%3)")
                               .arg(t.name, role, signedScope));
                else if (t.name == QStringLiteral("cm_login"))
                    s.exec(QStringLiteral("CREATE POLICY nemosa_add ON %1 FOR INSERT TO %2 WITH CHECK (%3)")
                               .arg(t.name, role, signedScope));
                s.exec(QStringLiteral("CREATE POLICY nemosa_admin ON %1 FOR ALL TO %2 USING (%3) WITH CHECK (%3)")
                           .arg(t.name, role, adminOnly));
                ++otherTables;
            }
            // Everything is revoked before the grant, so on each table the role holds only select,
            // insert, update and delete.
            s.exec(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(t.name, role));
            s.exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2").arg(t.name, role));
        }
        int views = 0;
        for (const schema::ViewDef& v : schema::Views()) {
            if (!s.value(QStringLiteral("select to_regclass(?) is not null"), {v.name}).toBool())
                continue;
            // A view otherwise reads its tables with its owner's rights, past the policies.
            s.exec(QStringLiteral("ALTER VIEW %1 SET (security_invoker = true)").arg(v.name));
            s.exec(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(v.name, role));
            // A view with a base table gets the four data rights; a view without one gets SELECT
            // only.
            s.exec(QStringLiteral("GRANT %1 ON %2 TO %3")
                       .arg(v.baseTable.isEmpty() ? QStringLiteral("SELECT")
                                                  : QStringLiteral("SELECT, INSERT, UPDATE, DELETE"),
                            v.name, role));
            ++views;
        }
        // The server role may read the migration table but not write it.
        s.exec(QStringLiteral("REVOKE ALL ON schema_migrations FROM %1").arg(role));
        s.exec(QStringLiteral("GRANT SELECT ON schema_migrations TO %1").arg(role));
        lines << QStringLiteral("회사별 격리 정책: 회사 테이블 %1개, 공용 테이블 %2개, 뷰 %3개에 설치했습니다.")
                     .arg(companyTables)
                     .arg(otherTables)
                     .arg(views);
        lines << QStringLiteral("역할 %1 에 자료 읽기/쓰기 권한만 주었습니다.").arg(serverRole);
        return QString();
    });
    if (error.isEmpty() && done)
        *done << lines;
    return error;
}

} // namespace nemosa
