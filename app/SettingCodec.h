#pragma once

#include <QString>

namespace nemosa {

/// Scrambler key used when the installation gives none.
int DefaultScramblerKey();
/// Unscrambles a my1.ini value; raises InputError for a text that is not a scrambled hex text.
QString DecodeIniSetting(const QString& hex, int key);
/// Scrambles a value for my1.ini.
QString EncodeIniSetting(const QString& text, int key);

} // namespace nemosa
