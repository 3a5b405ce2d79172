#pragma once

#include "cli/CliCommands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace nemosa::test {

/// What one nemosa3-cli run printed and returned.
struct CliRun {
    int status;
    QString out;
    QString err;
};

/// Runs nemosa3-cli in-process with `input` on its standard input.
inline CliRun RunCliWith(const QStringList& args, const QString& input = QString()) {
    QString in = input, out, err;
    QTextStream inStream(&in), outStream(&out), errStream(&err);
    cli::CliIo io{inStream, outStream, errStream};
    const int status = cli::RunCli(args, io);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

} // namespace nemosa::test
