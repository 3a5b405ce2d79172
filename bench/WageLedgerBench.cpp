// Form 1 of the wage ledger (임금대장, four rows per employee) filled for 300 employees through the
// spreadsheet writer and saved: once in the template's own data area (room for 300), once grown
// from a single employee block by copying and inserting a block for every further employee.
#include "common/Launcher.h"
#include "common/MessageService.h"
#include "common/NumberFormat.h"
#include "common/Session.h"
#include "documents/TQZReadExcel.h"
#include "documents/TQZWriteExcel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>

using namespace nemosa;

namespace {

constexpr int FirstDataRow = 10;
constexpr int LastDataRow = 1209;
constexpr int BlockRows = 4;

// The slot arrangement of rows r..r+3 (columns I..L, N..Q).
constexpr std::array<std::array<int, 4>, 4> KbLayout{{{1, 8, 2, 3}, {4, 5, 6, 7}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
constexpr std::array<std::array<int, 4>, 4> KongLayout{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};

struct LedgerRow {
    QString name, payType, dtIpsa, dtOut, jumin;
    double workDays = 0, wolkb = 0, sikb = 0;
    std::array<double, 6> times{};
    std::array<double, 17> kb{}, kong{};
};

QList<LedgerRow> Ledger(int count) {
    QList<LedgerRow> rows;
    for (int i = 0; i < count; ++i) {
        LedgerRow r;
        r.name = QStringLiteral("사원%1").arg(i + 1);
        r.payType = i % 3 ? QStringLiteral("월급제") : QStringLiteral("시급제");
        r.dtIpsa = QStringLiteral("2020-03-02");
        r.jumin = QStringLiteral("900101-1******");
        r.workDays = 22;
        r.wolkb = 2090000 + i;
        r.sikb = 10000;
        for (int t = 0; t < 6; ++t)
            r.times[t] = 1.5 * t;
        for (int k = 1; k <= 16; ++k) {
            r.kb[k] = k <= 8 ? 100000.0 * k + i : 0;
            r.kong[k] = k <= 6 ? 10000.0 * k : 0;
        }
        rows.append(r);
    }
    return rows;
}

QString Plain(double x) { return ShortestDecimalText(x); }
QString Grouped(double x) { return FormatFloat(QStringLiteral("#,##0"), x); }
QString Col(int c) { return TQZWriteExcel::Calc_IntToStr(c); }

void FillForm1(const QString& templatePath, const QList<LedgerRow>& rows, bool growByCopy) {
    TQZWriteExcel w;
    w.Create(QStringLiteral("임금대장"), 1, templatePath, QStringLiteral("0001"));
    if (!w.isReady())
        throw std::runtime_error("template not opened");
    w.Write_Single(1, 1, QStringLiteral("2024년07월 분 임금대장"));
    w.Write_Single(3, 1, QStringLiteral("가나상사"));
    w.Write_Single(3, 13, QStringLiteral("급여지급일:2024년8월25일"));
    for (int line = 0; line < 4; ++line)
        for (int k = 0; k < 4; ++k) {
            w.Write_Single(6 + line, 9 + k, QStringLiteral("수당%1").arg(KbLayout[line][k]));
            w.Write_Single(6 + line, 14 + k, QStringLiteral("공제%1").arg(KongLayout[line][k]));
        }
    if (growByCopy) // keep one employee block; every further block is copied from the one above
        w.Row_Delete(FirstDataRow + BlockRows, LastDataRow, QStringLiteral("A"), QStringLiteral("Z"));
    std::array<double, 17> kbTotal{}, kongTotal{};
    double sTotal = 0, dTotal = 0;
    int r = FirstDataRow;
    int seq = 0;
    for (const LedgerRow& e : rows) {
        if (growByCopy && seq > 0)
            w.Write_CopyInsert(r - BlockRows, r - 1, r, r + BlockRows - 1);
        ++seq;
        w.Write_Single(r, 1, QString::number(seq));
        w.Write_Single(r, 2, e.name);
        w.Write_Single(r, 3, e.payType.left(4));
        w.Write_Single(r, 5, e.dtIpsa);
        w.Write_Single(r + 1, 5, e.dtOut);
        w.Write_Single(r + 2, 5, FormatFloat(QStringLiteral("#,###.##"), e.workDays));
        w.Write_Single(r + 3, 5, e.jumin);
        for (int t = 0; t < 3; ++t) {
            w.Write_Single(r + t, 6, FormatFloat(QStringLiteral("#,###.00"), e.times[2 * t]));
            w.Write_Single(r + t, 7, FormatFloat(QStringLiteral("#,###.00"), e.times[2 * t + 1]));
        }
        w.Write_Single(r, 8, Plain(e.wolkb));
        w.Write_Single(r + 3, 8, Plain(e.sikb));
        double s = 0, d = 0;
        for (int line = 0; line < 4; ++line)
            for (int k = 0; k < 4; ++k) {
                const int kb = KbLayout[line][k], kong = KongLayout[line][k];
                w.Write_Single(r + line, 9 + k, Plain(e.kb[kb]));
                w.Write_Single(r + line, 14 + k, Plain(e.kong[kong]));
                s += e.kb[kb];
                d += e.kong[kong];
                kbTotal[kb] += e.kb[kb];
                kongTotal[kong] += e.kong[kong];
            }
        w.Write_Single(r, 13, Plain(s));
        w.Write_Single(r, 18, Plain(d));
        w.Write_Single(r, 19, Plain(s - d));
        sTotal += s;
        dTotal += d;
        r += BlockRows;
    }
    // The unused part of the data area goes; the totals block moves up to the current row.
    const int lastData = growByCopy ? FirstDataRow + BlockRows * qMax<int>(1, int(rows.size())) - 1 : LastDataRow;
    if (r <= lastData)
        w.Row_Delete(r, lastData, Col(1), Col(26));
    for (int line = 0; line < 4; ++line)
        for (int k = 0; k < 4; ++k) {
            w.Write_Single(r + line, 9 + k, Grouped(kbTotal[KbLayout[line][k]]));
            w.Write_Single(r + line, 14 + k, Grouped(kongTotal[KongLayout[line][k]]));
        }
    w.Write_Single(r, 13, Plain(sTotal));
    w.Write_Single(r, 18, Grouped(dTotal));
    w.Write_Single(r, 19, Grouped(sTotal - dTotal));
    if (!w.WriteActive())
        throw std::runtime_error("not saved");
}

QString g_template;

// Both ways must give the same document: the last employee in rows 1206..1209, the totals below.
bool CheckFilledCopy(bool growByCopy) {
    const QList<LedgerRow> rows = Ledger(300);
    FillForm1(g_template, rows, growByCopy);
    TQZReadExcel r;
    if (!r.Create(QStringLiteral("임금대장"), 1, Session().OutputDataFolder + QStringLiteral("임금대장_0001.xlsx")))
        return false;
    double total = 0;
    for (const LedgerRow& e : rows)
        for (int k = 1; k <= 16; ++k)
            total += e.kb[k];
    const bool ok = r.Read_Single(1206, 1) == QStringLiteral("300") && r.Read_Single(1206, 2) == QStringLiteral("사원300") &&
                    r.Read_Single(1210, 1).startsWith(QStringLiteral("합")) &&
                    r.Read_Single(1210, 13) == ShortestDecimalText(total) && r.Read_Single(1214, 1).isEmpty();
    if (!ok)
        std::fprintf(stderr, "%s: unexpected cells: A1206=%s A1210=%s M1210=%s (want %s)\n",
                     growByCopy ? "copy-insert" : "in place", qPrintable(r.Read_Single(1206, 1)),
                     qPrintable(r.Read_Single(1210, 1)), qPrintable(r.Read_Single(1210, 13)),
                     qPrintable(ShortestDecimalText(total)));
    return ok;
}

void BM_WageLedgerForm1(benchmark::State& state, bool growByCopy) {
    const QList<LedgerRow> rows = Ledger(int(state.range(0)));
    for (auto _ : state)
        FillForm1(g_template, rows, growByCopy);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    ScriptedMessageService messages;
    MessageServiceGuard guard(&messages);
    RecordingLauncher launcher;   // the filled copy is saved, never opened
    SetLauncher(&launcher);
    g_template = QStringLiteral(NEMOSA_TEMPLATE_ROOT "/출력자료/임금대장.xlsx");
    Session().OutputDataFolder = dir.path() + QLatin1Char('/');

    if (!CheckFilledCopy(false) || !CheckFilledCopy(true))
        return 1;
    benchmark::RegisterBenchmark("WageLedgerForm1/InTemplateArea", BM_WageLedgerForm1, false)
        ->Arg(300)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WageLedgerForm1/CopyInsertPerEmployee", BM_WageLedgerForm1, true)
        ->Arg(300)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!messages.texts().isEmpty())
        std::fprintf(stderr, "messages during the run: %s\n", qPrintable(messages.texts().join(QStringLiteral(" | "))));
    SetLauncher(nullptr);
    return 0;
}
