/*
 * Drives the "calc wage-structure" command through in-memory text streams. request() turns a
 * WageCase into the JSON object the command reads (emp, comp, payitem, emppay). runWage() feeds it
 * as input and captures the exit status, output and error text. The tests check that a good
 * request prints the generated row as one JSON line. They also check that malformed JSON, a
 * missing emppay or an engine error exit with status 1.
 */
#include "cli/CliCommands.h"
#include "tests/employees/WageFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

CliRun runWage(const QString& input) {
    // QTextStream reads through a pointer to a modifiable QString, hence the local copy of the
    // const input.
    QString in = input;
    CliRun r;
    QTextStream inStream(&in);
    QTextStream outStream(&r.out);
    QTextStream errStream(&r.err);
    cli::CliIo io{inStream, outStream, errStream};
    r.status = cli::RunCli({QStringLiteral("calc"), QStringLiteral("wage-structure")}, io);
    return r;
}

QString request(const WageCase& w) {
    QJsonObject o;
    o.insert(QStringLiteral("emp"), QJsonObject::fromVariantMap(w.emp));
    o.insert(QStringLiteral("comp"), QJsonObject::fromVariantMap(w.comp));
    // A missing payitem is sent as JSON null rather than left out.
    o.insert(QStringLiteral("payitem"), w.payitem ? QJsonValue(QJsonObject::fromVariantMap(*w.payitem)) : QJsonValue());
    o.insert(QStringLiteral("emppay"), QJsonObject::fromVariantMap(w.emppay));
    return QString::fromUtf8(QJsonDocument(o).toJson());
}

} // namespace

TEST(WageCli, PrintsTheGeneratedRowAsOneJsonLine) {
    WageCase w;
    w.e("Is42", U("매주")).times("ts1", "09:00", "13:00", "00:00");
    const CliRun r = runWage(request(w));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(u'\n'), 1);
    const QJsonObject row = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(row.value(QStringLiteral("tot_timej")).toDouble(), 235); // 174 + 35 + 26
    EXPECT_EQ(row.value(QStringLiteral("sikb1")).toDouble(), 8894);
    EXPECT_EQ(row.value(QStringLiteral("kb02")).toDouble(), 231154);
    EXPECT_EQ(row.value(QStringLiteral("yeon_str1")).toString(), QStringLiteral("(4) * 1.5 * 52 * 1/12"));
    // Compared exactly with 40 / 7 × 365 / 12 (about 173.81), so the printed JSON keeps the
    // unrounded double.
    EXPECT_EQ(row.value(QStringLiteral("day_time")).toDouble(), 40.0 / 7 * 365 / 12);
    EXPECT_EQ(row.value(QStringLiteral("emp_cd")).toString(), QStringLiteral("0001"));
    EXPECT_TRUE(row.contains(QStringLiteral("yeon_str73")));
}

TEST(WageCli, BadJsonAndEngineErrorsExitWithStatusOne) {
    CliRun r = runWage(QStringLiteral("{\"emp\": "));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(r.err.isEmpty());

    // Well-formed JSON without emppay is refused, and the error text names the missing key.
    r = runWage(QStringLiteral("{\"emp\": {}, \"comp\": {}}"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("emppay")));

    WageCase w;
    w.e("hal_rate1", U("abc"));
    r = runWage(request(w));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("연장근로 할증율 'abc'은(는) 올바른 숫자가 아닙니다."))) << r.err.toStdString();
}
