#pragma once

#include "tests/data/DataTestSupport.h"

#include <QByteArray>
#include <QString>

namespace nemosa::test {

/// The shared server's role on a PostgreSQL test database: created with the company policies and the
/// scope key installed (the key also set for this process), dropped again on destruction.
class ServerRole {
public:
    /// Fails the test (and leaves serverText() empty) when the set-up is refused.
    explicit ServerRole(const TestDatabase& db);
    ~ServerRole();
    ServerRole(const ServerRole&) = delete;
    ServerRole& operator=(const ServerRole&) = delete;

    const QString& name() const { return m_name; }
    /// The test database's connection text with the server role as user.
    const QString& serverText() const { return m_serverText; }
    static QByteArray key() { return QByteArrayLiteral("a scope key only the server knows"); }

private:
    const TestDatabase& m_db;
    QString m_name;
    QString m_serverText;
};

} // namespace nemosa::test
