/*
 * Builds one employee's monthly pay row. GeneratePayRow sends hourly earners to Create_sikb and
 * everyone else to Create_wolkb. Each works on a copy of the stored row and fills the kb allowance
 * and kong deduction slots from the wage structure, plus the attendance hours for hourly earners.
 * In automatic mode the insurance and income-tax calculators may overwrite their slots, and every
 * slot's text is collected in a Notes map. Finish writes that map as the calc_note JSON and lets
 * proc_payhap total the row. PayPeriod turns entry and exit dates into the ratios S and U that
 * scale a salaried row, and income tax runs last because it sums the finished kb slots.
 */
#include "payroll/engine/PayEngine.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "payroll/engine/PayRowAccess.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>

namespace nemosa::pay {

namespace {

// The knro_type1 value, matched exactly and untrimmed, that routes a row to Create_sikb.
const QString kHourly = QStringLiteral("시급제");

// Only the first 10 characters after trimming are parsed, so a stored "2024-03-15 00:00:00" still
// reads. Anything unparseable throws InputError naming the caption.
QDate DateOf(const QString& text, const QString& caption) {
    const QDate d = QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw InputError(QStringLiteral("%1 '%2'은(는) 올바른 날짜가 아닙니다.").arg(caption, text));
    return d;
}

// True only for an explicit "NO" in any case. An empty or missing column is not No, so Create_sikb
// keeps kb06 unless isseng says NO.
bool No(const QVariantMap& row, const QString& column) {
    return Text(row, column).trimmed().compare(QStringLiteral("NO"), Qt::CaseInsensitive) == 0;
}

// The calculation texts of one row, slot by slot.
class Notes {
public:
    // Holds payitem by reference, so the map must outlive the Notes; both creators pass
    // in.payitem, which does.
    explicit Notes(const QVariantMap& payitem) : m_payitem(payitem) {}
    // A later text for the same slot replaces the earlier one. Create_wolkb relies on this for
    // kb08, whose note from the kb02..kb16 loop is replaced once kb08 is recomputed.
    void add(const QString& slot, const QString& text) { m_notes.insert(slot, text); }
    /// The pay item's name of a slot, or the slot itself when the company has not named it.
    QString name(const QString& slot) const {
        const QString n = Text(m_payitem, slot).trimmed();
        return n.isEmpty() ? slot : n;
    }
    // Writes the whole map as one compact JSON object, replacing any calc_note the stored row had.
    void store(QVariantMap& row) const {
        Set(row, QStringLiteral("calc_note"),
            QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(m_notes)).toJson(QJsonDocument::Compact)));
    }

private:
    const QVariantMap& m_payitem;
    QVariantMap m_notes;
};

// With an empty allowanceText (S is 1) only the name and amount are shown; otherwise the scaling
// is spelled out. For example, 3,100,000 with text "15/31" and result 1,500,000 gives "name
// 3,100,000 × 15/31 → 1,500,000".
QString ScaledText(const QString& name, double amount, const PeriodRatios& p, double result) {
    if (p.allowanceText.isEmpty())
        return name + u' ' + Won(amount);
    return QStringLiteral("%1 %2 × %3 → %4").arg(name, Won(amount), p.allowanceText, Won(result));
}

void SetIdentity(QVariantMap& r, const PayInput& in) {
    // An explicit compCd wins over the employee row's own comp_cd.
    const QString comp = in.compCd.isEmpty() ? Text(in.emp, QStringLiteral("comp_cd")) : in.compCd;
    Set(r, QStringLiteral("comp_cd"), comp);
    Set(r, QStringLiteral("emp_cd"), Text(in.emp, QStringLiteral("emp_cd")));
    Set(r, QStringLiteral("ye"), in.ye);
    Set(r, QStringLiteral("mon"), in.mon);
    Set(r, QStringLiteral("div"), in.div);
    Set(r, QStringLiteral("emp_nm"), Text(in.emp, QStringLiteral("emp_nm")));
}

