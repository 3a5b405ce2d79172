// calc insurance | income-tax | severance | minimum-wage: the statutory engines with the figures in
// force read from the database.
#include "cli/CliCommands.h"
#include "cli/CliConnection.h"

#include "common/Errors.h"
#include "payroll/statutory/store/StatutoryStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace nemosa::cli {

namespace {

using namespace nemosa::statutory;

// One to fifteen digits, with no sign or decimal point, always fits a qint64; leading zeros are
// accepted, so "007" gives 7.
qint64 WholeNumber(const QString& text, const QString& what) {
    static const QRegularExpression re(QStringLiteral("^\\d{1,15}$"));
    if (!re.match(text).hasMatch())
        throw InputError(what + QStringLiteral("은(는) 0 이상의 정수입니다: ") + text);
    return text.toLongLong();
}

// After IsMonthText, plain text order matches month order because both parts are zero-padded:
// "2018-12" sorts before "2019-01".
QString Month(const QString& text, const QString& first) {
    if (!IsMonthText(text))
        throw InputError(QStringLiteral("월은 YYYY-MM 형식입니다: ") + text);
    if (text < first)
        throw InputError(QStringLiteral("%1 이후의 월만 계산합니다: %2").arg(first, text));
    return text;
}

// Turns hundredths into won with two decimals: 123456 gives "1234.56" and 5 gives "0.05".
QString JeonNumber(qint64 jeon) {
    return QStringLiteral("%1.%2").arg(jeon / 100).arg(jeon % 100, 2, 10, QLatin1Char('0'));
}

QString Insurance(const QStringList& a) {
    if (a.size() != 2)
        throw InputError(QStringLiteral("usage: nemosa3-cli calc insurance MONTH BASE"));
    // Insurance months start at 2019-01; the four shares are printed as a JSON object.
    const QString month = Month(a[0], QStringLiteral("2019-01"));
    const InsuranceShares s = ComputeInsurance(LoadFiguresInForce(month), WholeNumber(a[1], QStringLiteral("BASE")));
    return QStringLiteral("{\"pension\": %1, \"health\": %2, \"care\": %3, \"employment\": %4}")
        .arg(s.pension)
        .arg(s.health)
        .arg(s.care)
        .arg(s.employment);
}

QString IncomeTaxCalc(const QStringList& a) {
    if (a.size() != 4 && a.size() != 5)
        throw InputError(QStringLiteral("usage: nemosa3-cli calc income-tax MONTH PAY FAMILY CHILDREN [PERCENT]"));
    const QString month = Month(a[0], QStringLiteral("2024-03"));
    const qint64 pay = WholeNumber(a[1], QStringLiteral("PAY"));
    const qint64 family = WholeNumber(a[2], QStringLiteral("FAMILY"));
    const qint64 children = WholeNumber(a[3], QStringLiteral("CHILDREN"));
    // PERCENT defaults to 100, and each count is capped at 1000 before narrowing to int.
    const qint64 percent = a.size() == 5 ? WholeNumber(a[4], QStringLiteral("PERCENT")) : 100;
    if (family > 1000 || children > 1000 || percent > 1000)
        throw InputError(QStringLiteral("가족수, 자녀수 또는 비율이 너무 큽니다."));
    // The tax is computed as of the first day of the month.
    const QDate date = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
    const IncomeTax t = ComputeIncomeTax(LoadFiguresInForce(month), date, pay, int(family), int(children), int(percent));
    return QStringLiteral("{\"income_tax\": %1, \"local_tax\": %2}").arg(t.incomeTax).arg(t.localTax);
}

// A missing or malformed date throws, so both entry and exit are required.
QDate DateField(const QJsonObject& o, const QString& key) {
    const QDate d = QDate::fromString(o.value(key).toString(), Qt::ISODate);
    if (!d.isValid())
        throw InputError(QStringLiteral("%1은(는) YYYY-MM-DD 날짜입니다.").arg(key));
    return d;
}

// A whole number of won; `cents` accepts two decimals and returns 1/100 units.
qint64 AmountField(const QJsonObject& o, const QString& key, bool cents = false) {
    // A missing amount counts as 0, so only wages_3m is required, and it is checked by the caller.
    if (!o.contains(key))
        return 0;
    const QJsonValue v = o.value(key);
    const QString text = v.isDouble() ? QString::number(v.toDouble(), 'f', cents ? 2 : 0) : QString();
    const double scaled = v.toDouble() * (cents ? 100 : 1);
    // The value must be a number from 0 to 1e13 and, once scaled, an integer within 1e-6. With
    // cents, 12345.67 gives 1234567 and 12345.678 is rejected; without cents, 100.5 is rejected.
    if (!v.isDouble() || v.toDouble() < 0 || v.toDouble() > 1e13 || qAbs(scaled - qRound64(scaled)) > 1e-6)
        throw InputError(QStringLiteral("%1은(는) 0 이상의 %2입니다.")
                             .arg(key, cents ? QStringLiteral("금액(소수 둘째 자리까지)") : QStringLiteral("정수")));
    return qRound64(scaled);
}

QString SeveranceCalc(const QStringList& a, QTextStream& in) {
    if (!a.isEmpty())
        throw InputError(QStringLiteral("usage: nemosa3-cli calc severance < request.json"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll().toUtf8(), &parseError);
    if (!doc.isObject())
        throw InputError(QStringLiteral("JSON 객체를 읽을 수 없습니다: ") + parseError.errorString());
    const QJsonObject o = doc.object();
    if (!o.contains(QStringLiteral("wages_3m")))
        throw InputError(QStringLiteral("wages_3m이 없습니다."));
    SeveranceInput input;
    input.entry = DateField(o, QStringLiteral("entry"));
    input.exit = DateField(o, QStringLiteral("exit"));
    input.wages3m = AmountField(o, QStringLiteral("wages_3m"));
    input.bonus12m = AmountField(o, QStringLiteral("bonus_12m"));
    input.leavePay = AmountField(o, QStringLiteral("leave_pay"));
    input.ordinaryDailyJeon = AmountField(o, QStringLiteral("ordinary_daily"), true);
    const SeveranceResult r = ComputeSeverance(input);
    // When the engine computes no tax, both tax members print as JSON null.
    const QString tax = r.taxComputed ? QString::number(r.retirementIncomeTax) : QStringLiteral("null");
    const QString local = r.taxComputed ? QString::number(r.localTax) : QStringLiteral("null");
    return QStringLiteral("{\"service_days\": %1, \"period_days\": %2, \"average_daily\": %3, \"daily\": %4, "
                          "\"severance\": %5, \"service_years\": %6, \"retirement_income_tax\": %7, \"local_tax\": %8}")
        .arg(r.serviceDays)
        .arg(r.periodDays)
        .arg(JeonNumber(r.averageDailyJeon), JeonNumber(r.dailyJeon))
        .arg(r.severance)
        .arg(r.serviceYears)
        .arg(tax, local);
}

QString MinimumWageCalc(const QStringList& a) {
    if (a.size() != 1)
        throw InputError(QStringLiteral("usage: nemosa3-cli calc minimum-wage DATE"));
    const QDate date = QDate::fromString(a[0], Qt::ISODate);
    if (!date.isValid())
        throw InputError(QStringLiteral("날짜는 YYYY-MM-DD 형식입니다: ") + a[0]);
    // The figure is looked up by the date's month, so "2025-06-15" reads the value in force for
    // "2025-06". An empty value means none applies.
    const QString value = FigureInForce(figure::MinimumWage, date.toString(QStringLiteral("yyyy-MM")));
    if (value.isEmpty())
        throw InputError(QStringLiteral("%1에 적용할 최저임금이 없습니다.").arg(a[0]));
    return value;
}

} // namespace

// Returns -1 for other names, so a caller can try another table. Otherwise it exits 1 on any
// failure and 0 after printing one line.
int RunStatutoryCalc(const QString& name, const QStringList& args, CliIo& io) {
    static const QStringList names = {QStringLiteral("insurance"), QStringLiteral("income-tax"),
                                      QStringLiteral("severance"), QStringLiteral("minimum-wage")};
    if (!names.contains(name))
        return -1;
    QStringList a = args;
    QString connection;
    // Removes a --connection option from the argument copy before the calculators count arguments.
    if (!TakeConnectionOption(a, connection, io))
        return 1;
    // Severance needs no dated figure; the others read the figures in force from the database.
    if (name != names[2] && UseGivenOrCurrentConnection(connection, io).isEmpty())
        return 1;
    // InputError and any other standard exception both end with their text on the error stream and
    // exit code 1.
    try {
        QString line;
        if (name == names[0])
            line = Insurance(a);
        else if (name == names[1])
            line = IncomeTaxCalc(a);
        else if (name == names[2])
            line = SeveranceCalc(a, io.in);
        else
            line = MinimumWageCalc(a);
        io.out << line << "\n";
        io.out.flush();
        return 0;
    } catch (const InputError& e) {
        io.err << e.text() << "\n";
    } catch (const std::exception& e) {
        io.err << QString::fromUtf8(e.what()) << "\n";
    }
    io.err.flush();
    return 1;
}

} // namespace nemosa::cli
