/*
 * Resolves, once per run, where each column the wage generators read sits in the hx_emp, hx_comp,
 * hx_payitem and hx_emppay rows, and keeps a pointer to each value. ColumnTables holds one name
 * table per row, sorted in the order QVariantMap keeps its keys. RowColumns::resolve walks a row
 * beside its table like a merge, so exact names need no search, and only names with an upper-case
 * letter fall back to a folded lookup. WageInputs then serves value, text and number by column
 * index with no string lookup.
 */
#include "employees/WageInputs.h"

#include "employees/WageRows.h"

#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace nemosa::wage {

namespace {

// The columns read from one row, sorted by name.
struct RowColumns {
    // Lower-case column names paired with the slot each fills; sort must run before resolve, whose
    // merge walk and lower_bound both rely on this order.
    std::vector<std::pair<QString, WageColumn>> columns;

    void add(const QString& name, WageColumn c) { columns.emplace_back(name, c); }
    void sort() {
        std::sort(columns.begin(), columns.end(),
                  [](const auto& x, const auto& y) { return CompareColumnNames(x.first, y.first) < 0; });
    }

    // One walk over the row beside the sorted names. Returns whether the row has a name with an
    // upper-case letter.
    bool resolve(const QVariantMap& row, const QVariant** values) const {
        // Values found only under a folded name are kept apart here, so an exact lower-case name
        // overrides them at the end whether it comes earlier or later in the row.
        const QVariant* folded[int(WageColumn::Count)] = {};
        bool upper = false;
        std::size_t j = 0;
        const std::size_t n = columns.size();
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            const QString& key = it.key();
            int order = -1;
            // Skips table names that sort before the key. Example: with table {is40, is41} and row
            // keys Is41 and is40, Is41 comes first because 'I' sorts below 'i'. It has no exact
            // match, so it is folded to is41 and parked in folded. is40 then matches exactly, and
            // at the end is41 takes the parked value.
            while (j < n && (order = CompareColumnNames(columns[j].first, key)) < 0)
                ++j;
            // j < n is checked again because order keeps its last value when the table runs out.
            if (j < n && order == 0) {
                values[int(columns[j++].second)] = &it.value();
                continue;
            }
            if (!HasUpper(key))
                continue;
            upper = true;
            // Names in ASCII are folded here without a new string; others as QString::toLower folds them.
            QVarLengthArray<char16_t, 32> ascii;
            for (const QChar c : key) {
                const char16_t u = c.unicode();
                if (u >= 0x80)
                    break;
                // Below 'A', char16_t(u - 'A') wraps to a large value, so only 'A'..'Z' pass the
                // test and get 32 added.
                ascii.append(char16_t(u - u'A') < 26 ? char16_t(u + 32) : u);
            }
            QString other;
            // The ASCII result is used only when no code unit stopped the loop; otherwise
            // toLower's result is held in other for as long as the view is used.
            const QStringView lower =
                ascii.size() == key.size() ? QStringView(ascii.constData(), ascii.size()) : QStringView(other = key.toLower());
            const auto found = std::lower_bound(columns.begin(), columns.end(), lower, [](const auto& x, QStringView k) {
                return CompareColumnNames(x.first, k) < 0;
            });
            // Only the first folded match in the row's order is kept.
            if (found != columns.end() && found->first == lower && !folded[int(found->second)])
                folded[int(found->second)] = &it.value();
        }
        if (upper) {
            for (const auto& [name, c] : columns) {
                if (!values[int(c)] && folded[int(c)])
                    values[int(c)] = folded[int(c)];
            }
        }
        return upper;
    }
};

struct ColumnTables {
    RowColumns emp, comp, payitem, emppay;
    ColumnTables() {
        using C = WageColumn;
        emp.add(QStringLiteral("knro_type"), C::KnroType);
        emp.add(QStringLiteral("knro_type1"), C::KnroType1);
        emp.add(QStringLiteral("knro_type3"), C::KnroType3);
        emp.add(QStringLiteral("payment"), C::Payment);
        emp.add(QStringLiteral("is42"), C::Is42);
        emp.add(QStringLiteral("mon_hyu_ilsu"), C::MonHyuIlsu);
        emp.add(QStringLiteral("knro_ya"), C::KnroYa);
        emp.add(QStringLiteral("ishyu"), C::Ishyu);
        emp.add(QStringLiteral("knro_spec"), C::KnroSpec);
        // hal_rate1..hal_rate5 fill five consecutive slots from HalRate1.
        for (int r = 0; r < 5; ++r)
            emp.add(QStringLiteral("hal_rate%1").arg(r + 1), C::HalRate1 + r);
        // The prefixes follow the order of Schedule, so schedule s owns the begin, end and hyu
        // slots from ScheduleBegin + 3 * s.
        const char* const prefixes[8] = {"td1", "ts1", "tu1", "td2a", "td2b", "td3a", "td3b", "td3c"};
        for (int s = 0; s < 8; ++s) {
            const QString p = QString::fromLatin1(prefixes[s]);
            emp.add(p + QStringLiteral("_begin"), C::ScheduleBegin + 3 * s);
            emp.add(p + QStringLiteral("_end"), C::ScheduleBegin + 3 * s + 1);
            emp.add(p + QStringLiteral("_hyu"), C::ScheduleBegin + 3 * s + 2);
        }
        comp.add(QStringLiteral("is40"), C::Is40);
        comp.add(QStringLiteral("is41"), C::Is41);
        comp.add(QStringLiteral("is44"), C::Is44);
        comp.add(QStringLiteral("is411"), C::Is411);
        for (int k = 0; k < 8; ++k) {
            // Two-digit suffixes 09..16 for the eight iskb and kb columns.
            const QString two = QStringLiteral("%1").arg(k + 9, 2, 10, QLatin1Char('0'));
            payitem.add(QStringLiteral("iskb") + two, C::IsKb09 + k);
            emppay.add(QStringLiteral("kb") + two, C::Kb09 + k);
        }
        emppay.add(QStringLiteral("mon_time2"), C::MonTime2);
        emppay.add(QStringLiteral("tot_time"), C::TotTime);
        emppay.add(QStringLiteral("kb05"), C::Kb05);
        emppay.add(QStringLiteral("monkb"), C::Monkb);
        // Names were added in no particular order; resolve needs each table sorted.
        for (RowColumns* t : {&emp, &comp, &payitem, &emppay})
            t->sort();
    }
};

const ColumnTables& Tables() {
    // Built on the first call only; later runs reuse the same tables.
    static const ColumnTables tables;
    return tables;
}

// Every column that is not found points to this invalid value, so value() never dereferences null.
const QVariant kMissing;

} // namespace

WageInputs::WageInputs(const WageRowsIn& in) {
    std::fill(std::begin(m_values), std::end(m_values), nullptr);
    const ColumnTables& t = Tables();
    t.emp.resolve(in.emp, m_values);
    t.comp.resolve(in.comp, m_values);
    // hx_payitem is read only when present; otherwise its columns stay missing.
    if (in.payitem)
        t.payitem.resolve(*in.payitem, m_values);
    // Only hx_emppay's upper-case flag is kept, because the result row is built from that row and
    // must be folded first.
    m_emppayUpper = t.emppay.resolve(in.emppay, m_values);
    for (const QVariant*& v : m_values) {
        if (!v)
            v = &kMissing;
    }
}

QString WageInputs::text(WageColumn c) const {
    return ValueText(value(c));
}

double WageInputs::number(WageColumn c, const QString& caption) const {
    return ValueNumber(value(c), caption);
}

} // namespace nemosa::wage
