/*
 * Totals and calculation notes of a pay row. Sums of kb01..kb16 and kong01..kong16 give kbhap,
 * konghap and silpay. Employment insurance can be recomputed when a row is saved, and the closing
 * check compares stored totals with fresh sums. calc_note is always read and rewritten as one
 * whole JSON object keyed by slot.
 */
#include "payroll/engine/PayEngine.h"

#include "common/NumberFormat.h"
#include "payroll/engine/PayRowAccess.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace nemosa::pay {

namespace {

double SlotSum(const QVariantMap& row, const QString& prefix) {
    double total = 0;
    // Each slot goes through Num, so a stored text that is no number throws.
    for (int i = 1; i <= 16; ++i)
        total += Num(row, Slot(prefix, i));
    return total;
}

} // namespace

QVariantMap CalcNotes(const QVariantMap& row) {
    // Empty or malformed JSON gives a null document and so an empty map.
    return QJsonDocument::fromJson(Text(row, QStringLiteral("calc_note")).toUtf8()).object().toVariantMap();
}

void SetCalcNote(QVariantMap& row, const QString& slot, const QString& text) {
    // Read-modify-write: only one slot's text changes and the others are kept.
    QVariantMap notes = CalcNotes(row);
    notes.insert(slot, text);
    Set(row, QStringLiteral("calc_note"),
        QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(notes)).toJson(QJsonDocument::Compact)));
}

void Calc_wolkb(QVariantMap& row, const QVariantMap& emp, const QVariantMap& payitem,
                const PayCalculators& calculators) {
    const double totpay = SlotSum(row, QStringLiteral("kb"));
    double totpay3 = 0;
    // totpay3 sums the kb09..kb16 whose isbo flag is NO; an empty flag leaves the slot in the
    // base. Example: a kb total of 2,500,000 with kb12 of 200,000 flagged NO gives a base of
    // 2,300,000.
    for (int i = 9; i <= 16; ++i) {
        const QString flag = Text(payitem, Slot(QStringLiteral("isbo"), i)).trimmed();
        if (flag.compare(QStringLiteral("NO"), Qt::CaseInsensitive) == 0)
            totpay3 += Num(row, Slot(QStringLiteral("kb"), i));
    }
    // Uninsured employees return here with kong06 untouched.
    if (!Yes(emp, QStringLiteral("isja")))
        return;
    static const RateInsurance defaults;
    const InsuranceCalculator& insurance = calculators.insurance ? *calculators.insurance : defaults;
    const Premium p =
        insurance.EmploymentOnSave(Text(row, QStringLiteral("ye")), Text(row, QStringLiteral("mon")), totpay - totpay3);
    Set(row, QStringLiteral("kong06"), p.amount);
    SetCalcNote(row, QStringLiteral("kong06"),
                totpay3 == 0 ? p.text
                             : QStringLiteral("급여계 %1 − 고용보험 제외 %2; %3").arg(Won(totpay), Won(totpay3), p.text));
}

PayTotals proc_payhap(QVariantMap& row, const QVariantMap& emp) {
    PayTotals t;
    t.totpay = SlotSum(row, QStringLiteral("kb"));
    // totpay2 is returned but never written to the row.
    t.totpay2 = Text(emp, QStringLiteral("knro_type1")) != QStringLiteral("시급제")
                    ? Num(row, QStringLiteral("wolkb"))
                    : Num(row, QStringLiteral("sikb")) * 209;
    t.konghap = SlotSum(row, QStringLiteral("kong"));
    Set(row, QStringLiteral("kbhap"), t.totpay);
    Set(row, QStringLiteral("konghap"), t.konghap);
    // silpay is the kb total minus the kong total and may be negative.
    Set(row, QStringLiteral("silpay"), t.totpay - t.konghap);
    return t;
}

QStringList CheckPayTotals(const QList<QVariantMap>& rows) {
    QStringList messages;
    for (const QVariantMap& row : rows) {
        QString text = QStringLiteral("급여 데이터 불일치 감지: ") + Text(row, QStringLiteral("emp_nm")) + u'\n';
        bool any = false;
        const double kb = SlotSum(row, QStringLiteral("kb"));
        const double kbhap = Num(row, QStringLiteral("kbhap"));
        // A tolerance of 0.001 absorbs floating-point noise in the sums.
        if (std::fabs(kb - kbhap) > 0.001) {
            text += QStringLiteral("계산된 급여금액 차이: ") + ShortestDecimalText(kb) + QStringLiteral(" <> ") +
                    ShortestDecimalText(kbhap) + u'\n';
            any = true;
        }
        const double kong = SlotSum(row, QStringLiteral("kong"));
        const double konghap = Num(row, QStringLiteral("konghap"));
        if (std::fabs(kong - konghap) > 0.001) {
            text += QStringLiteral("계산된 공제합 차이: ") + ShortestDecimalText(kong) + QStringLiteral(" <> ") +
                    ShortestDecimalText(konghap) + u'\n';
            any = true;
        }
        // One message per row, listing whichever of the two totals differ.
        if (any)
            messages << text + QStringLiteral("급여등록에서 데이터를 수정한 후 다시 출력바랍니다!");
    }
    return messages;
}

} // namespace nemosa::pay
