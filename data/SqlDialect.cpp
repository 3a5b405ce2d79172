/*
 * Parses and formats ADO-style connection texts and provides the SQL helpers shared by every
 * dialect. ParseConnectionText splits the text into name/value pairs, picks values by alias and
 * chooses the backend from the provider, throwing InputError for an unknown one. For then returns
 * the single dialect object of that backend. SplitConnectionText, BraceConnectionValue and
 * RedactConnectionText follow the same brace rule: a braced value may contain ";" and writes "}"
 * as "}}".
 */
#include "data/SqlDialect.h"

#include "common/AppPaths.h"
#include "common/Errors.h"
#include "data/PostgresDialect.h"
#include "data/SqlServerDialect.h"
#include "data/SqliteDialect.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlField>

namespace nemosa {

ConnectionSettings ParseConnectionText(const QString& text) {
    ConnectionSettings s;
    s.text = text;
    // Names are stored lower-cased, so lookups do not depend on case.
    for (const auto& [name, value] : SplitConnectionText(text))
        s.keys.insert(name.toLower(), value);
    // Returns the value of the first alias present, so "data source" is taken before "server" or
    // "host"; when no alias is present it returns an empty text.
    auto key = [&s](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const QString k = QString::fromLatin1(n);
            if (s.keys.contains(k))
                return s.keys.value(k);
        }
        return QString();
    };
    s.provider = key({"provider"});
    s.dataSource = key({"data source", "server", "host"});
    s.catalog = key({"initial catalog", "database"});
    s.user = key({"user id", "uid", "user"});
    s.password = key({"password", "pwd"});
    s.driver = key({"driver"});
    // A missing or non-numeric port gives 0.
    s.port = key({"port"}).toInt();

    // The provider is compared in lower case, and the prefix tests admit names such as
    // "SQLOLEDB.1".
    const QString p = s.provider.toLower();
    if (p == QStringLiteral("sqlite")) {
        s.backend = schema::Backend::Sqlite;
    } else if (p == QStringLiteral("postgresql") || p == QStringLiteral("pgsql") || p == QStringLiteral("postgres")) {
        s.backend = schema::Backend::Postgres;
    } else if (p.startsWith(QStringLiteral("sqloledb")) || p == QStringLiteral("msoledbsql") ||
               p.startsWith(QStringLiteral("sqlncli")) || p == QStringLiteral("sqlserver") ||
               p == QStringLiteral("odbc")) {
        s.backend = schema::Backend::SqlServer;
    } else {
        throw InputError(QStringLiteral("연결 문자열의 Provider '%1'을(를) 알 수 없습니다.").arg(s.provider));
    }
    // When no port key is given, a trailing port is split off the data source; e.g. "db1,1433"
    // gives db1 and 1433. A data source without such a suffix stays whole, and SQLite paths are
    // never split.
    if (s.backend != schema::Backend::Sqlite && s.port == 0) {
        // host:port or host,port
        static const QRegularExpression hp(QStringLiteral("^(.*)[:,](\\d+)$"));
        const auto m = hp.match(s.dataSource);
        if (m.hasMatch()) {
            s.dataSource = m.captured(1);
            s.port = m.captured(2).toInt();
        }
    }
    return s;
}

QList<std::pair<QString, QString>> SplitConnectionText(const QString& text) {
    QList<std::pair<QString, QString>> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semi = text.indexOf(u';', i);
        // A ";" before the next "=" means the part has no value, so it is skipped; e.g.
        // "abc;User=x" yields only User.
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A part without "=": skipped.
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        const QString name = text.mid(i, eq - i).trimmed();
        qsizetype v = eq + 1;
        while (v < n && text[v].isSpace())
            ++v;
        QString value;
        if (v < n && text[v] == u'{') {
            // {…}: everything up to the closing brace, "}}" standing for one "}".
            qsizetype k = v + 1;
            while (k < n) {
                if (text[k] == u'}') {
                    if (k + 1 < n && text[k + 1] == u'}') {
                        value += u'}';
                        k += 2;
                        continue;
                    }
                    ++k;
                    break;
                }
                value += text[k++];
            }
            // Text between the closing brace and the next ";" is dropped; e.g. "Pwd={a;b}}c}
            // x;User=x" gives a;b}c and then User. An unclosed brace takes the rest of the text.
            const qsizetype end = text.indexOf(u';', k);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(u';', v);
            // Unbraced values are trimmed at both ends.
            value = text.mid(v, (end < 0 ? n : end) - v).trimmed();
            i = end < 0 ? n : end + 1;
        }
        // Pairs with an empty name are dropped.
        if (!name.isEmpty())
            out.append({name, value});
    }
    return out;
}

