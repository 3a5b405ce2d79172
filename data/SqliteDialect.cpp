#include "data/SqliteDialect.h"

#include "common/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlField>

namespace nemosa {

QString SqliteDialect::FilePath(const ConnectionSettings& conn) {
    if (conn.dataSource.isEmpty())
        return QDir(AppPaths::DataRoot()).filePath(QStringLiteral("nemosa3.db"));
    if (QFileInfo(conn.dataSource).isRelative())
        return QDir(AppPaths::DataRoot()).filePath(conn.dataSource);
    return conn.dataSource;
}

void SqliteDialect::configure(QSqlDatabase& db, const ConnectionSettings& conn) const {
    const QString path = FilePath(conn);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The database holds wages and resident numbers: the file is created for its owner only (SQLite
    // gives its journal files the same permissions), and an existing file is narrowed to that.
    QFile file(path);
    if (file.exists() || file.open(QIODevice::WriteOnly))
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
}

QStringList SqliteDialect::sessionSetup() const {
    // Write-ahead log with NORMAL sync: a commit no longer waits for the disk; a power cut may lose
    // the last commits but never corrupts the file (docs/database.md).
    return {ddl().foreignKeysOnSql(), QStringLiteral("PRAGMA journal_mode = WAL"),
            QStringLiteral("PRAGMA synchronous = NORMAL")};
}

FieldDef SqliteDialect::FieldFromColumn(const QSqlField& column, const QVariantList& samples) const {
    FieldDef f = SqlDialect::FieldFromColumn(column, samples);
    if (f.type != FieldType::Text || samples.isEmpty())
        return f;
    bool anyValue = false, allInt = true, allNumeric = true;
    for (const QVariant& v : samples) {
        if (!v.isValid() || v.isNull())
            continue;
        anyValue = true;
        const int t = v.metaType().id();
        if (t != QMetaType::LongLong && t != QMetaType::Int)
            allInt = false;
        if (t != QMetaType::LongLong && t != QMetaType::Int && t != QMetaType::Double)
            allNumeric = false;
    }
    if (anyValue && allInt)
        f.type = FieldType::Integer;
    else if (anyValue && allNumeric)
        f.type = FieldType::Number;
    return f;
}

} // namespace nemosa
