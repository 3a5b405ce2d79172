/*
 * Turns backend-neutral definitions of tables, indexes and views into DDL text for SQLite,
 * PostgreSQL or SQL Server, chosen by m_backend. Every statement goes through quote and typeName.
 * columnDefinition is shared by createTable and addColumn, so a column gets the same type, NOT
 * NULL and default either way. Besides schema statements it writes the migration support: the
 * schema_migrations table, its lock, and catalog queries for whether an object exists and which
 * columns it has. Methods that return lists give statements to run in list order.
 */
#include "data/schema/DdlDialect.h"

namespace nemosa::schema {

QString DdlDialect::quote(const QString& identifier) const {
    // SQL Server gets brackets, the others double quotes: emp_cd becomes [emp_cd] or "emp_cd".
    if (m_backend == Backend::SqlServer)
        return QLatin1Char('[') + identifier + QLatin1Char(']');
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

QString DdlDialect::typeName(const Column& column) const {
    switch (column.type) {
    case ColumnType::Integer:
        return m_backend == Backend::SqlServer ? QStringLiteral("int") : QStringLiteral("integer");
    case ColumnType::Number:
        switch (m_backend) {
        case Backend::Sqlite: return QStringLiteral("real");
        case Backend::Postgres: return QStringLiteral("double precision");
        case Backend::SqlServer: return QStringLiteral("float");
        }
        // The breaks are reached only for a backend outside the three handled; the result is then
        // an empty type name.
        break;
    case ColumnType::Text:
        switch (m_backend) {
        case Backend::Sqlite: return QStringLiteral("text");
        case Backend::Postgres:
            // Width 0 means unbounded: text on PostgreSQL, nvarchar(max) on SQL Server. Width 20
            // gives varchar(20) or nvarchar(20); SQLite ignores the width.
            return column.width > 0 ? QStringLiteral("varchar(%1)").arg(column.width) : QStringLiteral("text");
        case Backend::SqlServer:
            return column.width > 0 ? QStringLiteral("nvarchar(%1)").arg(column.width)
                                    : QStringLiteral("nvarchar(max)");
        }
        break;
    }
    return QString();
}

QString DdlDialect::columnList(const QStringList& names, const QString& prefix) const {
    QStringList quoted;
    // Each name is quoted and preceded by prefix; with an empty prefix {"a", "b"} becomes "a",
    // "b".
    for (const auto& n : names)
        quoted << prefix + quote(n);
    return quoted.join(QStringLiteral(", "));
}

QString DdlDialect::createTable(const TableDef& table) const {
    QStringList parts;
    for (const auto& c : table.columns)
        parts << columnDefinition(table, c);
    // The key constraint is named pk_ plus the table name, e.g. pk_hx_cal; a table without a key
    // gets none.
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                     .arg(quote(QStringLiteral("pk_") + table.name), columnList(table.primaryKey));
    // Each foreign key is named from the table and the referenced table, e.g. fk_hx_kntae_hx_emp.
    for (const auto& fk : table.foreignKeys)
        parts << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                     .arg(quote(QStringLiteral("fk_%1_%2").arg(table.name, fk.refTable)), columnList(fk.columns),
                          quote(fk.refTable), columnList(fk.refColumns));
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(quote(table.name), parts.join(QStringLiteral(",\n  ")));
}

QString DdlDialect::defaultConstraintName(const TableDef& table, const Column& column) const {
    return QStringLiteral("df_%1_%2").arg(table.name, column.name);
}

QString DdlDialect::columnDefinition(const TableDef& table, const Column& column) const {
    QString def = quote(column.name) + QLatin1Char(' ') + typeName(column);
    // Only key columns get NOT NULL; every other column allows null whatever its default.
    if (table.primaryKey.contains(column.name))
        def += QStringLiteral(" NOT NULL");
    if (!column.defaultValue.isEmpty()) {
        // SQL Server names its default constraints; a named one can be dropped by a later migration.
        if (m_backend == Backend::SqlServer)
            def += QStringLiteral(" CONSTRAINT ") + quote(defaultConstraintName(table, column));
        // The default is pasted as SQL text, so a text default carries its own quotes ('NO') and a
        // number does not (200000).
        def += QStringLiteral(" DEFAULT ") + column.defaultValue;
    }
    return def;
}

QString DdlDialect::addColumn(const TableDef& table, const Column& column) const {
    if (m_backend == Backend::SqlServer) {
        // WITH VALUES makes SQL Server store the default in existing rows even though the column
        // allows null; without it those rows would hold null.
        const QString withValues = column.defaultValue.isEmpty() ? QString() : QStringLiteral(" WITH VALUES");
        return QStringLiteral("ALTER TABLE %1 ADD %2%3").arg(quote(table.name), columnDefinition(table, column), withValues);
    }
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quote(table.name), columnDefinition(table, column));
}

QStringList DdlDialect::dropColumn(const TableDef& table, const Column& column) const {
    QStringList statements;
    // SQL Server does not drop a column that still has a default constraint, so the named df_
    // constraint goes first. The OBJECT_ID check for type D lets the statement pass when the
    // constraint is already gone.
    if (m_backend == Backend::SqlServer && !column.defaultValue.isEmpty()) {
        const QString name = defaultConstraintName(table, column);
        statements << QStringLiteral("IF OBJECT_ID(N'%1', N'D') IS NOT NULL ALTER TABLE %2 DROP CONSTRAINT %3")
                          .arg(name, quote(table.name), quote(name));
    }
    statements << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quote(table.name), quote(column.name));
    return statements;
}

