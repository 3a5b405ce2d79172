#include "data/SqlText.h"

namespace nemosa {

QString SqlQuote(const QString& value) {
    QString out = value;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

} // namespace nemosa
