// Numbered migrations: the schema_migrations table records every migration applied; each runs in
// its own transaction together with its version row, so a failed one leaves the database as it was.
#include "data/schema/Schema.h"

#include "data/schema/DdlDialect.h"
#include "data/schema/StatutorySeed.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace nemosa::schema {

namespace {

// Passed to every migration step. It holds references, so it must not outlive the connection and
// seed settings given to MigrateTo.
struct MigrationContext {
    QSqlDatabase& db;
    DdlDialect dialect;
    const SeedSettings& seeds;
};

// A migration counts as applied once a schema_migrations row with its version exists; run returns
// an empty string on success, else the error text.
struct Migration {
    int version;
    QString description;
    std::function<QString(MigrationContext&)> run;
};

// Returns an empty string on success, otherwise the driver's error followed by the statement in
// brackets, e.g. "no such table: x [SELECT * FROM x]".
QString Exec(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        return q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']');
    return QString();
}

// Stops at the first failing statement; the ones before it stay executed unless the caller's
// transaction is rolled back.
QString ExecAll(QSqlDatabase& db, const QStringList& statements) {
    for (const auto& sql : statements)
        if (QString error = Exec(db, sql); !error.isEmpty())
            return error;
    return QString();
}

// A table that already exists (for instance made by hand before the first migration) is kept, but
// only when it has every declared column; anything else would break the windows later.
QString CheckExistingTable(MigrationContext& ctx, const TableDef& table) {
    // Stored names are lowered before the case-sensitive contains below, so only declared names
    // written in lower case can match.
    QStringList stored;
    for (const auto& name : StoredColumns(ctx.db, ctx.dialect.backend(), table.name))
        stored << name.toLower();
    QStringList missing;
    for (const auto& c : table.columns)
        if (!stored.contains(c.name))
            missing << c.name;
    if (missing.isEmpty())
        return QString();
    // Example: "table hx_emp exists without the columns tax_auto, tax_child".
    return QStringLiteral("table %1 exists without the columns %2").arg(table.name, missing.join(QStringLiteral(", ")));
}

// Migration 1. Each declared table is either checked (when present) or created with its indexes.
// Views come after all tables because their SELECTs read them; createView drops an existing view
// first, so rerunning this step replaces the views.
QString CreateTablesAndViews(MigrationContext& ctx) {
    for (const auto& table : Tables()) {
        QString error = ObjectExists(ctx.db, ctx.dialect.backend(), table.name)
                            ? CheckExistingTable(ctx, table)
                            : CreateTable(ctx.db, ctx.dialect.backend(), table);
        if (!error.isEmpty())
            return error;
    }
    for (const auto& view : Views())
        if (QString error = ExecAll(ctx.db, ctx.dialect.createView(view)); !error.isEmpty())
            return error;
    return QString();
}