QString DdlDialect::createIndex(const TableDef& table, const IndexDef& index) const {
    const QString create = QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                               .arg(quote(index.name), quote(table.name), columnList(index.columns));
    // SQL Server has no CREATE INDEX IF NOT EXISTS; the guard looks the index up in sys.indexes by
    // name and by the table's object id, so running it again does nothing.
    if (m_backend == Backend::SqlServer)
        return QStringLiteral("IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'%1' AND object_id = "
                              "OBJECT_ID(N'%2')) %3")
            .arg(index.name, table.name, create);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(quote(index.name), quote(table.name), columnList(index.columns));
}

QStringList DdlDialect::createView(const ViewDef& view) const {
    // The view is dropped first, so running this again replaces the view instead of failing.
    QStringList statements{dropView(view)};

    // When baseTable is empty or FindTable gives null, selectSql is used as written and no
    // triggers are made.
    const TableDef* base = view.baseTable.isEmpty() ? nullptr : FindTable(view.baseTable);
    const QString select = base ? QStringLiteral("SELECT %1 FROM %2").arg(columnList(base->columnNames()), quote(base->name))
                                : view.selectSql;
    statements << QStringLiteral("CREATE VIEW %1 AS %2").arg(quote(view.name), select);
    // PostgreSQL and SQL Server write through a single-table view by themselves; SQLite needs triggers.
    if (base && m_backend == Backend::Sqlite)
        statements << sqliteViewTriggers(view, *base);
    return statements;
}

QString DdlDialect::dropView(const ViewDef& view) const {
    if (m_backend == Backend::SqlServer)
        return QStringLiteral("IF OBJECT_ID(N'%1', N'V') IS NOT NULL DROP VIEW %2").arg(view.name, quote(view.name));
    return QStringLiteral("DROP VIEW IF EXISTS %1").arg(quote(view.name));
}

QStringList DdlDialect::sqliteViewTriggers(const ViewDef& view, const TableDef& base) const {
    QStringList values, assignments, keyMatch;
    for (const auto& c : base.columns) {
        const QString newValue = QStringLiteral("NEW.") + quote(c.name);
        // An insert through the view passes every column, so a null from the view would replace
        // the column's default; COALESCE puts the default back, e.g. a null taxfree09 is stored as
        // 'NO'.
        values << (c.defaultValue.isEmpty() ? newValue
                                            : QStringLiteral("COALESCE(%1, %2)").arg(newValue, c.defaultValue));
        assignments << quote(c.name) + QStringLiteral(" = ") + newValue;
    }
    // Updates and deletes find the base row by the OLD key values, so an update may change the key
    // itself.
    for (const auto& k : base.primaryKey)
        keyMatch << quote(k) + QStringLiteral(" = OLD.") + quote(k);
    const QString where = keyMatch.join(QStringLiteral(" AND "));
    const QString table = quote(base.name);

    QStringList statements;
    const auto trigger = [&](const QString& suffix, const QString& event, const QString& body) {
        const QString name = quote(view.name + suffix);
        // Each trigger is dropped before it is created, so regenerating works; the names are the
        // view name plus _ins, _upd or _del.
        statements << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name);
        statements << QStringLiteral("CREATE TRIGGER %1 INSTEAD OF %2 ON %3 BEGIN %4; END")
                          .arg(name, event, quote(view.name), body);
    };
    trigger(QStringLiteral("_ins"), QStringLiteral("INSERT"),
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columnList(base.columnNames()), values.join(QStringLiteral(", "))));
    trigger(QStringLiteral("_upd"), QStringLiteral("UPDATE"),
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(QStringLiteral(", ")), where));
    trigger(QStringLiteral("_del"), QStringLiteral("DELETE"), QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where));
    return statements;
}

