#include "employees/WageWork.h"

#include "common/NumberText.h"
#include "employees/WageRows.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>

// The figures of a run put into the hx_emppay row: the written columns in name order, merged into a
// copy of the row in one walk.
namespace nemosa::wage {

namespace {

enum OutColumn {
    MonStr1,
    Monkb,
    Kb1,
    Sikb1 = Kb1 + 8,
    Sikb2,
    TotTime,
    TotTimeJ,
    BucketTime,
    BucketStr = BucketTime + 17,
    MonStr2 = BucketStr + 17,
    OutColumnCount
};

struct OutNames {
    QString name[OutColumnCount];
    int order[OutColumnCount]; ///< the columns by name
    OutNames() {
        name[MonStr1] = QStringLiteral("mon_str1");
        name[Monkb] = QStringLiteral("monkb");
        for (int k = 0; k < 8; ++k)
            name[Kb1 + k] = QStringLiteral("kb%1").arg(k + 1, 2, 10, QLatin1Char('0'));
        name[Sikb1] = QStringLiteral("sikb1");
        name[Sikb2] = QStringLiteral("sikb2");
        name[TotTime] = QStringLiteral("tot_time");
        name[TotTimeJ] = QStringLiteral("tot_timej");
        int i = 0;
        auto add = [&](const QString& timeCol, const QString& strCol) {
            name[BucketTime + i] = timeCol;
            name[BucketStr + i++] = strCol;
        };
        const QString suffix[3] = {QString(), QStringLiteral("2"), QStringLiteral("3")};
        for (int k = 0; k < 3; ++k) {
            add(QStringLiteral("day_time") + suffix[k], QStringLiteral("day_str") + suffix[k]);
            add(QStringLiteral("ju_time") + suffix[k], QStringLiteral("ju_str") + suffix[k]);
        }
        for (int k = 1; k <= 6; ++k)
            add(QStringLiteral("yeon_time%1").arg(k), QStringLiteral("yeon_str%1").arg(k));
        for (const char* n : {"7", "72", "73", "74", "8"})
            add(QStringLiteral("yeon_time") + QLatin1String(n), QStringLiteral("yeon_str") + QLatin1String(n));
        name[MonStr2] = QStringLiteral("mon_str2");
        std::iota(std::begin(order), std::end(order), 0);
        std::sort(std::begin(order), std::end(order),
                  [this](int x, int y) { return CompareColumnNames(name[x], name[y]) < 0; });
    }
};

const OutNames& Names() {
    static const OutNames names;
    return names;
}

// Below this many columns the row is built afresh rather than copied: appending after the last
// column costs one name comparison where an insert into a copy costs two, and a copied column none.
constexpr qsizetype kFreshBuildBelow = 32;

bool isNoFigure(const QVariant& v) {
    return v.typeId() == QMetaType::Double && !IsFigure(v.toDouble());
}

} // namespace

QVariantMap WageFigures::row(const QVariantMap& base, bool* allFigures) const {
    // The value of every written column: a number or a text.
    double number[OutColumnCount] = {};
    const QString* text[OutColumnCount] = {};
    bool written[OutColumnCount];
    std::fill(std::begin(written), std::end(written), true);
    static const QString zero = QStringLiteral("0");
    static const QString none;
    text[MonStr1] = &zero;
    text[MonStr2] = &none;
    written[Monkb] = monkb.has_value();
    number[Monkb] = monkb.value_or(0);
    std::copy(std::begin(kb), std::end(kb), number + Kb1);
    number[Sikb1] = sikb1;
    number[Sikb2] = sikb2;
    number[TotTime] = totTime;
    number[TotTimeJ] = totTimeJ;
    const HourBucket* const buckets[17] = {&work.day[0], &work.ju[0], &work.day[1], &work.ju[1], &work.day[2],
                                           &work.ju[2], &work.yeon[0], &work.yeon[1], &work.yeon[2], &work.yeon[3],
                                           &work.yeon[4], &work.yeon[5], &work.hol[0], &work.hol[1], &work.hol[2],
                                           &work.special, &work.night};
    for (int i = 0; i < 17; ++i) {
        number[BucketTime + i] = buckets[i]->hours;
        text[BucketStr + i] = &buckets[i]->text;
    }

    // A short row is built afresh in name order, each column appended after the last (one name
    // comparison each); a long one is copied as it stands (a copy of the tree, no comparisons) and the
    // written columns go in where a walk beside them stands (two comparisons each).
    bool figures = true;
    const bool fresh = base.size() < kFreshBuildBelow;
    std::map<QString, QVariant> out;
    if (!fresh)
        out = base.toStdMap();
    auto from = base.constBegin();
    auto at = out.begin();
    auto keepBase = [&] {
        figures = figures && !isNoFigure(from.value());
        out.emplace_hint(out.end(), from.key(), from.value());
        ++from;
    };
    const OutNames& names = Names();
    for (const int c : names.order) {
        if (!written[c])
            continue;
        const QString& name = names.name[c];
        QVariant value = text[c] ? QVariant(*text[c]) : QVariant(number[c]);
        if (!text[c])
            figures = figures && IsFigure(number[c]);
        int order = -1;
        if (fresh) {
            while (from != base.constEnd() && (order = CompareColumnNames(from.key(), name)) < 0)
                keepBase();
            if (from != base.constEnd() && order == 0)
                ++from; // the run's value replaces the row's
            out.emplace_hint(out.end(), name, std::move(value));
            continue;
        }
        for (; at != out.end() && (order = CompareColumnNames(at->first, name)) < 0; ++at)
            figures = figures && !isNoFigure(at->second);
        if (at != out.end() && order == 0)
            (at++)->second = std::move(value); // the run's value replaces the row's
        else
            at = std::next(out.emplace_hint(at, name, std::move(value)));
    }
    if (fresh) {
        while (from != base.constEnd())
            keepBase();
    } else {
        for (; at != out.end(); ++at)
            figures = figures && !isNoFigure(at->second);
    }
    if (allFigures)
        *allFigures = figures;
    return QVariantMap(std::move(out));
}

} // namespace nemosa::wage
