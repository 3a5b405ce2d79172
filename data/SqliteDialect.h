#pragma once

#include "data/SqlDialect.h"

namespace nemosa {

/// The embedded default: one SQLite file (Data Source = file path; a relative path lies under the
/// data root, an empty one is the data root's "nemosa3.db").
class SqliteDialect : public SqlDialect {
public:
    schema::Backend backend() const override { return schema::Backend::Sqlite; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    void configure(QSqlDatabase& db, const ConnectionSettings& conn) const override;
    QStringList sessionSetup() const override;
    /// SQLite reports no type for expression columns; their values decide.
    FieldDef FieldFromColumn(const QSqlField& column, const QVariantList& samples) const override;
    /// The database file a connection text names.
    static QString FilePath(const ConnectionSettings& conn);
};

} // namespace nemosa
