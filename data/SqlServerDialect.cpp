/*
 * Turns ConnectionSettings into a DSN-less ODBC connection text for QODBC, and gives SQL Server's
 * own forms of text literals, the row-less layout query, savepoint-free stored-procedure calls.
 * configure only sets the database name to that ODBC text. The other methods are text rewrites
 * that callers reach through the dialect instead of testing the backend.
 */
#include "data/SqlServerDialect.h"

#include <QRegularExpression>
#include <QSqlDatabase>

namespace nemosa {

// Prefixes the base quoting with N: the value it's becomes N'it''s'.
QString SqlServerDialect::QuoteText(const QString& value) const { return u'N' + SqlDialect::QuoteText(value); }

// Without Driver= the driver is chosen by platform. User and password pass through
// BraceConnectionValue, so a ";" or "}" in them cannot end the value early. Without a user the
// text asks for Windows-integrated login.
QString SqlServerDialect::OdbcText(const ConnectionSettings& conn) {
#ifdef Q_OS_WIN
    const QString defaultDriver = QStringLiteral("ODBC Driver 18 for SQL Server");
#else
    const QString defaultDriver = QStringLiteral("FreeTDS");
#endif
    const QString driver = conn.driver.isEmpty() ? defaultDriver : conn.driver;
    QString server = conn.dataSource;
    QString text = QStringLiteral("DRIVER={%1};").arg(driver);
    if (driver.compare(QStringLiteral("FreeTDS"), Qt::CaseInsensitive) == 0) {
        // FreeTDS takes host and port as separate keys and a fixed TDS version; Data Source=db1
        // with no port gives SERVER=db1;PORT=1433;TDS_Version=7.4;.
        text += QStringLiteral("SERVER=%1;PORT=%2;TDS_Version=7.4;").arg(server).arg(conn.port > 0 ? conn.port : 1433);
    } else {
        // Other drivers take the port after a comma in SERVER: host sql with port 1434 gives
        // SERVER=sql,1434;.
        if (conn.port > 0)
            server += QStringLiteral(",%1").arg(conn.port);
        text += QStringLiteral("SERVER=%1;").arg(server);
        // Passed on only when the connection text named it; conn.keys holds every key lower-cased.
        if (conn.keys.contains(QStringLiteral("trustservercertificate")))
            text += QStringLiteral("TrustServerCertificate=%1;").arg(conn.keys.value(QStringLiteral("trustservercertificate")));
    }
    if (!conn.catalog.isEmpty())
        text += QStringLiteral("DATABASE=%1;").arg(conn.catalog);
    if (!conn.user.isEmpty())
        text += QStringLiteral("UID=%1;PWD=%2;").arg(BraceConnectionValue(conn.user), BraceConnectionValue(conn.password));
    else
        text += QStringLiteral("Trusted_Connection=yes;");
    return text;
}

void SqlServerDialect::configure(QSqlDatabase& db, const ConnectionSettings& conn) const {
    db.setDatabaseName(OdbcText(conn));
}

// Inserts TOP 0 right after the leading select or select distinct: "select distinct a from t"
// becomes "select distinct TOP 0 a from t". A text that does not begin with select, after blanks,
// falls back to the base rewrite.
QString SqlServerDialect::RowlessQuery(const QString& sql) const {
    static const QRegularExpression lead(QStringLiteral("^\\s*select(\\s+distinct)?\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = lead.match(sql);
    if (!m.hasMatch())
        return SqlDialect::RowlessQuery(sql);
    return sql.left(m.capturedEnd()) + QStringLiteral("TOP 0 ") + sql.mid(m.capturedEnd());
}

// Each name becomes "name = ?", so name p with ["@a","@b"] gives "exec p @a = ?, @b = ?". The
// caller binds the values by position in the same order.
QString SqlServerDialect::StoredProcCallSql(const QString& name, const QStringList& paramNames) const {
    QStringList args;
    for (const QString& p : paramNames)
        args.append(p + QStringLiteral(" = ?"));
    return QStringLiteral("exec ") + name + u' ' + args.join(QStringLiteral(", "));
}

} // namespace nemosa
