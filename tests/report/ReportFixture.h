#pragma once

#include "tests/documents/payreports/PayReportsFixture.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace nemosa::test {

/// The sample company of the report tests: 가나상사 (C001) with three employees paid for January
/// 2024 (급여): 사원1 with calculation texts and a bank account, 사원2 with an account, 사원3 without;
/// 사원1 took annual leave on 5 January and 4 March 2024.
class ReportFixture {
public:
    explicit ReportFixture(schema::Backend backend);
    bool available() const { return f.db.available(); }

    /// Runs the program in-process with --no-open (unless `open`), --connection and --output-dir out;
    /// `stdOut` and `stdErr` get what it wrote.
    int run(const QString& request, QString* stdOut = nullptr, QString* stdErr = nullptr, bool open = false);
    /// The files of the output folder.
    QStringList outputFiles() const;

    PayReportsFixture f;
    QTemporaryDir out;
};

/// The text of a PDF by pdftotext, every whitespace removed.
QString PdfText(const QString& path);
/// The number of pages of a PDF (pdfinfo).
int PdfPages(const QString& path);
/// The text with every whitespace and control character removed.
QString Squeezed(const QString& text);

} // namespace nemosa::test
