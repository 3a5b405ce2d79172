#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace nemosa {

/// One cell of a filled certificate.
struct CertificateCell {
    int row = 0;
    int col = 0;
    QString text;
};

/// The template of a certificate kind: "재직" 재직증명서, "경력" 경력증명서, "퇴직" 퇴직증명서; empty for
/// any other kind.
QString CertificateTemplate(const QString& kind);

/// The cells of the certificate of `kind` for one joined company-and-employee row (comp_nm, dae,
/// compaddr, jong and the employee's columns), issued on `issued`. Raises InputError when the
/// employee cannot have that certificate: "퇴직" without an exit date, "재직" after the exit date.
QList<CertificateCell> CertificateCells(const QString& kind, const QVariantMap& row, const QDate& issued);

/// A resident number as printed on a certificate: birth date and the first digit of the back part,
/// the rest masked ("900101-1******").
QString MaskedResidentNumber(const QString& jumin);

} // namespace nemosa
