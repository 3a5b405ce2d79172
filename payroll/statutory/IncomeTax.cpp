// The monthly withholding table (근로소득 간이세액표) computed cell by cell, and the income tax of one
// payment from it.
#include "payroll/statutory/Statutory.h"

#include "common/Errors.h"

#include <algorithm>

namespace nemosa::statutory {

namespace {

constexpr qint64 kMillion = 1000000;
constexpr qint64 kTableTop = 10 * kMillion;

// The second argument sets the scale: Pct(45, 1000) is 4.5 %.
Fraction Pct(qint64 percent, qint64 per = 100) {
    return Fraction(percent, per);
}

// 소득세법 제47조 earned-income deduction, at most 20,000,000.
Fraction EarnedIncomeDeduction(const Fraction& g) {
    Fraction d;
    // Cumulative brackets, e.g. g = 24,000,000 → 7,500,000 + 9,000,000 × 15 % = 8,850,000.
    if (g <= Fraction(5 * kMillion))
        d = g * Pct(70);
    else if (g <= Fraction(15 * kMillion))
        d = Fraction(3500000) + (g - Fraction(5 * kMillion)) * Pct(40);
    else if (g <= Fraction(45 * kMillion))
        d = Fraction(7500000) + (g - Fraction(15 * kMillion)) * Pct(15);
    else if (g <= Fraction(100 * kMillion))
        d = Fraction(12 * kMillion) + (g - Fraction(45 * kMillion)) * Pct(5);
    else
        d = Fraction(14750000) + (g - Fraction(100 * kMillion)) * Pct(2);
    return std::min(d, Fraction(20 * kMillion));
}

// The table keeps the pension deduction of its first edition (4.5 % within 290,000 … 4,490,000).
Fraction TablePensionDeduction(qint64 monthly) {
    // Pay is cut to whole thousands, then clamped. E.g. 3,005,500 → 3,005,000 × 4.5 % = 135,225 →
    // 135,220 after Floor10, × 12 = 1,622,640 a year.
    const qint64 base = std::clamp<qint64>(monthly / 1000 * 1000, 290000, 4490000);
    return Fraction(Floor10((Fraction(base) * Pct(45, 1000)).floor()) * 12);
}

// Note 1 of the table: special deductions by annual pay and family.
Fraction SpecialDeduction(const Fraction& g, int family) {
    // The fixed part is 3,100,000 for one member, 3,600,000 for two, and 5,000,000 for three or
    // more.
    const qint64 fixed = family == 1 ? 3100000 : family == 2 ? 3600000
                                                             : 5 * kMillion;
    Fraction d;
    if (g <= Fraction(30 * kMillion))
        d = Fraction(fixed) + g * Pct(family >= 3 ? 7 : 4);
    else if (g <= Fraction(45 * kMillion))
        d = Fraction(fixed) + g * Pct(family >= 3 ? 7 : 4) - (g - Fraction(30 * kMillion)) * Pct(5);
    else if (g <= Fraction(70 * kMillion))
        d = Fraction(fixed) + g * (family == 1 ? Pct(15, 1000) : family == 2 ? Pct(2)
                                                                             : Pct(5));
    else
        d = Fraction(fixed) + g * (family == 1 ? Pct(5, 1000) : family == 2 ? Pct(1)
                                                                            : Pct(3));
    // For three or more members, an extra 4 % of pay above 40,000,000 is added on top of the
    // bracket result.
    if (family >= 3 && Fraction(40 * kMillion) < g)
        d = d + (g - Fraction(40 * kMillion)) * Pct(4);
    return d;
}

// The earned-income tax credit with the table's frozen parameters.
Fraction EarnedIncomeCredit(const Fraction& c, const Fraction& g) {
    // E.g. tax 1,000,000 → 275,000 + 500,000 × 30 % = 425,000, then capped by the pay-dependent
    // limit.
    const Fraction credit = c <= Fraction(500000) ? c * Pct(55) : Fraction(275000) + (c - Fraction(500000)) * Pct(30);
    Fraction limit(660000);
    // The limit falls by half of the pay above 55,000,000 or 70,000,000, but never below 630,000
    // or 500,000 respectively.
    if (Fraction(70 * kMillion) < g)
        limit = std::max(Fraction(500000), Fraction(630000) - (g - Fraction(70 * kMillion)) / Fraction(2));
    else if (Fraction(55 * kMillion) < g)
        limit = std::max(Fraction(630000), Fraction(660000) - (g - Fraction(55 * kMillion)) / Fraction(2));
    return std::min(credit, limit);
}

// One printed cell: the row's middle pay M and a family of 1 … 11.
qint64 Cell(qint64 middle, int family) {
    // Annual pay is twelve times the row's middle pay. Each family member adds 1,500,000 of basic
    // deduction.
    const Fraction g(12 * middle);
    const Fraction deductions = EarnedIncomeDeduction(g) + Fraction(1500000LL * family) + TablePensionDeduction(middle) + SpecialDeduction(g, family);
    const Fraction base = std::max(Fraction(0), g - deductions);
    const Fraction tax = BasicRateTax(base);
    const Fraction due = std::max(Fraction(0), tax - EarnedIncomeCredit(tax, g));
    // The annual tax due is divided by 12, floored to won, then cut below 10 won. Cells under
    // 1,000 become 0.
    const qint64 cell = Floor10((due / Fraction(12)).floor());
    return cell < 1000 ? 0 : cell;
}

// Middle pay of the row holding W (770,000 ≤ W < 10,000,000).
qint64 RowMiddle(qint64 pay) {
    // Rows are 5,000 wide below 1,500,000, 10,000 wide below 3,000,000, and 20,000 wide above.
    // E.g. 1,503,000 → row 1,500,000, middle 1,505,000. 3,012,345 → row 3,000,000, middle
    // 3,010,000.
    qint64 step = 20000, start = 3 * kMillion;
    if (pay < 1500000) {
        step = 5000;
        start = 770000;
    } else if (pay < 3 * kMillion) {
        step = 10000;
        start = 1500000;
    }
    const qint64 low = start + (pay - start) / step * step;
    return low + step / 2;
}

// A(W, n) for n ≤ 11, the formulas above 10,000,000 included.
qint64 AmountUpTo11(qint64 pay, int family) {
    if (pay < 770000)
        return 0;
    if (pay < kTableTop)
        return Cell(RowMiddle(pay), family);
    // Exactly 10,000,000 uses the cell at that pay itself, not a row middle.
    if (pay == kTableTop)
        return Cell(kTableTop, family);
    const Fraction top(Cell(kTableTop, family));
    const Fraction over(pay - kTableTop);
    const Fraction w(pay);
    const Fraction pct98 = Pct(98);
    Fraction a;
    // E.g. pay 12,000,000: the addition above the 10,000,000 cell is 2,000,000 × 98 % × 35 % +
    // 25,000 = 711,000.
    if (pay <= 14 * kMillion)
        a = top + over * pct98 * Pct(35) + Fraction(25000);
    else if (pay <= 28 * kMillion)
        a = top + Fraction(1397000) + (w - Fraction(14 * kMillion)) * pct98 * Pct(38);
    else if (pay <= 30 * kMillion)
        a = top + Fraction(6610600) + (w - Fraction(28 * kMillion)) * pct98 * Pct(40);
    else if (pay <= 45 * kMillion)
        a = top + Fraction(7394600) + (w - Fraction(30 * kMillion)) * Pct(40);
    else if (pay <= 87 * kMillion)
        a = top + Fraction(13394600) + (w - Fraction(45 * kMillion)) * Pct(42);
    else
        a = top + Fraction(31034600) + (w - Fraction(87 * kMillion)) * Pct(45);
    return Floor10(a.floor());
}

// Three or more children: childTwo plus childMore for each child beyond two. The figures are
// required only when there are children.
qint64 ChildDeduction(const StatutoryFigures& f, int children) {
    if (children <= 0)
        return 0;
    if (f.childOne <= 0 || f.childTwo <= 0 || f.childMore <= 0)
        throw InputError(QStringLiteral("%1에 적용할 자녀세액공제 금액이 없습니다.").arg(f.month));
    if (children == 1)
        return f.childOne;
    return f.childTwo + f.childMore * (children - 2);
}

} // namespace

Fraction BasicRateTax(const Fraction& t) {
    struct Bracket {
        qint64 upTo, base, over;
        int percent;
    };
    static constexpr Bracket kBrackets[] = {
        {14 * kMillion, 0, 0, 6},
        {50 * kMillion, 840000, 14 * kMillion, 15},
        {88 * kMillion, 6240000, 50 * kMillion, 24},
        {150 * kMillion, 15360000, 88 * kMillion, 35},
        {300 * kMillion, 37060000, 150 * kMillion, 38},
        {500 * kMillion, 94060000, 300 * kMillion, 40},
        {1000 * kMillion, 174060000, 500 * kMillion, 42},
        {0, 384060000, 1000 * kMillion, 45},
    };
    // Progressive brackets; the last entry, with upTo 0, takes everything above 1,000,000,000.
    // E.g. t = 20,000,000 → 840,000 + 6,000,000 × 15 % = 1,740,000.
    for (const auto& b : kBrackets)
        if (b.upTo == 0 || t <= Fraction(b.upTo))
            return Fraction(b.base) + (t - Fraction(b.over)) * Fraction(b.percent, 100);
    return Fraction(0);
}

QDate FirstWithholdingMonth() {
    return QDate(2024, 3, 1);
}

qint64 WithholdingTableAmount(qint64 pay, int family) {
    if (pay < 0)
        throw InputError(QStringLiteral("과세급여는 0 이상이어야 합니다."));
    if (family < 1)
        throw InputError(QStringLiteral("공제대상가족수는 1 이상이어야 합니다."));
    if (family <= 11)
        return AmountUpTo11(pay, family);
    const qint64 a11 = AmountUpTo11(pay, 11);
    const qint64 a10 = AmountUpTo11(pay, 10);
    // Above 11 members, the 10→11 drop is extended per extra member and floored at 0. E.g. A(10) =
    // 50,000 and A(11) = 40,000 give 20,000 for 13.
    return std::max<qint64>(0, a11 - (a10 - a11) * (family - 11));
}

IncomeTax ComputeIncomeTax(const StatutoryFigures& f, const QDate& payMonth, qint64 pay, int family, int children,
                           int percent) {
    // The month is compared on its first day, so any date in the first covered month passes.
    if (!payMonth.isValid() || QDate(payMonth.year(), payMonth.month(), 1) < FirstWithholdingMonth())
        throw InputError(QStringLiteral("간이세액은 2024년 3월 지급분부터 계산합니다."));
    if (percent != 80 && percent != 100 && percent != 120)
        throw InputError(QStringLiteral("원천징수비율은 80, 100, 120 중 하나입니다."));
    if (family < 1)
        throw InputError(QStringLiteral("공제대상가족수는 1 이상이어야 합니다."));
    // Children may number at most family − 1.
    if (children < 0 || children > family - 1)
        throw InputError(QStringLiteral("자녀수는 0 이상, 공제대상가족수 - 1 이하입니다."));
    const qint64 table = WithholdingTableAmount(pay, family);
    const qint64 childDeduction = ChildDeduction(f, children);
    const qint64 afterChildren = std::max<qint64>(0, table - childDeduction);
    // The child deduction is taken before the 80/100/120 % scaling. Tax under 1,000 becomes 0.
    // Local tax is a tenth cut below 10 won, e.g. 123,450 → 12,345 → 12,340.
    qint64 tax = Floor10((Fraction(afterChildren) * Fraction(percent, 100)).floor());
    if (tax < 1000)
        tax = 0;
    IncomeTax r;
    r.incomeTax = tax;
    r.localTax = Floor10(tax / 10);
    // The explanation text shows the table input, any child deduction, a non-100 % factor and the
    // final tax.
    r.text = QStringLiteral("간이세액표 %1원 가족 %2인").arg(GroupedWon(pay)).arg(family);
    if (children > 0)
        r.text += QStringLiteral(" 자녀 %1인 공제 %2").arg(children).arg(GroupedWon(childDeduction));
    if (percent != 100)
        r.text += QStringLiteral(" × %1%").arg(percent);
    r.text += QStringLiteral(" → %1").arg(GroupedWon(tax));
    return r;
}

} // namespace nemosa::statutory