// Concatenates ye and mon as given. PayPeriod compares this with the first seven characters of
// each date, so "2024" and "03" must give "2024-03" for the entry or exit month to be recognised.
QString Month(const PayInput& in) { return in.ye + u'-' + in.mon; }

const InsuranceCalculator& InsuranceOf(const PayCalculators& c) {
    // Without an injected calculator, a function-local default RateInsurance is used, created once
    // on first use.
    static const RateInsurance defaults;
    return c.insurance ? *c.insurance : defaults;
}

// The employee's income taxes from the withholding table when `tax_auto` is "YES" and a table
// answers for the month; false leaves the wage structure's amounts to the caller.
bool AutomaticIncomeTax(QVariantMap& r, const PayInput& in, Notes& notes) {
    // False when there is no income-tax calculator or tax_auto is not YES, leaving kong01 and
    // kong02 as the caller set them.
    if (!in.calculators.incomeTax || !Yes(in.emp, QStringLiteral("tax_auto")))
        return false;
    double taxable = 0;
    for (int i = 1; i <= 16; ++i)
        taxable += Num(r, Slot(QStringLiteral("kb"), i));
    // Only kb09..kb16 can be tax free. A positive taxlim caps the exempt part, while zero or less
    // exempts the whole amount. Example: kb10 of 250,000 with taxlim10 200,000 removes 200,000, so
    // 50,000 stays taxable.
    for (int i = 9; i <= 16; ++i) {
        if (!Yes(in.payitem, Slot(QStringLiteral("taxfree"), i)))
            continue;
        const double amount = Num(r, Slot(QStringLiteral("kb"), i));
        const double limit = Num(in.payitem, Slot(QStringLiteral("taxlim"), i));
        taxable -= limit > 0 ? std::min(amount, limit) : amount;
    }
    IncomeTaxRequest q;
    q.ye = in.ye;
    q.mon = in.mon;
    q.taxablePay = taxable;
    const QString family = Text(in.emp, QStringLiteral("tax_family")).trimmed();
    const QString percent = Text(in.emp, QStringLiteral("tax_percent")).trimmed();
    // An empty tax_family counts as a family of 1 and an empty tax_percent as 100; a filled one is
    // read through Num and truncated to int.
    q.family = family.isEmpty() ? 1 : int(Num(in.emp, QStringLiteral("tax_family")));
    q.children = int(Num(in.emp, QStringLiteral("tax_child")));
    q.percent = percent.isEmpty() ? 100 : int(Num(in.emp, QStringLiteral("tax_percent")));
    const auto tax = in.calculators.incomeTax->Compute(q);
    // An empty answer means no table covers the month, so the amounts the caller set stand.
    if (!tax)
        return false;
    Set(r, QStringLiteral("kong01"), tax->incomeTax.amount);
    Set(r, QStringLiteral("kong02"), tax->localTax.amount);
    notes.add(QStringLiteral("kong01"), tax->incomeTax.text);
    notes.add(QStringLiteral("kong02"), tax->localTax.text);
    return true;
}

// kong03..kong06 of the automatic mode.
void AutomaticInsurance(QVariantMap& r, const PayInput& in, bool hourly, double base, double employmentBase,
                        Notes& notes) {
    InsuranceRequest q;
    q.ye = in.ye;
    q.mon = in.mon;
    q.hourly = hourly;
    q.insured = Yes(in.emp, QStringLiteral("isja"));
    q.base = base;
    q.employmentBase = employmentBase;
    const InsuranceShares s = InsuranceOf(in.calculators).Shares(q);
    // Fixed order: kong03 pension, kong04 health, kong05 care, kong06 employment.
    const Premium* shares[] = {&s.pension, &s.health, &s.care, &s.employment};
    for (int i = 0; i < 4; ++i) {
        Set(r, Slot(QStringLiteral("kong"), 3 + i), shares[i]->amount);
        notes.add(Slot(QStringLiteral("kong"), 3 + i), shares[i]->text);
    }
}

void Finish(QVariantMap& r, const PayInput& in, const Notes& notes) {
    // Notes are stored before the totals; proc_payhap reads only the kb and kong slots and the
    // base columns, and writes kbhap, konghap and silpay.
    notes.store(r);
    proc_payhap(r, in.emp);
}

} // namespace

