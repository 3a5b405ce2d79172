#pragma once

#include "employees/register/EmpRegisterHooks.h"
#include "employees/register/TfmIns_Emp.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class QLineEdit;
class QComboBox;

namespace nemosa::test {

/// A register window over a fresh SQLite database in a temporary folder: company "C001" (40시간,
/// 무급휴무) with pay items (kb09 "가족수당" flagged IsCh "YES", kb10 "식대" not flagged).
class RegisterFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs a statement through the data road; fails the test when the database refuses it.
    void exec(const QString& sql);
    /// The rows of a query, values joined by "|".
    QStringList rows(const QString& sql);
    /// One value of a query's first row.
    QString value(const QString& sql);

    /// Opens a fresh window (after changing the session, for instance).
    void openWindow();
    /// Types into a bound box of the window and leaves it.
    void type(const QString& objectName, const QString& text);
    void choose(const QString& objectName, const QString& text);
    QLineEdit* edit(const QString& objectName) const;
    QComboBox* combo(const QString& objectName) const;
    /// Inserts an employee and gives it a name and contracted pay.
    QString addEmployee(const QString& name, const QString& payment);

    ScriptedEnvironment env;
    std::unique_ptr<TfmIns_Emp> win;
    EmpRegisterHooks savedHooks;
};

} // namespace nemosa::test
