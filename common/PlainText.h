#pragma once

#include <QString>

namespace nemosa {

/// The text without the characters no cell or field may hold: control characters other than tab,
/// line feed and carriage return, U+FFFE and U+FFFF, and halves of surrogate pairs standing alone.
/// (A worksheet holding one of them is an XML file no spreadsheet program opens.)
QString DropControlCharacters(const QString& text);

} // namespace nemosa
