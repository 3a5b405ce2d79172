/*
 * Scrambles and unscrambles stored settings: each UTF-8 byte is XORed with the high byte of a
 * 16-bit running key, which then advances from the scrambled byte, so decoding must replay the
 * same key sequence from the same start key.
 */
#include "common/SettingScrambler.h"

#include "common/Errors.h"

#include <QByteArray>

namespace nemosa {

namespace {

constexpr quint16 kMultiplier = 28469;
constexpr quint16 kIncrement = 14057;

// The key after one scrambled byte: it depends on the scrambled byte, so a changed byte
// changes everything after it.
quint16 nextKey(quint16 key, quint8 scrambled) {
    // The quint16 cast wraps the arithmetic modulo 65536.
    return quint16((unsigned(scrambled) + key) * kMultiplier + kIncrement);
}

int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

} // namespace

quint16 DefaultSettingKey() {
    return 20917;
}

QString HexToText(const QString& h) {
    QString out;
    out.reserve(h.size() / 2);
    for (qsizetype i = 0; i + 1 < h.size(); i += 2) {
        const int hi = hexDigit(h.at(i));
        const int lo = hexDigit(h.at(i + 1));
        if (hi < 0 || lo < 0)
            throw InputError(QStringLiteral("'%1'은(는) 올바른 16진수가 아닙니다.").arg(h.mid(i, 2)));
        // Each pair gives one character code 0..255, later read back as one scrambled byte.
        out += QChar(char16_t(hi * 16 + lo));
    }
    return out;
}

QString DecodeSetting(const QString& h, quint16 key) {
    const QString scrambled = HexToText(h);
    QByteArray bytes;
    bytes.reserve(scrambled.size());
    for (const QChar c : scrambled) {
        const quint8 s = quint8(c.unicode());
        bytes.append(char(s ^ quint8(key >> 8)));
        // The key advances from the scrambled byte s, not the decoded one, exactly as
        // EncodeSetting feeds it.
        key = nextKey(key, s);
    }
    // Bytes from a wrong key may be invalid UTF-8; fromUtf8 turns such sequences into replacement
    // characters instead of failing.
    return QString::fromUtf8(bytes);
}

QString EncodeSetting(const QString& plain, quint16 key) {
    const QByteArray bytes = plain.toUtf8();
    QString out;
    out.reserve(bytes.size() * 2);
    for (const char b : bytes) {
        const quint8 s = quint8(quint8(b) ^ quint8(key >> 8));
        // Each scrambled byte becomes two zero-padded upper-case hex digits: 10 gives "0A".
        out += QStringLiteral("%1").arg(s, 2, 16, QLatin1Char('0')).toUpper();
        key = nextKey(key, s);
    }
    return out;
}

} // namespace nemosa
