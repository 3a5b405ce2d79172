/*
 * Quotes values in the literal form of a backend's dialect, masks literals and numbers in
 * statements before they are logged, and works out the backend of the current connection. SqlQuote
 * without a backend goes through CurrentBackend. CurrentBackend reads Session().ConnectionText on
 * every call but parses it only when the text changed.
 */
#include "data/SqlText.h"

#include "common/Session.h"
#include "data/SqlDialect.h"

namespace nemosa {

QString SqlQuote(const QString& value, schema::Backend backend) { return SqlDialect::For(backend).QuoteText(value); }

QString SqlQuote(const QString& value) { return SqlQuote(value, CurrentBackend()); }

// Walks the text once. A quoted or N'…' literal becomes one "?". A number that does not continue a
// name becomes "?". A whole name is copied, so its digits stay. Every other character is copied as
// it is. Example: "where kb01 = N'O''Neil' and x>1.5e3" gives "where kb01 = ? and x>?".
QString SqlForLog(const QString& sql) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.'; };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        // An N starts a national literal only when a quote follows and no name character comes
        // before it; otherwise the N belongs to a name.
        const bool nationalQuote = (c == u'N' || c == u'n') && i + 1 < n && sql[i + 1] == u'\'' &&
                                   (i == 0 || !isNameChar(sql[i - 1]));
        if (c == u'\'' || nationalQuote) {
            // A literal runs to the next single quote that is not doubled (or to the end).
            i += nationalQuote ? 2 : 1;
            while (i < n) {
                if (sql[i] == u'\'') {
                    // A doubled quote is an escaped quote inside the literal, not its end; an
                    // unclosed literal runs to the end of the text.
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out += u'?';
            continue;
        }
        if (c.isDigit() && (i == 0 || !isNameChar(sql[i - 1]))) {
            // A number: digits, a fraction and an exponent.
            while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
                ++i;
            // The exponent is taken only when a digit follows the e and its optional sign. In "1e"
            // the e is left, and it is then copied as a name, giving "?e".
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            out += u'?';
            continue;
        }
        if (isNameChar(c)) {
            // A whole name, so that digits inside it (kb01, t2) stay.
            while (i < n && isNameChar(sql[i]))
                out += sql[i++];
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// An unreadable text falls back to SQLite like an empty one. The cache lives in function statics
// shared by all callers. The text comparison keeps the cache right when the session switches to
// another connection text.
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
