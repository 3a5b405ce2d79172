#include "data/SqlText.h"

#include "common/Session.h"
#include "data/SqlDialect.h"

namespace nemosa {

QString SqlQuote(const QString& value, schema::Backend backend) {
    QString out = value;
    out.replace(u'\'', QStringLiteral("''"));
    out = u'\'' + out + u'\'';
    return backend == schema::Backend::SqlServer ? u'N' + out : out;
}

QString SqlQuote(const QString& value) { return SqlQuote(value, CurrentBackend()); }

schema::Backend CurrentBackend() {
    // Parsed once per connection text: quoting runs for every value of every statement.
    static QString lastText;
    static schema::Backend lastBackend = schema::Backend::Sqlite;
    static bool known = false;
    const QString& text = Session().ConnectionText;
    if (known && text == lastText)
        return lastBackend;
    schema::Backend b = schema::Backend::Sqlite;
    if (!text.isEmpty()) {
        try {
            b = ParseConnectionText(text).backend;
        } catch (const std::exception&) {
            b = schema::Backend::Sqlite;
        }
    }
    lastText = text;
    lastBackend = b;
    known = true;
    return b;
}

} // namespace nemosa
