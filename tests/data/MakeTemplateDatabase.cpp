// Builds the SQLite database every test starts from: the schema migrated and seeded once per build,
// through the same connection set-up the program uses. Tests copy the file instead of migrating a
// fresh database each.
//   nemosa_test_template_db OUTPUT
#include "data/ConnectionPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <cstdio>
#include <exception>

using namespace nemosa;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: nemosa_test_template_db OUTPUT\n");
        return 2;
    }
    const QString output = args.at(1);
    const QString work = output + QStringLiteral(".part");
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(work + suffix);
    QDir().mkpath(QFileInfo(output).absolutePath());
    try {
        ConnectionPool::Handle h = ConnectionPool::Acquire(QStringLiteral("Provider=SQLite;Data Source=") + work);
        // One self-contained file: the write-ahead log is folded in and switched off for the copy.
        QSqlQuery(h.db).exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nemosa_test_template_db: %s\n", e.what());
        return 1;
    }
    ConnectionPool::CloseAll();
    QFile::remove(output);
    if (!QFile::rename(work, output)) {
        std::fprintf(stderr, "nemosa_test_template_db: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
