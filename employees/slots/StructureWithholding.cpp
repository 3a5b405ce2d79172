/*
 * Derives the taxable monthly pay of a pay-structure row and fills its income tax and local income
 * tax from the statutory withholding figures. StructureTaxablePay sums kb01..kb16 and subtracts
 * the tax-free items. ApplyStructureWithholding feeds that sum and the employee's counts to
 * ComputeIncomeTax. StatutoryFiguresRun keeps a global pointer to the innermost live run, so
 * ApplyStructureWithholdingInForce reads the figures once per run and month instead of once per
 * employee.
 */
#include "employees/slots/StructureWithholding.h"

#include "common/Rounding.h"
#include "payroll/statutory/store/StatutoryStore.h"

namespace nemosa {

namespace {

// The key lookup ignores case and scans the whole map. A missing column gives a null QVariant,
// which reads as 0 or as empty text.
QVariant Value(const QVariantMap& row, const QString& name) {
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

// Builds two-digit column names: ("kb", 3) gives "kb03", and ("taxfree", 12) gives "taxfree12".
QString Slot(const char* prefix, int i) {
    return QLatin1String(prefix) + QString::number(i).rightJustified(2, QLatin1Char('0'));
}

// An empty or non-integer value gives the fallback: "" or "2.5" both return it.
int IntOr(const QVariantMap& row, const QString& name, int fallback) {
    bool ok = false;
    const int v = Value(row, name).toString().trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

qint64 StructureTaxablePay(const QVariantMap& emppay, const std::optional<QVariantMap>& payitem) {
    double total = 0;
    double exempt = 0;
    for (int i = 1; i <= 16; ++i) {
        const double amount = Value(emppay, Slot("kb", i)).toDouble();
        total += amount;
        // Only items 9 to 16 can be tax-free. Without a pay-item row, every amount is taxable.
        if (i < 9 || !payitem || Value(*payitem, Slot("taxfree", i)).toString() != QStringLiteral("YES"))
            continue;
        const double limit = Value(*payitem, Slot("taxlim", i)).toDouble();
        // With kb09 = 300000 and taxlim09 = 200000, 200000 is exempt. A limit of 0 or less exempts
        // the whole 300000.
        exempt += limit > 0 ? std::min(amount, limit) : amount;
    }
    // The result is rounded half to even and floored at 0.
    return std::max<qint64>(0, qint64(RoundHalfEven(total - exempt)));
}

QString ApplyStructureWithholding(const QVariantMap& emp, const std::optional<QVariantMap>& payitem,
                                  QVariantMap& emppay, const statutory::StatutoryFigures& figures,
                                  const QDate& payMonth) {
    if (Value(emp, QStringLiteral("tax_auto")).toString() != QStringLiteral("YES"))
        return QString();
    const statutory::IncomeTax tax = statutory::ComputeIncomeTax(
        figures, payMonth, StructureTaxablePay(emppay, payitem), IntOr(emp, QStringLiteral("tax_family"), 1),
        IntOr(emp, QStringLiteral("tax_child"), 0), IntOr(emp, QStringLiteral("tax_percent"), 100));
    emppay.insert(QStringLiteral("kong01"), double(tax.incomeTax));
    emppay.insert(QStringLiteral("kong02"), double(tax.localTax));
    return tax.text;
}

namespace {
// Each constructor makes itself current and remembers the run it hides; each destructor restores
// that run. Nested runs must therefore end in reverse order, as automatic objects do.
StatutoryFiguresRun* g_run = nullptr;
} // namespace

StatutoryFiguresRun::StatutoryFiguresRun() : m_outer(g_run) {
    g_run = this;
}

StatutoryFiguresRun::~StatutoryFiguresRun() {
    g_run = m_outer;
}

const statutory::StatutoryFigures& StatutoryFiguresRun::figures(const QString& month) {
    // The figures are read again when the month changes, for example when a run crosses midnight
    // at the end of a month.
    if (!m_figures || m_month != month) {
        m_figures = statutory::LoadFiguresInForce(month);
        m_month = month;
    }
    return *m_figures;
}

QString ApplyStructureWithholdingInForce(const QVariantMap& emp, const std::optional<QVariantMap>& payitem,
                                         QVariantMap& emppay) {
    // Checking tax_auto first means an employee whose tax is entered by hand causes no read of the
    // figures.
    if (Value(emp, QStringLiteral("tax_auto")).toString() != QStringLiteral("YES"))
        return QString();
    const QDate today = QDate::currentDate();
    const QString month = today.toString(QStringLiteral("yyyy-MM"));
    // The payment month is the first day of the current month.
    const QDate payMonth(today.year(), today.month(), 1);
    if (g_run)
        return ApplyStructureWithholding(emp, payitem, emppay, g_run->figures(month), payMonth);
    return ApplyStructureWithholding(emp, payitem, emppay, statutory::LoadFiguresInForce(month), payMonth);
}

} // namespace nemosa
