/*
 * Seeds an SQLite test database with one company, one employee hired 2019-07-15 and one
 * annual-leave attendance row on 2024-08-02. It then runs the leave-ledger command in-process
 * through RunCli, with in-memory text streams standing in for standard input, output and error,
 * and checks the tab-separated table it prints and its exit status.
 */
#include "cli/CliCommands.h"
#include "common/Session.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

// The command line runs the leave procedure through the data road like the ledger window.
TEST(LeaveLedgerCommand, PrintsTheYearsFiguresPerEmployee) {
    // Lives for the whole test, so the message service and session it swaps in are put back when
    // the test ends.
    ScriptedEnvironment env;
    TestDatabase db(schema::Backend::Sqlite);
    db.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, state_chk) values ('C001', '가나상사', 0)"));
    db.exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, dt_ipsa, state_chk) values "
                           "('C001', 'E001', '김철수', '2019-07-15', 0)"));
    db.exec(QStringLiteral("insert into hx_kntae (comp_cd, dt_mon, dt, emp_cd, emp_nm, div_knro, del_chk, state_chk) "
                           "values ('C001', '2024-08', '2024-08-02', 'E001', '김철수', '년차휴가', 0, 0)"));
    QString in, out, err;
    QTextStream inStream(&in), outStream(&out), errStream(&err);
    cli::CliIo io{inStream, outStream, errStream};
    // Mode 2 is passed as text exactly as it would be typed on a command line; the streams are
    // read only after RunCli returns.
    const int status = cli::RunCli({QStringLiteral("leave-ledger"), QStringLiteral("--company"), QStringLiteral("C001"),
                                    QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--mode"),
                                    QStringLiteral("2")},
                                   io);
    EXPECT_EQ(status, 0) << err.toStdString();
    // In the one data row, gisan is the 2024 anniversary of the hire date and ye 5 matches the
    // years from 2019 to 2024. The single August leave day lands in column A08, and every other
    // month column stays 0.
    EXPECT_EQ(out, QStringLiteral("emp_cd\temp_nm\tdt_ipsa\tgisan\tye\ttong\tA01\tA02\tA03\tA04\tA05\tA06\tA07\tA08\tA09\t"
                                  "A10\tA11\tA12\n"
                                  "E001\t김철수\t2019-07-15\t2024-07-15\t5\t0\t0\t0\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\n"));
    // The same streams are reused: without --company the command is refused with status 2, the
    // code the server-setup test also expects for a rejected option.
    EXPECT_EQ(cli::RunCli({QStringLiteral("leave-ledger"), QStringLiteral("--year"), QStringLiteral("2024")}, io), 2);
}
