#pragma once

#include <QString>

namespace nemosa {

/// Writes one value of the program's registry keys ("\SOFTWARE\VELTRIX" "LASTUSER", …) through
/// QSettings' native scope: the registry on Windows, a configuration file elsewhere. Keys are created
/// when missing; failures are ignored. Nothing of the program reads these values.
void WriteRegistryValue(const QString& key, const QString& name, const QString& value);

/// Reads a value back (tests and diagnosis only).
QString ReadRegistryValue(const QString& key, const QString& name);

} // namespace nemosa
