#include "cli/CliCommands.h"
#include "cli/CliConnection.h"

#include "common/Errors.h"
#include "data/CompanyIsolation.h"
#include "data/ConnectionPool.h"
#include "data/SqlDialect.h"

#include <optional>

namespace nemosa::cli {

namespace {

int usage(CliIo& io) {
    io.err << "usage: nemosa3-cli server-setup --role NAME [--password-env VAR] [--key-env VAR] [--connection TEXT]\n";
    io.err.flush();
    return 2;
}

// The value of an environment variable named by an option; secrets never travel on the command line.
std::optional<QString> FromEnvironment(const QString& variable, const QString& what, CliIo& io, bool& failed) {
    if (variable.isEmpty())
        return std::nullopt;
    const QString value = qEnvironmentVariable(variable.toLocal8Bit().constData());
    if (value.isEmpty()) {
        Fail(io, QStringLiteral("환경 변수 %1 에 %2 이(가) 없습니다.").arg(variable, what));
        failed = true;
        return std::nullopt;
    }
    return value;
}

} // namespace

// server-setup --role NAME [--password-env VAR] [--key-env VAR] [--connection TEXT]: with the owner's
// connection, creates or brings up to date the role the shared server connects as, stores the key the
// server signs each request's company with, and installs the company policies.
int RunServerSetupCommand(const QStringList& arguments, CliIo& io) {
    QStringList args = arguments;
    QString given;
    if (!TakeConnectionOption(args, given, io))
        return 2;
    QString role, passwordVar, keyVar;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i + 1 >= args.size())
            return usage(io);
        if (a == QStringLiteral("--role"))
            role = args[++i];
        else if (a == QStringLiteral("--password-env"))
            passwordVar = args[++i];
        else if (a == QStringLiteral("--key-env"))
            keyVar = args[++i];
        else
            return usage(io);
    }
    if (role.isEmpty())
        return usage(io);
    bool failed = false;
    const std::optional<QString> password = FromEnvironment(passwordVar, QStringLiteral("암호"), io, failed);
    const std::optional<QString> key = FromEnvironment(keyVar, QStringLiteral("격리 키"), io, failed);
    if (failed)
        return 1;

    const QString connection = UseConnection(given, io);
    if (connection.isEmpty())
        return 1;
    try {
        if (ParseConnectionText(connection).backend != schema::Backend::Postgres)
            return Fail(io, QStringLiteral("server-setup 은 PostgreSQL 데이터베이스에서만 씁니다."));
        ConnectionPool::Handle owner = ConnectionPool::Acquire(connection);
        QStringList done;
        QString error = SetUpServerRole(owner.db, role, password, &done);
        if (error.isEmpty() && key)
            error = StoreCompanyScopeKey(owner.db, key->toUtf8(), &done);
        if (error.isEmpty())
            error = InstallCompanyPolicies(owner.db, role, &done);
        for (const QString& line : done)
            io.out << line << "\n";
        io.out.flush();
        if (!error.isEmpty())
            return Fail(io, error);
        return 0;
    } catch (const InputError& e) {
        return Fail(io, e.text());
    }
}

} // namespace nemosa::cli
