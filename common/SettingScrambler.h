#pragma once

#include <QString>

// The scrambler of stored settings (server addresses, the stored connection text): the plain
// text's UTF-8 bytes are combined with a running 16-bit key that changes after every byte and
// written as hex pairs. It keeps a setting from being read at a glance; it is no encryption.
namespace nemosa {

/// The key used when the installation sets none (the default of the scrambler-key setting).
quint16 DefaultSettingKey();

/// Each pair of hex digits becomes one character (code 0..255); an odd last digit is ignored.
/// Throws InputError ("'zz'은(는) 올바른 16진수가 아닙니다.") for a pair that is not two hex digits.
QString HexToText(const QString& h);

/// Unscrambles a text written by EncodeSetting with the same key. Throws like HexToText.
QString DecodeSetting(const QString& h, quint16 key);

/// Scrambles a plain text into upper-case hex pairs that DecodeSetting reads back.
QString EncodeSetting(const QString& plain, quint16 key);

} // namespace nemosa