QString RedactConnectionText(const QString& text) {
    // A braced value runs to its closing brace, ";" inside it included.
    static const QRegularExpression pw(
        QStringLiteral("((?:^|;)\\s*(?:password|pwd)\\s*=)(\\s*\\{(?:[^}]|\\}\\})*(?:\\}|$)|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    // The key and its "=" are kept and only the value becomes ****; e.g. "Pwd={a;b};User=x" gives
    // "Pwd=****;User=x".
    out.replace(pw, QStringLiteral("\\1****"));
    return out;
}

QString BraceConnectionValue(const QString& value) {
    // A value with no ";" or brace and no outer blanks is returned bare. Others are braced with
    // "}" doubled; e.g. "a;b}" becomes "{a;b}}}", which SplitConnectionText reads back as a;b}.
    if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') && value.trimmed() == value)
        return value;
    QString inner = value;
    inner.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + inner + u'}';
}

QString DefaultConnectionText() {
    return QStringLiteral("Provider=SQLite;Data Source=") + QDir(AppPaths::DataRoot()).filePath(QStringLiteral("nemosa3.db"));
}

QString SqlDialect::checkSession(QSqlDatabase& db) const {
    // The base dialect makes no session check and reports no problem.
    Q_UNUSED(db);
    return QString();
}

QString SqlDialect::RowlessQuery(const QString& sql) const {
    // Trailing semicolons are stripped because they cannot stand inside the derived table. E.g.
    // "select a from t;" becomes "select * from (select a from t) nemosa_layout where 1 = 0",
    // which returns the columns and no rows.
    QString inner = sql.trimmed();
    while (inner.endsWith(u';'))
        inner.chop(1);
    return QStringLiteral("select * from (") + inner + QStringLiteral(") nemosa_layout where 1 = 0");
}

QString SqlDialect::StoredProcCallSql(const QString& name, const QStringList& paramNames) const {
    QStringList marks;
    // One ? per parameter name; e.g. two names give "select * from name(?, ?)".
    for (int i = 0; i < paramNames.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("select * from ") + name + u'(' + marks.join(QStringLiteral(", ")) + u')';
}

FieldDef SqlDialect::FieldFromColumn(const QSqlField& column, const QVariantList& samples) const {
    FieldDef f;
    f.name = column.name();
    f.autoIncrement = column.isAutoValue();
    switch (column.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        f.type = FieldType::Integer;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        f.type = FieldType::Number;
        break;
    case QMetaType::Bool:
        f.type = FieldType::Boolean;
        break;
    case QMetaType::QDate:
        f.type = FieldType::Date;
        break;
    case QMetaType::QDateTime:
        f.type = FieldType::DateTime;
        break;
    case QMetaType::QTime:
        f.type = FieldType::Time;
        break;
    default:
        f.type = FieldType::Text;
        // Only a positive length below 1073741823 is kept as the text size; any other length gives
        // 0.
        f.size = column.length() > 0 && column.length() < 1073741823 ? column.length() : 0;
        break;
    }
    Q_UNUSED(samples);
    return f;
}

QString SqlDialect::QuoteText(const QString& value) const {
    QString out = value;
    // Single quotes are doubled; e.g. O'Neil becomes 'O''Neil'.
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

const SqlDialect& SqlDialect::For(schema::Backend backend) {
    // One instance per backend, built on first use; any value the switch does not return for falls
    // to SQLite.
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    static const SqlServerDialect sqlserver;
    switch (backend) {
    case schema::Backend::Postgres: return postgres;
    case schema::Backend::SqlServer: return sqlserver;
    case schema::Backend::Sqlite: break;
    }
    return sqlite;
}

} // namespace nemosa
