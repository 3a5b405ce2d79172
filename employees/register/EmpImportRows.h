#pragma once

#include "common/StringGrid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Reading the employee import sheet "자료입력" into checked rows (no database, no window).
namespace nemosa::emp {

/// One employee read from the sheet: hx_emp columns with their values (payment as a number,
/// issex from the resident number); sheetRow is the worksheet row it came from.
struct ImportedEmployee {
    int sheetRow = 0;
    QVariantMap values;
};

struct ImportSheet {
    QList<ImportedEmployee> rows; ///< the rows that passed every check, in sheet order
    QStringList errors;           ///< "<row>행 <heading>: <what is wrong>", one per refused row
    QString fatal;                ///< the file cannot be read at all (missing columns); no row is taken
};

/// The headings of row 3 of the sheet, in the template's column order B..U.
QStringList ImportHeadings();

/// Reads a grid filled from worksheet row 3 on with the cells at their worksheet positions (grid
/// cell (c - 1, r - 1) = sheet cell (r, c)): the headings of row 3 locate the columns, the employees
/// follow from row 4. Empty rows are passed over; a row with a wrong value is refused as a whole.
ImportSheet ReadImportSheet(const StringGrid& grid);

} // namespace nemosa::emp
