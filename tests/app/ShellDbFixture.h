#pragma once

#include "tests/support/TestSupport.h"

#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <ostream>

/// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace nemosa::test {

/// A shell test on a real SQLite database of its own (schema by the program's migrations), with
/// scripted messages, temporary program folders and the registry values redirected into the
/// temporary folder. Session and dataset slots start empty.
class ShellDbTest : public ::testing::Test {
protected:
    ShellDbTest();
    ~ShellDbTest() override;

    /// Runs a statement with bound values; fails the test on an error.
    void exec(const QString& sql, const QVariantList& values = {});
    /// Rows of a query, columns joined by "|".
    QStringList rows(const QString& sql, const QVariantList& values = {});

    void addLabor(const QString& code, const QString& name);
    void addCompany(const QString& code, const QString& name, const QString& tel = QString(),
                    const QString& memo = QString(), const QString& dae = QString());
    /// storedPwd goes into the row as it is (a hash from PasswordHash::Make, or an old clear text).
    void addMember(const QString& id, const QString& name, const QString& storedPwd, const QString& compCd, int grade);

    ScriptedEnvironment env;
    QString connText;
};

} // namespace nemosa::test