InsuranceMode InsuranceModeFromText(const QString& text) {
    // Only the exact trimmed text selects Automatic; empty or any other text gives Direct.
    return text.trimmed() == QStringLiteral("자동계산") ? InsuranceMode::Automatic : InsuranceMode::Direct;
}

PeriodRatios PayPeriod(const QString& dtIpsa, const QString& dtTaejik, const QString& month) {
    PeriodRatios p;
    const QString entry = dtIpsa.trimmed();
    const QString exit = dtTaejik.trimmed();
    // The order check needs both dates. With only one present, a date is parsed only when it falls
    // in this month.
    if (!entry.isEmpty() && !exit.isEmpty()) {
        const QDate in = DateOf(entry, QStringLiteral("입사일자"));
        const QDate out = DateOf(exit, QStringLiteral("퇴사일자"));
        if (out < in)
            throw InputError(QStringLiteral("퇴사일자 %1이(가) 입사일자 %2보다 앞섭니다.").arg(exit, entry));
    }
    // Month membership is a plain comparison of the date's first seven characters with month.
    const bool entryMonth = !entry.isEmpty() && entry.left(7) == month;
    const bool exitMonth = !exit.isEmpty() && exit.left(7) == month;
    int days = 0;
    // Sets S to d over the days of that date's month, and its text to "d/days", left empty when d
    // covers the whole month.
    auto ratio = [&](qint64 d, const QDate& any) {
        days = any.daysInMonth();
        p.allowance = double(d) / double(days);
        p.allowanceText = d == days ? QString() : QStringLiteral("%1/%2").arg(d).arg(days);
    };
    // An entry on the 1st keeps S at 1. A later entry pays from the entry day to month end
    // inclusive: 2024-03-17 gives 31 − 17 + 1 = 15, so S = 15/31. U becomes 0, so no scaled
    // deductions are taken in such an entry month.
    if (entryMonth && entry.mid(8, 2) != QStringLiteral("01")) {
        const QDate in = DateOf(entry, QStringLiteral("입사일자"));
        ratio(in.daysInMonth() - in.day() + 1, in);
        p.deduction = 0;
    }
    if (exitMonth) {
        const QDate out = DateOf(exit, QStringLiteral("퇴사일자"));
        // In a month with both entry and exit, the paid days run from entry to exit inclusive:
        // 2024-03-05 to 2024-03-20 gives 16/31. Otherwise the exit day itself counts, e.g. 20/31.
        // U goes back to 1, overriding the entry month's 0.
        const qint64 d = entryMonth ? DateOf(entry, QStringLiteral("입사일자")).daysTo(out) + 1 : out.day();
        ratio(d, out);
        p.deduction = 1;
    }
    if (p.allowance == 1)
        p.allowanceText.clear();
    return p;
}

double ProRateRatio(const QString& dtIpsa, const QString& dtTaejik, const QString& month) {
    // Each wrapper reparses both dates and can throw just as PayPeriod does.
    return PayPeriod(dtIpsa, dtTaejik, month).allowance;
}

double DeductionRatio(const QString& dtIpsa, const QString& dtTaejik, const QString& month) {
    return PayPeriod(dtIpsa, dtTaejik, month).deduction;
}

bool func_month(const QVariantMap& emp, const QVariantMap& comp, const QString& month, bool hasAbsence) {
    // A text comparison: any dt_ipsa from the 1st of month onward sorts at or after "yyyy-mm-01".
    // An empty dt_ipsa sorts before it and falls through.
    if (Text(emp, QStringLiteral("dt_ipsa")) >= month + QStringLiteral("-01"))
        return true;
    const QString type = Text(emp, QStringLiteral("knro_type1"));
    // Other pay types are forfeited only through the entry test above, never for absence.
    if (type != QStringLiteral("연봉제") && type != QStringLiteral("월급제"))
        return false;
    return Yes(comp, QStringLiteral("is43")) && hasAbsence;
}

