/*
 * Strips characters a worksheet cell cannot hold, first scanning for the first such character so a
 * text without any is returned as it is.
 */
#include "common/PlainText.h"

namespace nemosa {

namespace {

bool IsUnwanted(const QString& text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return true;
    // A high surrogate stays only when a low one follows, a low one only when a high one precedes,
    // so only whole pairs survive.
    if (QChar::isHighSurrogate(c))
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

} // namespace

QString DropControlCharacters(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && !IsUnwanted(text, i))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    for (; i < text.size(); ++i)
        if (!IsUnwanted(text, i))
            out += text[i];
    return out;
}

} // namespace nemosa