// Migration 2. A blank office code inserts nothing, yet RunOne still records the version, so the
// step never runs again on that database.
QString SeedLaborOffice(MigrationContext& ctx) {
    if (ctx.seeds.laborOfficeCode.trimmed().isEmpty())
        return QString();
    // The login looks the office code up in lower case.
    const QString code = ctx.seeds.laborOfficeCode.trimmed().toLower();
    QSqlQuery q(ctx.db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM hx_labor WHERE labor_cd = ?"));
    q.addBindValue(code);
    if (!q.exec() || !q.next())
        return q.lastError().text();
    // An office with this code already exists; its name is left as stored.
    if (q.value(0).toInt() > 0)
        return QString();
    QSqlQuery insert(ctx.db);
    insert.prepare(QStringLiteral("INSERT INTO hx_labor (labor_cd, labor_nm) VALUES (?, ?)"));
    insert.addBindValue(code);
    insert.addBindValue(ctx.seeds.laborOfficeName);
    if (!insert.exec())
        return insert.lastError().text();
    return QString();
}

// The dated statutory figures with their shipped rows, and the withholding columns of employees and
// pay items. Employees stored before this migration keep their hand-entered income tax
// (tax_auto "NO"); new ones default to "YES".
QString AddStatutoryFigures(MigrationContext& ctx) {
    // Migration 3. FindTable's result is dereferenced without a check, so hx_statutory, hx_emp and
    // hx_payitem must all be declared.
    const Backend backend = ctx.dialect.backend();
    const TableDef* statutory = FindTable(QStringLiteral("hx_statutory"));
    if (!ObjectExists(ctx.db, backend, statutory->name))
        if (QString error = CreateTable(ctx.db, backend, *statutory); !error.isEmpty())
            return error;
    // Adds the withholding columns to both tables. Existing rows receive the declared defaults,
    // which the UPDATE below then overrides for employees.
    for (const char* name : {"hx_emp", "hx_payitem"})
        if (QString error = AppendMissingColumns(ctx.db, backend, *FindTable(QLatin1String(name))); !error.isEmpty())
            return error;
    // Runs in the same transaction right after the columns are added, so it touches only employees
    // stored before this migration; later inserts get the 'YES' default.
    if (QString error = Exec(ctx.db, QStringLiteral("UPDATE hx_emp SET tax_auto = 'NO'")); !error.isEmpty())
        return error;
    // A seed row is skipped when a row with the same fig_nm and eff_month exists, so figures
    // already entered by hand are neither duplicated nor overwritten.
    for (const auto& row : StatutorySeedRows()) {
        QSqlQuery exists(ctx.db);
        exists.prepare(QStringLiteral("SELECT COUNT(*) FROM hx_statutory WHERE fig_nm = ? AND eff_month = ?"));
        exists.addBindValue(row.name);
        exists.addBindValue(row.month);
        if (!exists.exec() || !exists.next())
            return exists.lastError().text();
        if (exists.value(0).toInt() > 0)
            continue;
        QSqlQuery insert(ctx.db);
        insert.prepare(QStringLiteral("INSERT INTO hx_statutory (fig_nm, eff_month, fig_value, source, verified, "
                                      "state_chk) VALUES (?, ?, ?, ?, ?, 0)"));
        insert.addBindValue(row.name);
        insert.addBindValue(row.month);
        insert.addBindValue(row.value);
        insert.addBindValue(row.source);
        // verified is stored as the text YES or NO, and every seeded row starts with state_chk 0.
        insert.addBindValue(row.verified ? QStringLiteral("YES") : QStringLiteral("NO"));
        if (!insert.exec())
            return insert.lastError().text();
    }
    return QString();
}

// hx_pay.calc_note: the per-slot calculation texts of a generated pay row.
QString AddPayCalcNote(MigrationContext& ctx) {
    // Migration 4: appends calc_note to stored hx_pay tables.
    return AppendMissingColumns(ctx.db, ctx.dialect.backend(), *FindTable(QStringLiteral("hx_pay")));
}

// Append new migrations at the end with the next number; never change an applied one.
const QList<Migration>& AllMigrations() {
    // Versions must be ascending and the list non-empty: MigrateTo runs the entries in list order
    // and LatestSchemaVersion takes the last one.
    static const QList<Migration> migrations = {
        {1, QStringLiteral("tables and views"), CreateTablesAndViews},
        {2, QStringLiteral("default labour office"), SeedLaborOffice},
        {3, QStringLiteral("statutory figures and withholding columns"), AddStatutoryFigures},
        {4, QStringLiteral("pay rows keep their calculation texts"), AddPayCalcNote},
    };
    return migrations;
}

// Returns -1 when the query fails (table missing or unreadable), 0 when the table has no rows (MAX
// is NULL), else the highest applied version.
int ReadVersion(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_migrations")) || !q.next())
        return -1;
    return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

// Runs one migration and inserts its version row in a single transaction. Every failure after the
// transaction starts rolls back through fail, which prefixes the error with the version and
// description.
QString RunOne(MigrationContext& ctx, const Migration& m) {
    if (!ctx.db.transaction())
        return ctx.db.lastError().text();
    auto fail = [&](const QString& error) {
        ctx.db.rollback();
        return QStringLiteral("migration %1 (%2): %3").arg(m.version).arg(m.description, error);
    };
    // Backends with an empty lock statement skip this. The lock is taken inside the transaction
    // and is held until commit or rollback.
    if (const QString lock = ctx.dialect.lockVersionTable(); !lock.isEmpty())
        if (QString error = Exec(ctx.db, lock); !error.isEmpty())
            return fail(error);
    // Another program may have applied it while this one waited for the lock.
    const int current = ReadVersion(ctx.db);
    if (current < 0)
        return fail(QStringLiteral("cannot read schema_migrations"));
    // Already applied by another program; the rollback releases the lock and the step counts as a
    // success.
    if (current >= m.version) {
        ctx.db.rollback();
        return QString();
    }
    if (QString error = m.run(ctx); !error.isEmpty())
        return fail(error);
    QSqlQuery q(ctx.db);
    q.prepare(QStringLiteral("INSERT INTO schema_migrations (version, description, applied_at) VALUES (?, ?, ?)"));
    q.addBindValue(m.version);
    q.addBindValue(m.description);
    // applied_at is stored as ISO 8601 text in UTC.
    q.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    if (!q.exec())
        return fail(q.lastError().text());
    if (!ctx.db.commit())
        return fail(ctx.db.lastError().text());
    return QString();
}

} // namespace

// Backends whose foreignKeysOnSql is empty need nothing. Otherwise the setting is switched on and
// must read back as 1, or the connection is refused. MigrateTo calls this for the connection it
// receives; other connections must call it themselves.
QString ConfigureConnection(QSqlDatabase& db, Backend backend) {
    const DdlDialect dialect(backend);
    if (dialect.foreignKeysOnSql().isEmpty())
        return QString();
    if (QString error = Exec(db, dialect.foreignKeysOnSql()); !error.isEmpty())
        return error;
    QSqlQuery q(db);
    if (!q.exec(dialect.foreignKeysCheckSql()) || !q.next() || q.value(0).toInt() != 1)
        return QStringLiteral("foreign keys cannot be switched on for this connection");
    return QString();
}

int LatestSchemaVersion() {
    return AllMigrations().constLast().version;
}

// Returns 0 for an open database without a version table, -1 when the connection is closed, else
// ReadVersion's result. ObjectExists also returns false when its query fails, which here reads as
// version 0.
int SchemaVersion(QSqlDatabase& db, Backend backend) {
    if (!ObjectExists(db, backend, QStringLiteral("schema_migrations")))
        return db.isOpen() ? 0 : -1;
    return ReadVersion(db);
}

QString Migrate(QSqlDatabase& db, Backend backend) {
    return Migrate(db, backend, SeedSettings());
}

// Migrates to the newest version known to this program.
QString Migrate(QSqlDatabase& db, Backend backend, const SeedSettings& seeds) {
    return MigrateTo(db, backend, seeds, LatestSchemaVersion());
}

// Brings the database up to targetVersion, running each pending migration in its own transaction.
// A database already at or past the target is left unchanged and never downgraded. One newer than
// this program is refused before anything runs.
QString MigrateTo(QSqlDatabase& db, Backend backend, const SeedSettings& seeds, int targetVersion) {
    if (!db.isOpen())
        return QStringLiteral("the database is not open");
    if (QString error = ConfigureConnection(db, backend); !error.isEmpty())
        return error;
    MigrationContext ctx{db, DdlDialect(backend), seeds};
    // A role that only reads and writes data (the shared server's) may not create tables: the
    // version table is made only where it is missing.
    if (!ObjectExists(db, backend, QStringLiteral("schema_migrations")))
        if (QString error = Exec(db, ctx.dialect.createVersionTable()); !error.isEmpty())
            return error;
    // Read outside any transaction; RunOne reads it again under the lock before each step.
    const int current = ReadVersion(db);
    if (current < 0)
        return QStringLiteral("cannot read schema_migrations");
    if (current > LatestSchemaVersion())
        return QStringLiteral("the database has schema version %1, newer than this program's %2")
            .arg(current)
            .arg(LatestSchemaVersion());
    for (const auto& m : AllMigrations()) {
        if (m.version <= current || m.version > targetVersion)
            continue;
        // Stops at the first failing migration; earlier ones stay committed.
        if (QString error = RunOne(ctx, m); !error.isEmpty())
            return error;
    }
    return QString();
}

// The table is created first, then its indexes, since createIndex names the table; the first
// failing statement ends the call.
QString CreateTable(QSqlDatabase& db, Backend backend, const TableDef& table) {
    const DdlDialect dialect(backend);
    if (QString error = Exec(db, dialect.createTable(table)); !error.isEmpty())
        return error;
    for (const auto& index : table.indexes)
        if (QString error = Exec(db, dialect.createIndex(table, index)); !error.isEmpty())
            return error;
    return QString();
}

// Appends declared columns a stored table lacks, keeping state_chk last. Example: stored a, b,
// state_chk, declared a, b, c, state_chk: the views reading the table are dropped, state_chk is
// dropped, c and then state_chk are added, and the views are recreated. Re-added columns hold
// their defaults, so the earlier state_chk values are lost.
QString AppendMissingColumns(QSqlDatabase& db, Backend backend, const TableDef& declared) {
    const DdlDialect dialect(backend);
    QStringList stored;
    for (const auto& name : StoredColumns(db, backend, declared.name))
        stored << name.toLower();
    // An empty list means the table is missing or its columns could not be read.
    if (stored.isEmpty())
        return QStringLiteral("table %1 does not exist").arg(declared.name);

    const QString marker = QStringLiteral("state_chk");
    const bool keepMarkerLast = declared.editedByWrapper && stored.contains(marker);
    QStringList storedData = stored;
    storedData.removeAll(marker);
    QStringList declaredData = declared.columnNames();
    declaredData.removeAll(marker);
    // Ignoring state_chk, the stored columns must be exactly the first declared ones in order; a
    // renamed, dropped or reordered column is refused here.
    if (declaredData.mid(0, storedData.size()) != storedData)
        return QStringLiteral("table %1: stored columns %2 are not the first declared columns")
            .arg(declared.name, storedData.join(QStringLiteral(", ")));
    QList<Column> missing;
    for (const auto& c : declared.columns)
        if (!stored.contains(c.name) && c.name != marker)
            missing << c;
    // Nothing to add, and the marker is present or not required: the table is left untouched.
    if (missing.isEmpty() && (stored.contains(marker) || !declared.editedByWrapper))
        return QString();

    // Only views that exist and read this table are collected. They are dropped before the change
    // and recreated after it, so a same-store view, whose SELECT lists every declared column, also
    // shows the new ones.
    QList<ViewDef> readers;
    for (const auto& view : Views())
        if (view.sourceTables.contains(declared.name, Qt::CaseInsensitive) && ObjectExists(db, backend, view.name))
            readers << view;
    for (const auto& view : readers)
        if (QString error = Exec(db, dialect.dropView(view)); !error.isEmpty())
            return error;

    const Column* markerColumn = declared.column(marker);
    if (keepMarkerLast)
        if (QString error = ExecAll(db, dialect.dropColumn(declared, *markerColumn)); !error.isEmpty())
            return error;
    // The marker goes after all new columns, whether it was just dropped or was never stored.
    if (markerColumn)
        missing << *markerColumn;
    for (const auto& c : missing)
        if (QString error = Exec(db, dialect.addColumn(declared, c)); !error.isEmpty())
            return error;

    for (const auto& view : readers)
        if (QString error = ExecAll(db, dialect.createView(view)); !error.isEmpty())
            return error;
    return QString();
}

// Returns false both when the object is absent and when the query fails.
bool ObjectExists(QSqlDatabase& db, Backend backend, const QString& tableOrView) {
    QSqlQuery q(db);
    q.prepare(DdlDialect(backend).objectExistsQuery());
    q.addBindValue(tableOrView);
    return q.exec() && q.next();
}

// Returns the column names in stored order, or an empty list when the query fails or the object
// does not exist.
QStringList StoredColumns(QSqlDatabase& db, Backend backend, const QString& tableOrView) {
    bool bindsName = false;
    const DdlDialect dialect(backend);
    const QString sql = dialect.columnsQuery(tableOrView, &bindsName);
    QSqlQuery q(db);
    bool ok = false;
    if (bindsName) {
        q.prepare(sql);
        q.addBindValue(tableOrView);
        ok = q.exec();
    } else {
        ok = q.exec(sql);
    }
    QStringList names;
    if (!ok)
        return names;
    // The dialect says which result column holds the name, since backends report columns in
    // differently shaped rows.
    const int nameField = dialect.columnsQueryNameField();
    while (q.next())
        names << q.value(nameField).toString();
    return names;
}

} // namespace nemosa::schema
