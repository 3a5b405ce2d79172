/*
 * Entry point of the command-line tool: it wraps the standard streams in text streams, passes the
 * arguments after the program name to RunCli, and returns RunCli's exit code after flushing.
 */
#include "cli/CliCommands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nemosa3-cli"));
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    nemosa::cli::CliIo io{in, out, err};
    const int rc = nemosa::cli::RunCli(QCoreApplication::arguments().mid(1), io);
    out.flush();
    err.flush();
    return rc;
}
