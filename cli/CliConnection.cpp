#include "cli/CliConnection.h"

#include "app/BuiltInProcedures.h"
#include "app/TDMLocal.h"
#include "app/InstalledConnection.h"
#include "common/Session.h"

namespace nemosa::cli {

bool TakeConnectionOption(QStringList& args, QString& connection, CliIo& io) {
    const qsizetype at = args.indexOf(QStringLiteral("--connection"));
    if (at < 0)
        return true;
    if (at + 1 >= args.size()) {
        io.err << "--connection: 연결 문자열이 없습니다.\n";
        io.err.flush();
        return false;
    }
    connection = args[at + 1];
    args.remove(at, 2);
    return true;
}

QString UseConnection(const QString& given, CliIo& io) {
    QString text = given;
    if (text.isEmpty()) {
        if (!TDMLocal::InstallFileExists()) {
            io.err << QStringLiteral("설치 설정 파일 %1 이(가) 없습니다. install-config 로 만들거나 --connection 으로 "
                                     "연결 문자열을 주십시오.")
                          .arg(TDMLocal::IniFileName())
                   << "\n";
            io.err.flush();
            return QString();
        }
        TDMLocal dm;
        dm.ReadInstall();
        text = InstalledConnectionText(dm);
    }
    Session().StoredConnText = text;
    Session().ConnectionText = text;
    // The data service answers the program's own procedures on this connection too.
    InstallBuiltInProcedures();
    return text;
}

QString UseGivenOrCurrentConnection(const QString& given, CliIo& io) {
    if (given.isEmpty() && !Session().ConnectionText.isEmpty())
        return Session().ConnectionText;
    return UseConnection(given, io);
}

} // namespace nemosa::cli
