/*
 * Turns one joined company-and-employee row into the positioned text cells of a 재직, 경력 or 퇴직
 * certificate. Column values come through Field, dates are normalised by DateText and ReadDate,
 * and CertificateCells checks the kind and the exit date against the issue date before it builds
 * the cell list. The caller writes these cells into the template that CertificateTemplate names.
 */
#include "payroll/tae/CertificateCells.h"

#include "common/Errors.h"

namespace nemosa {

namespace {

// Column names match without regard to case, so "EMP_NM" and "emp_nm" find the same value. The
// first matching key wins, and a missing column gives an empty string.
QString Field(const QVariantMap& row, const char* name) {
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value().toString().trimmed();
    return {};
}

// A stored date ("2024-07-01" or "20240701") as "2024-07-01"; any other text as it is.
QString DateText(const QString& stored) {
    QDate d = QDate::fromString(stored, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(stored, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : stored;
}

// Text in neither date form, including an empty field, gives an invalid QDate. Callers test
// isValid instead of catching an error.
QDate ReadDate(const QString& text) {
    return QDate::fromString(DateText(text), QStringLiteral("yyyy-MM-dd"));
}

QString KoreanDate(const QDate& d) {
    return QStringLiteral("%1년 %2월 %3일").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace

QString CertificateTemplate(const QString& kind) {
    if (kind == u"재직" || kind == u"경력" || kind == u"퇴직")
        return kind + QStringLiteral("증명서");
    return {};
}

// Non-digits such as the hyphen are dropped first, so "900101-1234567" and "9001011234567" both
// give "900101-1******". One to six digits print as six asterisks, and no digits print as empty.
QString MaskedResidentNumber(const QString& jumin) {
    QString digits;
    for (const QChar c : jumin)
        if (c.isDigit())
            digits += c;
    if (digits.size() < 7)
        return digits.isEmpty() ? QString() : QStringLiteral("******");
    return digits.left(6) + QLatin1Char('-') + digits.mid(6, 1) + QStringLiteral("******");
}

QList<CertificateCell> CertificateCells(const QString& kind, const QVariantMap& row, const QDate& issued) {
    if (CertificateTemplate(kind).isEmpty())
        throw InputError(QStringLiteral("증명서 종류를 선택하십시오."));
    const QString name = Field(row, "emp_nm");
    const QDate exit = ReadDate(Field(row, "tae_taejik_dt"));
    // An exit date later than the issue date still counts as employed, so a 재직 certificate can be
    // issued before a recorded future exit.
    const bool retired = exit.isValid() && exit <= issued;
    if (kind == u"퇴직" && !exit.isValid())
        throw InputError(QStringLiteral("%1 사원은 퇴직일이 없어 퇴직증명서를 발급할 수 없습니다.").arg(name));
    if (kind == u"재직" && retired)
        throw InputError(QStringLiteral("%1 사원은 %2에 퇴직하여 재직증명서를 발급할 수 없습니다.")
                             .arg(name, exit.toString(QStringLiteral("yyyy-MM-dd"))));

    const QString company = Field(row, "comp_nm");
    const QString entryText = DateText(Field(row, "dt_ipsa"));
    QString exitText;
    QString period;
    // A 재직 certificate always runs to "현재" with an empty exit cell, even when an exit date is on
    // file. A 경력 certificate without an exit date does the same.
    if (kind == u"재직" || !exit.isValid()) {
        period = entryText + QStringLiteral(" ~ 현재");
    } else {
        // For example, an exit date of 2024-07-01 prints in the exit cell as 2024-07-01, but the
        // period ends on 2024-06-30.
        exitText = exit.toString(QStringLiteral("yyyy-MM-dd"));
        // The exit date is the day after the last working day.
        period = entryText + QStringLiteral(" ~ ") + exit.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    }
    QString statement;
    if (kind == u"재직")
        statement = QStringLiteral("위 사람은 현재 당사에 재직하고 있음을 증명합니다.");
    else if (kind == u"경력")
        statement = QStringLiteral("위 사람은 위의 기간 동안 당사에 근무하였음을 증명합니다.");
    else
        statement = QStringLiteral("위 사람은 위의 기간 동안 당사에 근무하고 퇴직하였음을 증명합니다.");

    // Each pair is a row and column of the template sheet. The representative (dae) appears twice:
    // beside the company and in the signature line.
    QList<CertificateCell> cells = {
        {4, 3, name},
        {4, 8, MaskedResidentNumber(Field(row, "jumin"))},
        {5, 3, Field(row, "addr")},
        {7, 3, company},
        {7, 8, Field(row, "dae")},
        {8, 3, Field(row, "compaddr")},
        {9, 3, Field(row, "jong")},
        {11, 3, entryText},
        {11, 8, exitText},
        {12, 3, Field(row, "jikkb")},
        {12, 8, Field(row, "upmu_desc")},
        {13, 3, period},
        {17, 1, statement},
        {19, 1, KoreanDate(issued)},
        {21, 1, company + QStringLiteral(" 대표 ") + Field(row, "dae") + QStringLiteral(" (인)")},
    };
    // Only the 퇴직 certificate carries the reason for leaving.
    if (kind == u"퇴직")
        cells.append({14, 3, Field(row, "tae_sayu")});
    return cells;
}

} // namespace nemosa
