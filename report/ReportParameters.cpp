/*
 * Reads the semicolon-separated parameter texts into the parameter structs. Fields are trimmed and
 * checked in order, and the first problem ends reading with its message; fields stored before it
 * stay set in the struct. The pay readers share ReadPayFields, which checks the field count before
 * any field is indexed, so ReadMonth can read the first four fields and the pay date the sixth
 * without bounds checks.
 */
#include "report/ReportParameters.h"

#include <QRegularExpression>

namespace nemosa::report {

namespace {

QString Missing(const QString& form) {
    return QStringLiteral("출력 요청의 매개변수가 모자랍니다. 필요한 형식: ") + form;
}

// Year (four digits), month (1..12, kept as two digits) and pay kind of the pay reports.
QString ReadMonth(const QStringList& f, PayReportParameters& p) {
    p.comp = f[0].trimmed();
    p.year = f[1].trimmed();
    p.kind = f[3].trimmed();
    if (p.comp.isEmpty())
        return QStringLiteral("출력 요청에 회사코드가 없습니다.");
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    if (!year.match(p.year).hasMatch())
        return QStringLiteral("출력 요청의 년도가 올바르지 않습니다: ") + f[1];
    bool ok = false;
    // A text that is no number fails here; "3" and "03" both become "03".
    const int m = f[2].trimmed().toInt(&ok);
    if (!ok || m < 1 || m > 12)
        return QStringLiteral("출력 요청의 월이 올바르지 않습니다: ") + f[2];
    p.month = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    if (p.kind.isEmpty())
        return QStringLiteral("출력 요청에 급여구분이 없습니다.");
    return QString();
}

// Blank and space-only codes are dropped, and each code is trimmed.
QStringList Codes(const QString& list) {
    QStringList codes;
    for (const QString& c : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            codes << c.trimmed();
    return codes;
}

} // namespace

namespace {

// The fields every pay report shares: at least `count` of them, company, year, month and pay kind,
// and the pay date in the sixth place.
QString ReadPayFields(const QString& text, int count, const QString& form, PayReportParameters& p, QStringList& f) {
    f = text.split(QLatin1Char(';'));
    if (f.size() < count)
        return Missing(form);
    if (QString e = ReadMonth(f, p); !e.isEmpty())
        return e;
    p.payDate = f[5].trimmed();
    return QString();
}

} // namespace

QString ReadLedgerParameters(const QString& text, PayReportParameters& p) {
    QStringList f;
    if (QString e = ReadPayFields(text, 7, QStringLiteral("회사코드;년;월;급여구분;급여형태;지급일;제외사원"), p, f);
        !e.isEmpty())
        return e;
    p.payType = f[4].trimmed();
    // An empty pay type is accepted besides the three named kinds.
    if (!p.payType.isEmpty() && p.payType != QStringLiteral("전체") && p.payType != QStringLiteral("월급제") &&
        p.payType != QStringLiteral("시급제"))
        return QStringLiteral("출력 요청의 급여형태가 올바르지 않습니다: ") + p.payType;
    // Everything from the seventh field on is joined with commas and split again, so codes
    // separated by commas or by further semicolons are read alike.
    p.excluded = Codes(f.mid(6).join(QLatin1Char(',')));
    return QString();
}

QString ReadPaySlipParameters(const QString& text, PayReportParameters& p) {
    QStringList f;
    if (QString e = ReadPayFields(text, 7, QStringLiteral("회사코드;년;월;급여구분;급여구분;지급일;제외사원;"), p, f);
        !e.isEmpty())
        return e;
    p.excluded = Codes(f.mid(6).join(QLatin1Char(',')));
    return QString();
}

QString ReadTransferParameters(const QString& text, PayReportParameters& p) {
    QStringList f;
    // Six fields are enough here, and no exclusions are read.
    return ReadPayFields(text, 6, QStringLiteral("회사코드;년;월;급여구분;급여구분;지급일"), p, f);
}

QString ReadLeaveParameters(const QString& text, LeaveReportParameters& p) {
    const QStringList f = text.split(QLatin1Char(';'));
    if (f.size() < 4)
        return Missing(QStringLiteral("회사코드;년01-01;년12-31;기산방식(1 또는 2)"));
    p.comp = f[0].trimmed();
    if (p.comp.isEmpty())
        return QStringLiteral("출력 요청에 회사코드가 없습니다.");
    // The window joins the year and "01-01" without a separator: "202401-01".
    static const QRegularExpression from(QStringLiteral("^(\\d{4})-?01-01$"));
    const QRegularExpressionMatch m = from.match(f[1].trimmed());
    if (!m.hasMatch())
        return QStringLiteral("출력 요청의 년도가 올바르지 않습니다: ") + f[1];
    // Only the year is kept; the third field is counted but not read.
    p.year = m.captured(1);
    const QString mode = f[3].trimmed();
    if (mode != QStringLiteral("1") && mode != QStringLiteral("2"))
        return QStringLiteral("출력 요청의 기산방식이 올바르지 않습니다 (1 일괄기산, 2 개별기산): ") + mode;
    p.perEmployee = mode == QStringLiteral("2");
    return QString();
}

QString ReadEmployeeListParameters(const QString& text, QString& comp) {
    // A text without a semicolon is taken whole as the company code.
    comp = text.section(QLatin1Char(';'), 0, 0).trimmed();
    if (comp.isEmpty())
        return QStringLiteral("출력 요청에 회사코드가 없습니다.");
    return QString();
}

} // namespace nemosa::report
