/*
 * Copies the build-time template database for a test and reads whether PostgreSQL tests must run.
 */
#include "tests/support/TemplateDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace nemosa::test {

QString TemplateDatabaseFile() {
    return QStringLiteral(NEMOSA_TEMPLATE_DB);
}

void CopyTemplateDatabase(const QString& file) {
    const QString source = TemplateDatabaseFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QFile::copy will not overwrite, so an old file goes first.
    QFile::remove(file);
    if (!QFile::copy(source, file)) {
        ADD_FAILURE() << "cannot copy the template database " << source.toStdString() << " to " << file.toStdString();
        return;
    }
    // Makes the copy writable by its owner, whatever permissions it carried over.
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

bool PostgresRequired() {
    const QByteArray v = qgetenv("NEMOSA_REQUIRE_PG");
    return !v.isEmpty() && v != "0";
}

} // namespace nemosa::test
