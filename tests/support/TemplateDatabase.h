#pragma once

#include <QString>

namespace nemosa::test {

/// The SQLite database every test starts from: the schema migrated once per build.
QString TemplateDatabaseFile();
/// Puts a copy of the template database at `file`, so that a test's first connection finds it up to
/// date instead of migrating it.
void CopyTemplateDatabase(const QString& file);

/// True when NEMOSA_REQUIRE_PG is set (CI): a PostgreSQL test without a server fails instead of
/// being skipped.
bool PostgresRequired();

} // namespace nemosa::test
