// Form 1 of the wage ledger (임금대장, four rows per employee) filled through the ledger form writer
// and saved: 300 employees fill the template's own data area; 600 grow it block by block in front
// of the totals.
#include "common/RecordingLauncher.h"
#include "common/MessageServiceGuard.h"
#include "common/ScriptedMessageService.h"
#include "common/NumberFormat.h"
#include "common/Session.h"
#include "data/DataSet.h"
#include "documents/TQZReadExcel.h"
#include "documents/TQZWriteExcel.h"
#include "documents/payreports/WageLedgerForms.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace nemosa;

namespace {

// Builds a column name from a prefix and a two-digit zero-padded number, so Slot("kb", 7) gives
// "kb07" and Slot("kong", 16) gives "kong16".
QString Slot(const char* prefix, int n) { return QLatin1String(prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Ledger rows (pay row fields and the register fields of the ledger query) and register rows.
struct Ledger {
    // rows holds one pay record per employee, employees pairs each emp_cd with a jikcheck text,
    // and items holds a single record with a kb01 text.
    DataSet rows, employees, items;
};

// The record values appended below must follow this field order: 8 texts, 3 numbers, ki_time1..6,
// kb01..kb16, kong01..kong16, which is 49 fields in all.
void Fill(Ledger& l, int count) {
    QList<FieldDef> fields;
    for (const char* t : {"emp_cd", "emp_nm", "ye", "mon", "knro_type1", "dt_ipsa", "tae_taejik_dt", "jumin"})
        fields.append({QLatin1String(t), FieldType::Text});
    for (const char* n : {"wolkb", "sikb", "knmu_ilsu"})
        fields.append({QLatin1String(n), FieldType::Number});
    for (int i = 1; i <= 6; ++i)
        fields.append({QStringLiteral("ki_time%1").arg(i), FieldType::Number});
    for (int k = 1; k <= 16; ++k)
        fields.append({Slot("kb", k), FieldType::Number});
    for (int k = 1; k <= 16; ++k)
        fields.append({Slot("kong", k), FieldType::Number});
    l.rows.SetFields(fields);
    l.rows.Open();
    l.employees.SetFields({{QStringLiteral("emp_cd"), FieldType::Text}, {QStringLiteral("jikcheck"), FieldType::Text}});
    l.employees.Open();
    for (int i = 0; i < count; ++i) {
        const QString code = QStringLiteral("E%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        // wolkb is 2090000 + i, so every employee differs. knro_type1 takes the second text for
        // every third employee (i = 0, 3, 6, ...). tae_taejik_dt stays empty.
        QVariantList v{code, QStringLiteral("사원%1").arg(i + 1), QStringLiteral("2024"), QStringLiteral("07"),
                       i % 3 ? QStringLiteral("월급제") : QStringLiteral("시급제"), QStringLiteral("2020-03-02"), QString(),
                       QStringLiteral("900101-1******"), 2090000.0 + i, 10000.0, 22.0};
        for (int t = 0; t < 6; ++t)
            v.append(1.5 * t);
        for (int k = 1; k <= 16; ++k)
            v.append(k <= 8 ? 100000.0 * k + i : 0.0);
        for (int k = 1; k <= 16; ++k)
            v.append(k <= 6 ? 10000.0 * k : 0.0);
        l.rows.AppendRecord(v);
        l.employees.AppendRecord({code, QStringLiteral("사원")});
    }
    l.items.SetFields({{QStringLiteral("kb01"), FieldType::Text}});
    l.items.Open();
    l.items.AppendRecord({QStringLiteral("기본급")});
}

// main sets the template path before any FillForm1 call reads it.
QString g_template;

// Creates the writer on the template, fills form 1, saves it, and returns the totals row that
// WriteForm1 reports. A throw ends a check or a benchmark run instead of timing a broken file.
int FillForm1(const Ledger& l) {
    TQZWriteExcel w;
    w.Create(QStringLiteral("임금대장"), 1, g_template, QStringLiteral("0001"));
    if (!w.isReady())
        throw std::runtime_error("template not opened");
    // The header passed here is four texts: a year, a month, a day and a company name.
    const int totals = WageLedgerForms::WriteForm1(w, l.rows, l.employees, l.items,
                                                   {QStringLiteral("2024"), QStringLiteral("07"), QStringLiteral("25"),
                                                    QStringLiteral("가나상사")});
    if (!w.WriteActive())
        throw std::runtime_error("not saved");
    return totals;
}

// The last employee's block and the totals row below it.
bool CheckFilledCopy(int count) {
    // Builds fresh data, fills and saves it, then reads the saved copy back from the output folder
    // under the name ending in _0001.xlsx.
    Ledger l;
    Fill(l, count);
    const int totals = FillForm1(l);
    TQZReadExcel r;
    if (!r.Create(QStringLiteral("임금대장"), 1, Session().OutputDataFolder + QStringLiteral("임금대장_0001.xlsx")))
        return false;
    // Expected kb01..kb08 total: count*3,600,000 + 8*(0+...+count-1). For 300 employees that is
    // 1,080,000,000 + 8*44,850 = 1,080,358,800.
    double total = 0;
    for (int i = 0; i < count; ++i)
        for (int k = 1; k <= 8; ++k)
            total += 100000.0 * k + i;
    // Each employee takes four rows below ten rows above, so 300 employees put the totals at row
    // 1210. Column 1 of row 1206 must show "300", and the totals row's column 13 must hold the kb
    // total.
    const bool ok = totals == 10 + 4 * count && r.Read_Single(totals - 4, 1) == QString::number(count) &&
                    r.Read_Single(totals, 1).startsWith(QStringLiteral("합")) &&
                    r.Read_Single(totals, 13) == ShortestDecimalText(total);
    if (!ok)
        std::fprintf(stderr, "%d employees: unexpected cells: totals row %d, M=%s (want %s)\n", count, totals,
                     qPrintable(r.Read_Single(totals, 13)), qPrintable(ShortestDecimalText(total)));
    return ok;
}

// The data is built once, outside the timing. Each iteration creates, fills and saves a whole
// workbook over the same output file, and items processed counts employees.
void BM_WageLedgerForm1(benchmark::State& state) {
    Ledger l;
    Fill(l, int(state.range(0)));
    for (auto _ : state)
        FillForm1(l);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// The temporary directory lives for all of main, so every saved copy lands in it and is removed at
// exit.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    ScriptedMessageService messages;
    MessageServiceGuard guard(&messages);
    RecordingLauncher launcher; // the filled copy is saved, never opened
    SetLauncher(&launcher);
    g_template = QStringLiteral(NEMOSA_TEMPLATE_ROOT "/출력자료/임금대장.xlsx");
    // The trailing slash matters because CheckFilledCopy appends the file name directly.
    Session().OutputDataFolder = dir.path() + QLatin1Char('/');

    // 300 employees fit the template's own data area, and 301 needs one more block. Checking both
    // before benchmarking returns 1 without timings when either layout is wrong.
    if (!CheckFilledCopy(300) || !CheckFilledCopy(301))
        return 1;
    benchmark::RegisterBenchmark("WageLedgerForm1", BM_WageLedgerForm1)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Any message shown by the writer during checks or runs was captured by the scripted service
    // and is reported here.
    if (!messages.texts().isEmpty())
        std::fprintf(stderr, "messages during the run: %s\n", qPrintable(messages.texts().join(QStringLiteral(" | "))));
    // Clears the launcher pointer before the local launcher is destroyed.
    SetLauncher(nullptr);
    return 0;
}
