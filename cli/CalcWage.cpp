/*
 * Reads a wage-structure request as JSON from the input stream and checks its shape. It hands the
 * emp, comp, optional payitem and emppay objects to GenerateWageStructure as variant maps and
 * writes the returned row as one compact JSON line. Every rejection goes through Fail, so the
 * caller gets status 1 and a message on the error stream; success returns 0.
 */
#include "cli/CliCommands.h"

#include "employees/WageStructure.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <optional>

namespace nemosa::cli {

// Reads {"emp": {...}, "comp": {...}, "payitem": {...} or null, "emppay": {...}} and prints the
// resulting hx_emppay row as one compact JSON object.
int RunWageStructureCalc(CliIo& io) {
    const QByteArray input = io.in.readAll().toUtf8();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(input, &parseError);
    // The second condition catches valid JSON that is an array or a scalar; then no parse error
    // exists, so the argument is empty and only the message prefix is printed.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return Fail(io, QStringLiteral("wage-structure: 입력이 올바른 JSON 객체가 아닙니다. %1")
                            .arg(parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                              : QString()));
    const QJsonObject request = doc.object();
    // A missing key reads as undefined and fails here. The message names the first of the three
    // that is not an object.
    for (const auto* key : {"emp", "comp", "emppay"}) {
        if (!request.value(QLatin1String(key)).isObject())
            return Fail(io, QStringLiteral("wage-structure: \"%1\" 객체가 없습니다.").arg(QLatin1String(key)));
    }
    const QJsonValue payitemValue = request.value(QLatin1String("payitem"));
    // payitem may be absent, null or an object; a number, string, boolean or array is rejected.
    if (!payitemValue.isObject() && !payitemValue.isNull() && !payitemValue.isUndefined())
        return Fail(io, QStringLiteral("wage-structure: \"payitem\"은 객체 또는 null이어야 합니다."));
    // Stays empty unless payitem is an object, so absent and null both reach GenerateWageStructure
    // as no value.
    std::optional<QVariantMap> payitem;
    if (payitemValue.isObject())
        payitem = payitemValue.toObject().toVariantMap();

    const WageStructureResult result = GenerateWageStructure(
        request.value(QLatin1String("emp")).toObject().toVariantMap(),
        request.value(QLatin1String("comp")).toObject().toVariantMap(), payitem,
        request.value(QLatin1String("emppay")).toObject().toVariantMap());
    if (!result.ok)
        return Fail(io, result.error);

    // Compact output keeps the whole row on a single line, followed by one line break.
    io.out << QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(result.row)).toJson(QJsonDocument::Compact))
           << "\n";
    io.out.flush();
    return 0;
}

} // namespace nemosa::cli
