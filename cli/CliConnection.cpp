/*
 * Shared helpers that choose a command's database: removing --connection from the arguments, then
 * resolving the text against the installation's connection or the session's current one.
 */
#include "cli/CliConnection.h"

#include "app/BuiltInProcedures.h"
#include "app/InstalledConnection.h"
#include "common/Session.h"

namespace nemosa::cli {

bool TakeConnectionOption(QStringList& args, QString& connection, CliIo& io) {
    // Only the first --connection is taken; a repeated one stays in args for the caller to deal
    // with.
    const qsizetype at = args.indexOf(QStringLiteral("--connection"));
    if (at < 0)
        return true;
    if (at + 1 >= args.size()) {
        io.err << "--connection: 연결 문자열이 없습니다.\n";
        io.err.flush();
        return false;
    }
    connection = args[at + 1];
    // Removes the flag and its value together, so callers that reject leftover arguments see only
    // the others.
    args.remove(at, 2);
    return true;
}

QString UseConnection(const QString& given, CliIo& io) {
    QString why;
    const QString text = UseGivenOrInstalledConnection(given, &why);
    if (text.isEmpty()) {
        io.err << why << "\n";
        io.err.flush();
    }
    // The data service answers the program's own procedures on this connection too.
    InstallBuiltInProcedures();
    return text;
}

QString UseGivenOrCurrentConnection(const QString& given, CliIo& io) {
    // With no given text and a current session connection, that text is returned as is, without
    // UseConnection or the procedure install.
    if (given.isEmpty() && !Session().ConnectionText.isEmpty())
        return Session().ConnectionText;
    return UseConnection(given, io);
}

} // namespace nemosa::cli
