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
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq <= 0)
            continue;
        s.keys.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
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
    s.port = key({"port"}).toInt();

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

QString RedactConnectionText(const QString& text) {
    static const QRegularExpression pw(QStringLiteral("((?:^|;)\\s*(?:password|pwd)\\s*=)[^;]*"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(pw, QStringLiteral("\\1****"));
    return out;
}

QString DefaultConnectionText() {
    return QStringLiteral("Provider=SQLite;Data Source=") + QDir(AppPaths::DataRoot()).filePath(QStringLiteral("nemosa3.db"));
}

QString SqlDialect::RowlessQuery(const QString& sql) const {
    QString inner = sql.trimmed();
    while (inner.endsWith(u';'))
        inner.chop(1);
    return QStringLiteral("select * from (") + inner + QStringLiteral(") nemosa_layout where 1 = 0");
}

QString SqlDialect::StoredProcCallSql(const QString& name, const QStringList& paramNames) const {
    QStringList marks;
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
        f.size = column.length() > 0 && column.length() < 1073741823 ? column.length() : 0;
        break;
    }
    Q_UNUSED(samples);
    return f;
}

const SqlDialect& SqlDialect::For(schema::Backend backend) {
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
