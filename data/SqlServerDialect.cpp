#include "data/SqlServerDialect.h"

#include <QRegularExpression>
#include <QSqlDatabase>

namespace nemosa {

QString SqlServerDialect::OdbcText(const ConnectionSpec& spec) {
#ifdef Q_OS_WIN
    const QString defaultDriver = QStringLiteral("ODBC Driver 18 for SQL Server");
#else
    const QString defaultDriver = QStringLiteral("FreeTDS");
#endif
    const QString driver = spec.driver.isEmpty() ? defaultDriver : spec.driver;
    QString server = spec.dataSource;
    QString text = QStringLiteral("DRIVER={%1};").arg(driver);
    if (driver.compare(QStringLiteral("FreeTDS"), Qt::CaseInsensitive) == 0) {
        text += QStringLiteral("SERVER=%1;PORT=%2;TDS_Version=7.4;").arg(server).arg(spec.port > 0 ? spec.port : 1433);
    } else {
        if (spec.port > 0)
            server += QStringLiteral(",%1").arg(spec.port);
        text += QStringLiteral("SERVER=%1;").arg(server);
        if (spec.keys.contains(QStringLiteral("trustservercertificate")))
            text += QStringLiteral("TrustServerCertificate=%1;").arg(spec.keys.value(QStringLiteral("trustservercertificate")));
    }
    if (!spec.catalog.isEmpty())
        text += QStringLiteral("DATABASE=%1;").arg(spec.catalog);
    if (!spec.user.isEmpty())
        text += QStringLiteral("UID=%1;PWD=%2;").arg(spec.user, spec.password);
    else
        text += QStringLiteral("Trusted_Connection=yes;");
    return text;
}

void SqlServerDialect::configure(QSqlDatabase& db, const ConnectionSpec& spec) const {
    db.setDatabaseName(OdbcText(spec));
}

QString SqlServerDialect::RowlessQuery(const QString& sql) const {
    static const QRegularExpression lead(QStringLiteral("^\\s*select(\\s+distinct)?\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = lead.match(sql);
    if (!m.hasMatch())
        return SqlDialect::RowlessQuery(sql);
    return sql.left(m.capturedEnd()) + QStringLiteral("TOP 0 ") + sql.mid(m.capturedEnd());
}

QString SqlServerDialect::StoredProcCallSql(const QString& name, const QStringList& paramNames) const {
    QStringList args;
    for (const QString& p : paramNames)
        args.append(p + QStringLiteral(" = ?"));
    return QStringLiteral("exec ") + name + u' ' + args.join(QStringLiteral(", "));
}

} // namespace nemosa
