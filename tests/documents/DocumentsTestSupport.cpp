/*
 * Builds the environment the document tests run in. It starts a fresh session and sets up an
 * installation root whose Excel/출력자료 and Excel/입력자료 folders hold copies of every built .xlsx
 * template. It also sets a company 가나상사 whose output folder already exists. WriteSmallTemplate
 * writes the compact workbook that the writer tests fill.
 */
#include "tests/documents/DocumentsTestSupport.h"

#include "common/AppPaths.h"
#include "common/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nemosa::test {

DocumentEnvironment::DocumentEnvironment() {
    ResetSession();
    const QString install = path(QStringLiteral("install"));
    QDir(install).mkpath(QStringLiteral("Excel/출력자료"));
    QDir(install).mkpath(QStringLiteral("Excel/입력자료"));
    for (const QString& sub : {QStringLiteral("출력자료"), QStringLiteral("입력자료")}) {
        // NEMOSA_TEMPLATE_ROOT is joined at compile time, so the copies come from the build tree's
        // generated templates.
        const QDir from(QStringLiteral(NEMOSA_TEMPLATE_ROOT "/") + sub);
        for (const QString& f : from.entryList({QStringLiteral("*.xlsx")}, QDir::Files))
            QFile::copy(from.filePath(f), install + QStringLiteral("/Excel/") + sub + QLatin1Char('/') + f);
    }
    Session().CompFolderName = QStringLiteral("가나상사");
    Session().CurrentCompName = QStringLiteral("가나상사");
    // The trailing slash lets callers append a file name straight to outputFolder().
    const QString out = path(QStringLiteral("data/가나상사/출력자료/"));
    QDir().mkpath(out);
    Session().OutputDataFolder = out;
}

// Reads from the build tree rather than the installed copies, so it needs no environment.
QString DocumentEnvironment::BuiltTemplate(const QString& baseName) {
    return QStringLiteral(NEMOSA_TEMPLATE_ROOT "/출력자료/") + baseName + QStringLiteral(".xlsx");
}

QString DocumentEnvironment::outputFolder() const {
    return Session().OutputDataFolder;
}

void WriteSmallTemplate(const QString& path) {
    xlsx::Workbook book;
    book.createBlank({QStringLiteral("표"), QStringLiteral("다른시트")});
    xlsx::Worksheet* ws = book.sheet(QStringLiteral("표"));
    xlsx::CellStyle boxed;
    boxed.border = QStringLiteral("thin");
    boxed.bold = true;
    // The index returned by add is what setStyle takes for A3.
    const int box = book.styles().add(boxed);
    ws->setText(1, 1, QStringLiteral("제목"));
    ws->merge({1, 1, 1, 3});
    ws->setText(3, 1, QStringLiteral("기본급"));
    ws->setStyle(3, 1, box);
    ws->setNumber(3, 2, 1000);
    ws->setFormula(3, 3, QStringLiteral("=B3*2"));
    ws->setRowHeight(3, 30);
    ws->setFormula(4, 2, QStringLiteral("SUM(B3:B3)"));
    ws->setText(5, 2, QStringLiteral("합계"));
    ws->merge({5, 2, 5, 3});
    // Gives the workbook a reference into 표 from another sheet.
    book.sheet(QStringLiteral("다른시트"))->setFormula(1, 1, QStringLiteral("표!B5+표!B3"));
    // The target folder may not exist yet, so it is created first; a failed save stops the whole
    // test run.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!book.save(path))
        qFatal("cannot write the small template");
}

} // namespace nemosa::test
