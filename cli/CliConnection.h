#pragma once

#include "cli/CliCommands.h"

namespace nemosa::cli {

/// Takes "--connection TEXT" out of args; the text, or an empty one when it is not given.
/// False (and a usage line on the error stream) when the option has no value.
bool TakeConnectionOption(QStringList& args, QString& connection, CliIo& io);

/// Points the session at the database a command works on: the given connection text, else the one
/// of the installation (my1.ini beside the program, as the desktop program reads it). Without either
/// nothing is opened: the command must not make an empty database somewhere else. Returns the
/// connection text, or an empty one after writing why on the error stream.
QString UseConnection(const QString& given, CliIo& io);

/// As UseConnection, but a connection the process already works on (an in-process caller) is kept
/// when none is given.
QString UseGivenOrCurrentConnection(const QString& given, CliIo& io);

} // namespace nemosa::cli
