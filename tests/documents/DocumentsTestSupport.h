#pragma once

#include "documents/workbook/Workbook.h"
#include "tests/support/TestSupport.h"

#include <QString>

namespace nemosa::test {

/// A scripted environment whose installation root holds the generated templates and whose
/// session has an existing output folder.
class DocumentEnvironment : public ScriptedEnvironment {
public:
    DocumentEnvironment();
    /// Where a template description's workbook landed in the build tree.
    static QString BuiltTemplate(const QString& baseName);
    QString outputFolder() const;
};

/// Writes a small workbook to `path` (in a folder named 출력자료) for writer tests: worksheet
/// "표", A1 "제목" merged A1:C1, row 3 with a bordered text, a number and a formula =B3*2, row 4
/// a second formula =SUM(B3:B3), row 5 a merged B5:C5, row 3 height 30.
void WriteSmallTemplate(const QString& path);

} // namespace nemosa::test
