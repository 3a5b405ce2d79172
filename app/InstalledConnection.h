#pragma once

#include <QString>

namespace nemosa {

class TDMLocal;

/// The connection text of the installation: installs the unscrambler of the stored connection text
/// (the key read by ReadInstall or DMRead) and resolves the session's stored text (a full
/// "Provider=…;" text, a scrambled one, or, when none is set, the embedded file under the data root).
/// The desktop program and nemosa3-cli both take their database from here.
QString InstalledConnectionText(const TDMLocal& dm);

/// Points the session at the database a batch program works on: the given connection text, else the
/// one of the installation (my1.ini beside the program). Without either nothing is opened, so that no
/// empty database is made somewhere else: the result is empty and `why` says so in Korean.
/// nemosa3-cli and nemosa3-report take their database from here.
QString UseGivenOrInstalledConnection(const QString& given, QString* why);

} // namespace nemosa
