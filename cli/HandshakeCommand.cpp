#include "cli/CliCommands.h"
#include "cli/CliConnection.h"

#include "data/TMidServerService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace nemosa::cli {

// handshake [--connection TEXT]: one request envelope as JSON on standard input (the six-element
// array, or {"IDNation": tag, "InObjects": [...]}), the result envelope as a JSON array on standard
// output. The database is the installation's (or --connection); a request names none itself.
int RunHandshakeCommand(const QStringList& arguments, CliIo& io) {
    QStringList args = arguments;
    QString given;
    if (!TakeConnectionOption(args, given, io))
        return 2;
    if (!args.isEmpty()) {
        io.err << "usage: nemosa3-cli handshake [--connection TEXT] < request.json\n";
        io.err.flush();
        return 2;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(io.in.readAll().toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Fail(io, QStringLiteral("handshake: 입력이 올바른 JSON이 아닙니다. ") + parseError.errorString());
    QString tag = QStringLiteral("La--");
    QJsonArray request;
    if (doc.isArray()) {
        request = doc.array();
    } else if (doc.isObject() && doc.object().value(QLatin1String("InObjects")).isArray()) {
        request = doc.object().value(QLatin1String("InObjects")).toArray();
        if (doc.object().contains(QLatin1String("IDNation")))
            tag = doc.object().value(QLatin1String("IDNation")).toVariant().toString();
    } else {
        return Fail(io, QStringLiteral("handshake: 요청은 JSON 배열이나 \"InObjects\" 배열을 가진 객체여야 합니다."));
    }
    const QString connection = UseConnection(given, io);
    if (connection.isEmpty())
        return 1;

    TMidServerService service(QStringLiteral("0"));
    QVariant out;
    const int count = service.DoHandshake(connection, tag, QStringLiteral("nemosa3-cli"), QStringLiteral("."),
                                          request.toVariantList(), out);
    if (count <= 0)
        return Fail(io, QStringLiteral("handshake: 요청을 처리하지 못했습니다 (결과 %1).").arg(count));
    io.out << QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(out.toList())).toJson(QJsonDocument::Compact))
           << "\n";
    io.out.flush();
    return 0;
}

} // namespace nemosa::cli
