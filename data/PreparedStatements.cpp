#include "data/PreparedStatements.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>

namespace nemosa {

namespace {

// Statement texts are built from a table's columns: a connection sees few of them. Past this many
// the connection's statements are dropped and prepared again as they come.
constexpr int kMaxPerConnection = 64;

using Statements = QHash<QString, std::shared_ptr<QSqlQuery>>;

QHash<QString, Statements>& Kept() {
    static QHash<QString, Statements> kept;
    // Gone with the application object, before the drivers they run on.
    static const bool cleanup = [] {
        qAddPostRoutine([] { Kept().clear(); });
        return true;
    }();
    Q_UNUSED(cleanup);
    return kept;
}

} // namespace

PreparedStatements::Statement PreparedStatements::Get(const QSqlDatabase& db, const QString& sql) {
    Statements& mine = Kept()[db.connectionName()];
    const auto it = mine.constFind(sql);
    if (it != mine.constEnd())
        return {it.value(), true};
    auto q = std::make_shared<QSqlQuery>(db);
    if (!q->prepare(sql))
        return {q, false};
    if (mine.size() >= kMaxPerConnection)
        mine.clear();
    mine.insert(sql, q);
    return {q, true};
}

void PreparedStatements::Forget(const QString& connectionName) {
    if (connectionName.isEmpty())
        Kept().clear();
    else
        Kept().remove(connectionName);
}

} // namespace nemosa
