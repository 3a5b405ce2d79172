#pragma once

#include <QString>

namespace nemosa {

class DataSet;
class TQZWriteExcel;

/// The Excel form of the annual-leave ledger (template 년차대장): one row per result row from row 6
/// on, with the leave entitlement worked out from the years of service.
class LeaveLedgerForm {
public:
    /// Writes the procedure result `result` into an opened writer; employees are located in
    /// `employees` by emp_cd (a row whose employee is missing stays as copied). A year that is no
    /// number raises InputError before anything is written. Returns the number of rows written.
    static int Write(TQZWriteExcel& w, const DataSet& result, const DataSet& employees, const QString& year,
                     const QString& companyName);
};

} // namespace nemosa
