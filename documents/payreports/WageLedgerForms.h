#pragma once

#include <QString>

namespace nemosa {

class DataSet;
class TQZWriteExcel;

/// What the wage ledger forms take besides the rows: the selected year and month, the company's
/// pay day and name.
struct LedgerFormHeader {
    QString year;
    QString month;
    QString dtPay;
    QString companyName;
};

/// The three Excel forms of the wage ledger (templates 임금대장, 임금대장2, 임금대장3) written into an
/// opened writer from the ledger rows, the employee register rows (employees are located there by
/// emp_cd; a row whose employee is missing leaves its block empty) and the pay-item names. A ledger
/// longer than the template's data area grows the area block by block in front of the totals.
class WageLedgerForms {
public:
    struct Layout {
        int firstRow;  ///< first data row
        int lastRow;   ///< last data row of the template
        int blockRows; ///< rows per employee
    };
    static constexpr Layout Form1{10, 1209, 4};
    static constexpr Layout Form2{7, 906, 3};
    static constexpr Layout Form3{6, 605, 2};

    /// Each returns the first row of the totals block.
    static int WriteForm1(TQZWriteExcel& w, const DataSet& rows, const DataSet& employees, const DataSet& items,
                          const LedgerFormHeader& header);
    static int WriteForm2(TQZWriteExcel& w, const DataSet& rows, const DataSet& employees,
                          const LedgerFormHeader& header);
    static int WriteForm3(TQZWriteExcel& w, const DataSet& rows, const DataSet& employees,
                          const LedgerFormHeader& header);
};

} // namespace nemosa
