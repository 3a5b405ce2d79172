/*
 * Two calc commands. attendance-day reads a JSON request, copies the row, emp and comp members
 * into KntaeDay, KntaeEmp and KntaeComp, runs CalcDay, and writes back the fields the day holds.
 * night-hours validates two times of day and prints calc_ya's result. Member names are matched
 * without regard to case, and every failure prints to the error stream and returns 1.
 */
#include "cli/CliCommands.h"

#include "attendance/engine/KntaeDay.h"
#include "common/Errors.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace nemosa::cli {

namespace {

int fail(CliIo& io, const QString& text) {
    io.err << text << "\n";
    io.err.flush();
    return 1;
}

// A member by name, whatever its case ("Is40" and "is40" alike).
QJsonValue member(const QJsonObject& o, const QString& name) {
    // When two keys differ only in case, the one iterated first wins. A missing name gives an
    // undefined value.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QString text(const QJsonObject& o, const QString& name) {
    const QJsonValue v = member(o, name);
    // Numbers become text in QString's default form, e.g. 1.5 gives "1.5" and 8 gives "8"; strings
    // are trimmed.
    if (v.isDouble())
        return QString::number(v.toDouble());
    return v.toString().trimmed();
}

double number(const QJsonObject& o, const QString& name) {
    const QJsonValue v = member(o, name);
    // Non-numeric members are converted from their text by TextNumber.
    return v.isDouble() ? v.toDouble() : TextNumber(v.toString());
}

} // namespace

// Reads {"row": {hx_kntae columns}, "emp": {hal_rate1..4, isyahyu}, "comp": {Is40, Is41, is411, Is44}}
// and prints the row with its figures calculated, as one compact JSON object.
int RunAttendanceDayCalc(CliIo& io) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(io.in.readAll().toUtf8(), &parseError);
    // The parse error text is appended only for invalid JSON; valid JSON that is not an object
    // gets the message with an empty tail.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return fail(io, QStringLiteral("attendance-day: 입력이 올바른 JSON 객체가 아닙니다. %1")
                            .arg(parseError.error != QJsonParseError::NoError ? parseError.errorString() : QString()));
    const QJsonObject request = doc.object();
    for (const auto* key : {"row", "emp", "comp"})
        if (!request.value(QLatin1String(key)).isObject())
            return fail(io, QStringLiteral("attendance-day: \"%1\" 객체가 없습니다.").arg(QLatin1String(key)));
    // row is a mutable copy, so members the day does not hold are echoed back unchanged.
    QJsonObject row = request.value(QLatin1String("row")).toObject();
    const QJsonObject e = request.value(QLatin1String("emp")).toObject();
    const QJsonObject c = request.value(QLatin1String("comp")).toObject();

    KntaeDay d;
    d.dt = text(row, QStringLiteral("dt"));
    d.dt_week = text(row, QStringLiteral("dt_week"));
    d.div_knro = text(row, QStringLiteral("div_knro"));
    d.kn_begin = text(row, QStringLiteral("kn_begin"));
    d.kn_end = text(row, QStringLiteral("kn_end"));
    d.kn_hyu = text(row, QStringLiteral("kn_hyu"));
    d.sp_begin = text(row, QStringLiteral("sp_begin"));
    d.sp_end = text(row, QStringLiteral("sp_end"));
    d.div_kong = text(row, QStringLiteral("div_kong"));
    d.kongs_time = number(row, QStringLiteral("kongs_time"));
    d.tot_time = number(row, QStringLiteral("tot_time"));
    d.sil_time = number(row, QStringLiteral("sil_time"));
    for (int n = 1; n <= 7; ++n)
        d.ki(n) = number(row, QStringLiteral("ki_time%1").arg(n));
    // The four rates come first, then the isyahyu text, in the order KntaeEmp takes them.
    const KntaeEmp emp{number(e, QStringLiteral("hal_rate1")), number(e, QStringLiteral("hal_rate2")),
                       number(e, QStringLiteral("hal_rate3")), number(e, QStringLiteral("hal_rate4")),
                       text(e, QStringLiteral("isyahyu"))};
    // The lower-case names still match "Is40" and the like, because member() ignores case.
    const KntaeComp comp{text(c, QStringLiteral("is40")), text(c, QStringLiteral("is41")), text(c, QStringLiteral("is411")),
                         text(c, QStringLiteral("is44"))};
    // Only InputError becomes an exit code of 1 with its text; other exceptions propagate to the
    // caller.
    try {
        CalcDay(d, emp, comp);
    } catch (const InputError& error) {
        return fail(io, error.text());
    }

    // CalcDay may have changed any of these fields, so all of them are written back over the
    // request's values.
    row[QStringLiteral("kn_begin")] = d.kn_begin;
    row[QStringLiteral("kn_end")] = d.kn_end;
    row[QStringLiteral("kn_hyu")] = d.kn_hyu;
    row[QStringLiteral("sp_begin")] = d.sp_begin;
    row[QStringLiteral("sp_end")] = d.sp_end;
    row[QStringLiteral("div_kong")] = d.div_kong;
    row[QStringLiteral("kongs_time")] = d.kongs_time;
    row[QStringLiteral("tot_time")] = d.tot_time;
    row[QStringLiteral("sil_time")] = d.sil_time;
    for (int n = 1; n <= 7; ++n)
        row[QStringLiteral("ki_time%1").arg(n)] = d.ki(n);
    io.out << QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact)) << "\n";
    io.out.flush();
    return 0;
}

// calc night-hours B E: the night hours of a shift from B to E.
int RunNightHoursCalc(const QStringList& args, CliIo& io) {
    if (args.size() != 2)
        return fail(io, QStringLiteral("usage: nemosa3-cli calc night-hours HH:MM HH:MM"));
    for (const QString& t : args)
        if (!IsTimeOfDay(t))
            return fail(io, QStringLiteral("'%1': 형태를 08:00  방식으로 입력바랍니다.").arg(t));
    // Printed with up to 12 significant digits, so fractional hours stay short.
    io.out << QString::number(calc_ya(args[0], args[1]), 'g', 12) << "\n";
    io.out.flush();
    return 0;
}

} // namespace nemosa::cli