bool HasAbsence(const QList<QVariantMap>& kntaeRows, const QString& empCd) {
    for (const QVariantMap& k : kntaeRows) {
        const QString emp = Text(k, QStringLiteral("emp_cd"));
        // A row with an empty emp_cd is treated as the employee's own.
        if (!emp.isEmpty() && emp != empCd)
            continue;
        if (Text(k, QStringLiteral("div_kong")).trimmed() == QStringLiteral("결근"))
            return true;
    }
    return false;
}

PayOutcome GeneratePayRow(const PayInput& in) {
    return Text(in.emp, QStringLiteral("knro_type1")) == kHourly ? Create_sikb(in) : Create_wolkb(in);
}

PayOutcome Create_wolkb(const PayInput& in) {
    PayOutcome out;
    // Without a wage structure nothing is computed, and the input row is returned with
    // NoStructure.
    if (!in.emppay) {
        out.status = PayStatus::NoStructure;
        out.row = in.row;
        return out;
    }
    const QVariantMap& W = *in.emppay;
    QVariantMap r = in.row;
    Notes notes(in.payitem);
    const QString month = Month(in);
    // Runs before the row is touched, so an unreadable date throws with nothing written.
    const PeriodRatios p =
        PayPeriod(Text(in.emp, QStringLiteral("dt_ipsa")), Text(in.emp, QStringLiteral("tae_taejik_dt")), month);
    const double S = p.allowance;
    const double U = p.deduction;

    // Allowances from the wage structure, pro-rated. kb07 is overwritten like every other slot.
    for (int i = 2; i <= 16; ++i) {
        const QString slot = Slot(QStringLiteral("kb"), i);
        const double w = Num(W, slot);
        // kb02..kb06 are rounded half-even to whole won; kb07..kb16 keep the unrounded product.
        const double v = i <= 6 ? RoundHalfEven(w * S) : w * S;
        Set(r, slot, v);
        if (w != 0)
            notes.add(slot, ScaledText(notes.name(slot), w, p, v));
    }

    SetIdentity(r, in);
    // Reset here, then set to the structure's hourly wage once the deductions are done.
    Set(r, QStringLiteral("sikb"), 0.0);
    double wolkb = 0;
    const QString type = Text(in.emp, QStringLiteral("knro_type1"));
    const double payment = Num(in.emp, QStringLiteral("payment"));
    if (type == QStringLiteral("월급제")) {
        wolkb = payment;
        notes.add(QStringLiteral("wolkb"), QStringLiteral("월급 %1").arg(Won(payment)));
    } else if (type == QStringLiteral("연봉제")) {
        static const QStringList divisors = {QStringLiteral("1/12"), QStringLiteral("1/13"), QStringLiteral("1/14"),
                                             QStringLiteral("1/15")};
        const int at = int(divisors.indexOf(Text(in.emp, QStringLiteral("knro_type3")).trimmed()));
        if (at >= 0) {
            const int n = 12 + at;
            wolkb = RoundHalfEven(payment / n);
            notes.add(QStringLiteral("wolkb"), QStringLiteral("연봉 %1 ÷ %2 → %3").arg(Won(payment)).arg(n).arg(Won(wolkb)));
        }
    }
    Set(r, QStringLiteral("wolkb"), wolkb);

    // Applied after pro-rating, so a forfeited kb05 is 0 whatever S was.
    if (func_month(in.emp, in.comp, month, in.hasAbsence)) {
        Set(r, QStringLiteral("kb05"), 0.0);
        if (Num(W, QStringLiteral("kb05")) != 0)
            notes.add(QStringLiteral("kb05"), QStringLiteral("%1 미지급 (입사월 또는 결근)").arg(notes.name(QStringLiteral("kb05"))));
    }

    auto deduction = [&](int i, double factor) {
        const QString slot = Slot(QStringLiteral("kong"), i);
        const double w = Num(W, slot);
        // Each deduction is the structure amount times factor, passed through TruncTo10. With U of
        // 0 in an entry month, every U-scaled deduction is 0.
        const double v = TruncTo10(w * factor);
        Set(r, slot, v);
        if (w != 0)
            notes.add(slot, factor == 1 ? QStringLiteral("급여체계 %1 → %2").arg(Won(w), Won(v))
                                        : QStringLiteral("급여체계 %1 × %2 → %3").arg(Won(w), ShortestDecimalText(factor), Won(v)));
    };
    // kong01 and kong02 may still be replaced by AutomaticIncomeTax at the end.
    deduction(1, U);
    deduction(2, U);

    if (in.mode == InsuranceMode::Direct) {
        for (int i = 3; i <= 5; ++i)
            deduction(i, U);
        // kong06 is taken at its full amount even when U is 0.
        deduction(6, 1);
    } else {
        // Automatic mode ignores U and the structure for kong03..kong06, and both bases are wolkb.
        AutomaticInsurance(r, in, false, wolkb, wolkb, notes); // totpay2 of a salaried row
    }
    for (int i = 7; i <= 16; ++i)
        deduction(i, U);

    const double h = Num(W, QStringLiteral("sikb1"));
    Set(r, QStringLiteral("sikb"), h);
    // kb01 and kb08 are set only here. kb08 replaces the value and note from the loop above, and
    // both slots get a note even when their structure amount is 0.
    for (const char* s : {"kb01", "kb08"}) {
        const QString slot = QLatin1String(s);
        const double w = Num(W, slot);
        const double v = RoundHalfEven(w * S);
        Set(r, slot, v);
        notes.add(slot, ScaledText(notes.name(slot), w, p, v));
    }

    // Hour figures; without an hourly wage they are 0.
    const double kb01 = RoundHalfEven(Num(r, QStringLiteral("kb01")));
    // The base for kba01 is kb01 plus each kb09..kb16 whose iskb flag is YES, each rounded
    // half-even first.
    double basic = kb01;
    for (int i = 9; i <= 16; ++i)
        if (Yes(in.payitem, Slot(QStringLiteral("iskb"), i)))
            basic += RoundHalfEven(Num(r, Slot(QStringLiteral("kb"), i)));
    auto hours = [&](const QString& slot, double amount, double factor) {
        // The amount over the hourly wage times factor, rounded half-even; an h of 0 yields 0
        // instead of a division. Example: kb02 of 150,000 with h 10,000 gives 15 × 2/3 = 10.
        Set(r, slot, h == 0 ? 0.0 : RoundHalfEven(amount / h * factor));
    };
    hours(QStringLiteral("kba01"), basic, 1);
    hours(QStringLiteral("kba08"), RoundHalfEven(Num(r, QStringLiteral("kb08"))), 1);
    hours(QStringLiteral("kba02"), RoundHalfEven(Num(r, QStringLiteral("kb02"))), 2.0 / 3.0);
    hours(QStringLiteral("kba03"), RoundHalfEven(Num(r, QStringLiteral("kb03"))), 2.0 / 3.0);
    hours(QStringLiteral("kba04"), RoundHalfEven(Num(r, QStringLiteral("kb04"))), 1.0 / 2.0);

    // The result is ignored: when no table answers, kong01 and kong02 keep their U-scaled
    // structure amounts.
    AutomaticIncomeTax(r, in, notes);
    Finish(r, in, notes);
    out.row = r;
    return out;
}

