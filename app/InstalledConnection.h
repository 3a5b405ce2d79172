#pragma once

#include <QString>

namespace nemosa {

class TDMLocal;

/// The connection text of the installation: installs the unscrambler of the stored connection text
/// (the key read by ReadInstall or DMRead) and resolves the session's stored text (a full
/// "Provider=…;" text, a scrambled one, or, when none is set, the embedded file under the data root).
/// The desktop program and nemosa3-cli both take their database from here.
QString InstalledConnectionText(const TDMLocal& dm);

} // namespace nemosa
