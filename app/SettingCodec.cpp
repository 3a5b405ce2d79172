#include "app/SettingCodec.h"

#include "common/Errors.h"

#include <QByteArray>

// Interim codec until the common scrambler lands (hex of UTF-8, no scrambling).
namespace nemosa {

int DefaultScramblerKey() {
    return 0;
}

QString DecodeIniSetting(const QString& hex, int) {
    for (QChar c : hex)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            throw InputError(QStringLiteral("'%1' is not a valid integer value").arg(hex));
    return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
}

QString EncodeIniSetting(const QString& text, int) {
    return QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

} // namespace nemosa