PayOutcome Create_sikb(const PayInput& in) {
    PayOutcome out;
    // Set first so both early returns hand back the input row.
    out.row = in.row;
    if (!in.emppay) {
        out.status = PayStatus::NoStructure;
        return out;
    }
    if (!in.view) {
        // Hourly earners need the month's attendance view; without it nothing is generated.
        out.status = PayStatus::NoAttendance;
        return out;
    }
    const QVariantMap& W = *in.emppay;
    const QVariantMap& V = *in.view;
    QVariantMap r = in.row;
    Notes notes(in.payitem);
    // Read every figure first so that a bad one leaves nothing half computed.
    PayPeriod(Text(in.emp, QStringLiteral("dt_ipsa")), Text(in.emp, QStringLiteral("tae_taejik_dt")), Month(in));

    const double h = Num(W, QStringLiteral("sikb1"));
    SetIdentity(r, in);
    Set(r, QStringLiteral("sikb"), h);
    Set(r, QStringLiteral("wolkb"), 0.0);
    // Copies the six hour figures ki_time1..ki_time6 into the row.
    for (int i = 1; i <= 6; ++i) {
        const QString t = QStringLiteral("ki_time%1").arg(i);
        Set(r, t, Num(V, t));
    }
    const struct {
        const char* slot;
        int time;
    } fromHours[] = {{"kb01", 1}, {"kb08", 2}, {"kb02", 3}, {"kb03", 4}, {"kb04", 5}, {"kb07", 6}};
    for (const auto& f : fromHours) {
        const QString slot = QLatin1String(f.slot);
        const double t = Num(V, QStringLiteral("ki_time%1").arg(f.time));
        const double v = RoundHalfEven(t * h);
        Set(r, slot, v);
        if (t != 0)
            notes.add(slot, QStringLiteral("%1h × %2원 → %3").arg(ShortestDecimalText(t), Won(h), Won(v)));
    }

    Set(r, QStringLiteral("kb05"), Num(W, QStringLiteral("kb05")));
    Set(r, QStringLiteral("kb06"), Num(W, QStringLiteral("kb06")));
    // For an hourly earner, func_month is true only when the entry date is on or after the 1st of
    // this month.
    if (func_month(in.emp, in.comp, Month(in), in.hasAbsence))
        Set(r, QStringLiteral("kb05"), 0.0);
    if (No(in.emp, QStringLiteral("isseng")))
        Set(r, QStringLiteral("kb06"), 0.0);
    // kb09 is copied as stored; kb10..kb16 go through Trunc.
    Set(r, QStringLiteral("kb09"), Num(W, QStringLiteral("kb09")));
    for (int i = 10; i <= 16; ++i)
        Set(r, Slot(QStringLiteral("kb"), i), Trunc(Num(W, Slot(QStringLiteral("kb"), i))));
    for (int i = 5; i <= 16; ++i) {
        const QString slot = Slot(QStringLiteral("kb"), i);
        // kb07 and kb08 already carry hour notes. Zero slots, including a forfeited kb05, get no
        // note.
        if (i != 7 && i != 8 && Num(r, slot) != 0)
            notes.add(slot, QStringLiteral("%1 %2").arg(notes.name(slot), Won(Num(r, slot))));
    }

    // An insured hourly earner carries payment in wolkb; everyone else keeps 0.
    if (Yes(in.emp, QStringLiteral("isja")))
        Set(r, QStringLiteral("wolkb"), Num(in.emp, QStringLiteral("payment")));

    // Deductions are copied unscaled, since hourly rows apply no U.
    auto copy = [&](int i) {
        const QString slot = Slot(QStringLiteral("kong"), i);
        const double w = Num(W, slot);
        Set(r, slot, w);
        if (w != 0)
            notes.add(slot, QStringLiteral("급여체계 %1").arg(Won(w)));
    };
    for (int i = 1; i <= 5; ++i)
        copy(i);
    // In direct mode kong06 is copied only here. In automatic mode, the kong03..kong05 copied
    // above are overwritten.
    if (in.mode == InsuranceMode::Direct) {
        for (int i = 3; i <= 6; ++i)
            copy(i);
    } else {
        double total = 0;
        for (int i = 1; i <= 16; ++i)
            total += Num(r, Slot(QStringLiteral("kb"), i));
        // Pension and health use the hourly wage times 209, so 10,000 × 209 = 2,090,000.
        // Employment insurance uses the sum of kb01..kb16.
        AutomaticInsurance(r, in, true, h * 209, total, notes); // totpay2 of an hourly row
    }
    for (int i = 7; i <= 16; ++i)
        copy(i);

    AutomaticIncomeTax(r, in, notes);
    Finish(r, in, notes);
    out.row = r;
    return out;
}

} // namespace nemosa::pay