QString DdlDialect::createVersionTable() const {
    // The column types come from typeName, so they suit the backend: version an integer key,
    // description text of width 255, applied_at text of width 30.
    const QString columns = QStringLiteral("(%1 %2 NOT NULL PRIMARY KEY, %3 %4, %5 %6)")
                                .arg(quote(QStringLiteral("version")), typeName(Column{{}, ColumnType::Integer, 0, {}}),
                                     quote(QStringLiteral("description")),
                                     typeName(Column{{}, ColumnType::Text, 255, {}}), quote(QStringLiteral("applied_at")),
                                     typeName(Column{{}, ColumnType::Text, 30, {}}));
    // SQL Server lacks CREATE TABLE IF NOT EXISTS; OBJECT_ID with type U is the guard.
    if (m_backend == Backend::SqlServer)
        return QStringLiteral("IF OBJECT_ID(N'schema_migrations', N'U') IS NULL CREATE TABLE %1 %2")
            .arg(quote(QStringLiteral("schema_migrations")), columns);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 %2").arg(quote(QStringLiteral("schema_migrations")), columns);
}

QString DdlDialect::lockVersionTable() const {
    // Both locks are held until the transaction ends, so a second process migrating at the same
    // time waits. An empty result for SQLite means there is no statement to run.
    switch (m_backend) {
    case Backend::Postgres:
        return QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(quote(QStringLiteral("schema_migrations")));
    case Backend::SqlServer:
        return QStringLiteral("SELECT COUNT(*) FROM %1 WITH (TABLOCKX, HOLDLOCK)").arg(quote(QStringLiteral("schema_migrations")));
    case Backend::Sqlite:
        break; // the first write of the transaction takes the database's write lock
    }
    return QString();
}

QString DdlDialect::objectExistsQuery() const {
    switch (m_backend) {
    case Backend::Sqlite:
        // Each query binds the name as its one parameter. SQLite compares both sides lowercased,
        // PostgreSQL lowercases only the argument, and SQL Server compares the name as given.
        return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND lower(name) = lower(?)");
    case Backend::Postgres:
        return QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                              "AND table_name = lower(?)");
    case Backend::SqlServer:
        return QStringLiteral("SELECT 1 FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = SCHEMA_NAME() "
                              "AND TABLE_NAME = ?");
    }
    return QString();
}

int DdlDialect::columnsQueryNameField() const {
    return m_backend == Backend::Sqlite ? 1 : 0; // PRAGMA table_info: cid, name, type, ...
}

QString DdlDialect::foreignKeysOnSql() const {
    // SQLite enforces foreign keys only when asked, per connection (and not inside a transaction).
    return m_backend == Backend::Sqlite ? QStringLiteral("PRAGMA foreign_keys = ON") : QString();
}

QString DdlDialect::foreignKeysCheckSql() const {
    return m_backend == Backend::Sqlite ? QStringLiteral("PRAGMA foreign_keys") : QString();
}

QString DdlDialect::columnsQuery(const QString& tableOrView, bool* bindsName) const {
    *bindsName = m_backend != Backend::Sqlite;
    switch (m_backend) {
    case Backend::Sqlite: {
        QString name = tableOrView;
        name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QStringLiteral("PRAGMA table_info(\"%1\")").arg(name);
    }
    case Backend::Postgres:
        return QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                              "current_schema() AND table_name = lower(?) ORDER BY ordinal_position");
    case Backend::SqlServer:
        return QStringLiteral("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = "
                              "SCHEMA_NAME() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION");
    }
    return QString();
}

} // namespace nemosa::schema
