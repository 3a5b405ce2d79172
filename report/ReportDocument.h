#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The page model every report is built into before it is written as PDF, as a workbook or printed:
// a title, the header (company name and period) and blocks of labelled facts and column tables.
namespace nemosa::report {

struct ReportColumn {
    QString title;
    double width = 1;    ///< share of the table width
    bool number = false; ///< right-aligned (numbers), else left
};

/// One block: an optional caption, labelled facts drawn as a grid of pairs, then a table with an
/// optional totals row. A table's rows may run over several pages (the title row is repeated).
struct ReportBlock {
    QString caption;
    QList<QPair<QString, QString>> facts;
    int factsPerLine = 3;
    QList<ReportColumn> columns;
    QList<QStringList> rows;
    QStringList totals; ///< empty: no totals row
    QString note;       ///< a line under the table (e.g. "계산방법은 ...")
};

struct ReportDocument {
    QString title; ///< "임금대장"
    QString companyName;
    QString period;   ///< "2024년 01월 급여" ...
    QString baseName; ///< file name without extension
    bool landscape = false;
    /// 0: the blocks follow one another; n: every block gets one n-th of a page, n to a page
    /// (pay slips one or two a page).
    int blocksPerPage = 0;
    QList<ReportBlock> blocks;
};

} // namespace nemosa::report
