/*
 * Implements leave-ledger. It parses company, year, mode and connection, points the session at the
 * database and company, and runs one of two leave procedures into the LeaveResult slot. The slot's
 * fields, except state_chk, become a tab-separated title line, then one line per record.
 */
#include "cli/CliCommands.h"

#include "cli/CliConnection.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "documents/payreports/LeaveProcedures.h"
#include "data/SlotNumbers.h"

namespace nemosa::cli {

namespace {


// Returns status 2, which RunCli passes on unchanged.
int usage(CliIo& io) {
    io.err << "usage: nemosa3-cli leave-ledger --company CODE --year YYYY [--mode 1|2] [--connection TEXT]\n";
    io.err.flush();
    return 2;
}

} // namespace

// leave-ledger --company CODE --year YYYY [--mode 1|2]: the annual-leave figures of a year as the
// ledger reads them (mode 1 one reference date for the company, 2 each employee's own), one
// tab-separated line per employee under a title line.
int RunLeaveLedgerCommand(const QStringList& args, CliIo& io) {
    QString company, year, connection;
    QString mode = QStringLiteral("1");
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Every option takes a value, so any argument in the last position, flag or not, is a
        // usage error.
        if (i + 1 >= args.size())
            return usage(io);
        if (a == QStringLiteral("--company"))
            company = args[++i];
        else if (a == QStringLiteral("--year"))
            year = args[++i];
        else if (a == QStringLiteral("--mode"))
            mode = args[++i];
        else if (a == QStringLiteral("--connection"))
            connection = args[++i];
        else
            return usage(io);
    }
    // Whitespace-only company or year is rejected, but accepted values are passed on untrimmed.
    // The mode must be exactly "1" or "2".
    if (company.trimmed().isEmpty() || year.trimmed().isEmpty() ||
        (mode != QStringLiteral("1") && mode != QStringLiteral("2")))
        return usage(io);
    if (UseGivenOrCurrentConnection(connection, io).isEmpty())
        return 1;
    // Set before the procedure runs, after the connection was chosen.
    Session().CurrentCompCode = company;

    // Mode "1" selects the common procedure; the only other value left after validation, "2",
    // selects the per-employee one.
    const QString name = mode == QStringLiteral("1") ? LeaveProcedureCommon : LeaveProcedurePerEmployee;
    // The year becomes a month range: 2024 is sent as "2024-01" for @fdt and "2024-12" for @sdt. A
    // result of zero or less is reported as a failure.
    if (RequestStoredProc(name, slot::LeaveResult, {QStringLiteral("@fcomp"), QStringLiteral("@fdt"), QStringLiteral("@sdt")},
                          {company, year + QStringLiteral("-01"), year + QStringLiteral("-12")}, {4, 7, 7}) <= 0) {
        io.err << name << ": 실행하지 못했습니다.\n";
        io.err.flush();
        return 1;
    }
    // The result is read back from the slot the procedure filled.
    const DataSet& ds = AdoSets()[slot::LeaveResult];
    QStringList names;
    // state_chk is dropped from the title and, since rows follow names, from every row.
    for (const FieldDef& f : ds.Fields())
        if (f.name != QStringLiteral("state_chk"))
            names << f.name;
    io.out << names.join(u'\t') << "\n";
    for (int r = 0; r < ds.RecordCount(); ++r) {
        QStringList values;
        for (const QString& n : names)
            values << ds.TextAt(r, ds.FieldIndex(n));
        io.out << values.join(u'\t') << "\n";
    }
    io.out.flush();
    return 0;
}

} // namespace nemosa::cli
