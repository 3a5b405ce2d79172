#pragma once

#include "documents/TQZReadExcel.h"
#include "tests/data/DataTestSupport.h"
#include "tests/documents/DocumentsTestSupport.h"

#include <QString>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace nemosa::test {

/// Company "C001" (가나상사) with pay items, the delivered cell maps and employees of every work type
/// and contract type with their break and special-work periods and pay structures, on the backend
/// of the test parameter; the generated templates under the installation root.
class EmpDocumentsFixture : public ::testing::TestWithParam<schema::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Inserts an employee: the given columns over a day worker 09:00-18:00 with a break of an hour.
    void addEmployee(const QString& code, const QString& name, const QVariantMap& columns);
    /// Inserts a break (work type, day or shift) or special-work period of an employee.
    void addPeriod(const QString& emp, const QString& div1, const QString& div2, const QString& sno,
                   const QString& begin, const QString& end, const QString& length);
    /// Inserts a pay-structure row.
    void addPayStructure(const QString& emp, const QVariantMap& columns);
    /// Runs a statement with the values of `columns` as quoted literals (numbers as they are).
    void insert(const QString& table, const QVariantMap& columns);

    /// The filled copy of a document in the output folder.
    QString output(const QString& fileName) const;
    /// A written copy opened with the spreadsheet reader on its worksheet (ADD_FAILURE when missing).
    std::unique_ptr<TQZReadExcel> read(const QString& file, const QString& sheet) const;

    DocumentEnvironment env;
    QString outputFolder;
    std::unique_ptr<TestDatabase> db;
};

} // namespace nemosa::test
