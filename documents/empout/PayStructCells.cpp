/*
 * Builds the cells of the pay-structure statement from a PayStructInput. A Statement collects
 * cells through put in a fixed order: the header, the schedule block, the contractual hours, the
 * special hours, the overtime and holiday lines, the total hours, the wages and the pay amounts.
 * Because a later cell at the same position wins, the blanking puts in schedule must follow the
 * column puts. The Statement holds a reference to its input and lives only for one PayStructCells
 * call.
 */
#include "documents/empout/PayStructCells.h"

#include "common/NumberFormat.h"
#include "common/TimeText.h"

namespace nemosa {

namespace {

/// The schedule block's day or shift columns: heading and field prefix.
struct ScheduleColumn {
    // Printed in row 4 above its column.
    const char16_t* heading;
    // Combined with "_begin", "_end" and "_hyu" to name the employee fields.
    const char* prefix;
};

/// Net hours of a day or shift: begin to end less the break.
double NetHours(const QVariantMap& emp, const QString& prefix) {
    const QString span = TimeTextSpan(RowText(emp, prefix + QStringLiteral("_begin")),
                                      RowText(emp, prefix + QStringLiteral("_end")),
                                      RowText(emp, prefix + QStringLiteral("_hyu")));
    // The begin, end and break texts are combined by TimeTextSpan, and the resulting span is
    // converted to hours.
    return TimeTextToHours(span);
}

class Statement {
public:
    // m_in is a reference, so the input must outlive the Statement.
    Statement(PayStructKind kind, const PayStructInput& in) : m_kind(kind), m_in(in) {}

    DocCells build() {
        const QString type = RowText(m_in.emp, QStringLiteral("knro_type"));
        put(2, 1, m_in.payKindText);
        put(2, 14, RowText(m_in.emp, QStringLiteral("emp_cd")));
        put(2, 19, RowText(m_in.emp, QStringLiteral("emp_nm")));
        schedule(type);
        contractual(type);
        if (pay(QStringLiteral("yeon_time74")) > 0)
            for (int d = 0; d < 5; ++d)
                put(6, 17 + d, FormatFloat(QStringLiteral("##.##"), m_in.specialHours[size_t(d)]));
        premiumLines(type);
        put(28, 17, FormatFloat(QStringLiteral("#,###.##"), pay(QStringLiteral("tot_time"))));
        wages();
        amounts();
        return m_cells;
    }

private:
    void put(int row, int col, const QString& text) { m_cells.append({row, col, text}); }
    double pay(const QString& f) const { return RowNumber(m_in.emppay, f); }
    QString payText(const QString& f) const { return RowText(m_in.emppay, f); }

    void schedule(const QString& type) {
        QList<ScheduleColumn> columns;
        // The holiday-day count goes to row 8 for shift workers and to row 7 for day workers.
        int holidayRow = 8;
        if (type == u"상근제") {
            columns = {{u"평일", "td1"}, {u"토요일", "ts1"}, {u"일요일", "tu1"}};
            holidayRow = 7;
        } else if (type == u"2교대제") {
            columns = {{u"주간", "td2a"}, {u"야간", "td2b"}};
        } else if (type == u"3교대제") {
            columns = {{u"오전", "td3a"}, {u"오후", "td3b"}, {u"야간", "td3c"}};
        } else {
            // Any other work type leaves the whole schedule block, including the holiday count,
            // unwritten.
            return;
        }
        for (int i = 0; i < columns.size(); ++i) {
            // Columns 5, 9 and 13, e.g. the third column (일요일 or 야간) is at 13.
            const int col = 5 + 4 * i;
            const QString prefix = QString::fromLatin1(columns[i].prefix);
            put(4, col, QString::fromUtf16(columns[i].heading));
            put(5, col, RowText(m_in.emp, prefix + QStringLiteral("_begin")));
            put(6, col, RowText(m_in.emp, prefix + QStringLiteral("_end")));
            put(7, col, RowText(m_in.emp, prefix + QStringLiteral("_hyu")));
            put(8, col, FormatFloat(QStringLiteral("##.##"), NetHours(m_in.emp, prefix)));
        }
        if (type == u"2교대제")
            for (int row = 4; row <= 8; ++row)
                put(row, 13, QString());
        const double days = RowNumber(m_in.emp, QStringLiteral("mon_hyu_ilsu"));
        put(holidayRow, 20, FormatFloat(QStringLiteral("##.##"), days));
        if (type == u"상근제" && days == 0)
            for (int row = 4; row <= 8; ++row)
                put(row, 13, QString());
    }

    void contractual(const QString& type) {
        auto line = [&](int row, const QString& str, const QString& time) {
            put(row, 7, payText(str));
            put(row, 17, FormatFloat(QStringLiteral("##.##"), pay(time)));
        };
        if (type == u"상근제") {
            line(12, QStringLiteral("day_str"), QStringLiteral("day_time"));
            line(15, QStringLiteral("ju_str"), QStringLiteral("ju_time"));
            return;
        }
        // Work types other than day work, 2교대제 and 3교대제 get no contractual lines.
        const int shifts = type == u"2교대제" ? 2 : type == u"3교대제" ? 3
                                                                       : 0;
        for (int i = 0; i < shifts; ++i) {
            // The first shift uses unsuffixed fields and the others get "2" or "3", e.g. the third
            // shift reads day_str3 on row 13 and ju_str3 on row 16.
            const QString n = i == 0 ? QString() : QString::number(i + 1);
            line(11 + i, QStringLiteral("day_str") + n, QStringLiteral("day_time") + n);
            line(14 + i, QStringLiteral("ju_str") + n, QStringLiteral("ju_time") + n);
        }
    }

    void premiumLines(const QString& type) {
        struct Bucket {
            QString time, str, label;
        };
        // Only the monthly statement labels the first overtime line "연장근로시간".
        const QString first = m_kind == PayStructKind::Monthly ? QStringLiteral("연장근로시간") : QStringLiteral("연장근로1");
        const QList<Bucket> overtime = {
            {QStringLiteral("yeon_time1"), QStringLiteral("yeon_str1"), first},
            {QStringLiteral("yeon_time2"), QStringLiteral("yeon_str2"), QStringLiteral("연장근로2")},
            {QStringLiteral("yeon_time3"), QStringLiteral("yeon_str3"), QStringLiteral("연장근로3")},
            {QStringLiteral("yeon_time4"), QStringLiteral("yeon_str4"), QStringLiteral("휴일연장1")},
            {QStringLiteral("yeon_time5"), QStringLiteral("yeon_str5"), QStringLiteral("휴일연장2")},
            {QStringLiteral("yeon_time6"), QStringLiteral("yeon_str6"), QStringLiteral("휴일연장3")},
        };
        const bool three = type == u"3교대제";
        // The holiday labels follow the work type. 2교대제 reads 주간, 야간, 야간; 3교대제 reads 오전, 오후, 야간;
        // other types read 휴일근로, 휴일근로(야간), 휴일근로(야간).
        const QList<Bucket> holiday = {
            {QStringLiteral("yeon_time7"), QStringLiteral("yeon_str7"),
             type == u"2교대제" ? QStringLiteral("휴일근로(주간)") : three ? QStringLiteral("휴일근로(오전)")
                                                                           : QStringLiteral("휴일근로")},
            {QStringLiteral("yeon_time72"), QStringLiteral("yeon_str72"),
             three ? QStringLiteral("휴일근로(오후)") : QStringLiteral("휴일근로(야간)")},
            {QStringLiteral("yeon_time73"), QStringLiteral("yeon_str73"), QStringLiteral("휴일근로(야간)")},
        };
        // row is a copy that advances only for a bucket with positive hours, so lines are packed
        // without gaps. All six overtime buckets fill rows 17 to 22, just before the holiday block
        // at 23.
        auto lines = [&](const QList<Bucket>& buckets, int row) {
            for (const Bucket& b : buckets) {
                if (pay(b.time) <= 0)
                    continue;
                put(row, 3, b.label);
                put(row, 7, payText(b.str));
                put(row, 17, FormatFloat(QStringLiteral("##.00"), pay(b.time)));
                ++row;
            }
        };
        lines(overtime, 17);
        lines(holiday, 23);
        auto single = [&](int row, const QString& time, const QString& str) {
            // Without hours, the row's label in column 2 is emptied and no text or hours are
            // written.
            if (pay(time) <= 0) {
                put(row, 2, QString());
                return;
            }
            put(row, 7, payText(str));
            put(row, 17, FormatFloat(QStringLiteral("##.00"), pay(time)));
        };
        single(26, QStringLiteral("yeon_time8"), QStringLiteral("yeon_str8"));
        single(27, QStringLiteral("yeon_time74"), QStringLiteral("yeon_str74"));
    }

    void wages() {
        const double payment = RowNumber(m_in.emp, QStringLiteral("payment"));
        put(30, 5, FormatFloat(QStringLiteral("##.##"), payment));
        put(30, 12, QStringLiteral("(") + FormatFloat(QStringLiteral("#,###.##"), payment) + QStringLiteral("원  /  ") + FormatFloat(QStringLiteral("##.##"), pay(QStringLiteral("tot_time"))) + QStringLiteral(" 시간) "));
        const double sikb1 = pay(QStringLiteral("sikb1"));
        const double sikb2 = pay(QStringLiteral("sikb2"));
        // Only an annual statement for a 연봉제 employee prints monkb in column 10 and sikb1 in
        // column 20. Every other case puts sikb1 in column 10.
        if (m_kind == PayStructKind::Annual && RowText(m_in.emp, QStringLiteral("knro_type1")) == u"연봉제") {
            put(30, 10, FormatFloat(QStringLiteral("###.##"), pay(QStringLiteral("monkb"))));
            put(30, 20, FormatFloat(QStringLiteral("###.##"), sikb1));
        } else {
            put(30, 10, FormatFloat(QStringLiteral("###.##"), sikb1));
        }
        // sikb2 is printed only when it exceeds sikb1.
        if (sikb2 > sikb1)
            put(30, 19, FormatFloat(QStringLiteral("###.##"), sikb2));
    }

    void amounts() {
        // The 16 items fill rows 32 to 47. The amount is always written, even 0, but the item's
        // name only when the amount is positive.
        const QStringList order = PayStructSlotOrder();
        for (int i = 0; i < order.size(); ++i) {
            const double amount = pay(order[i]);
            put(32 + i, 5, FormatFloat(QStringLiteral("#,###"), amount));
            if (amount > 0)
                put(32 + i, 2, RowText(m_in.payitem, order[i]));
        }
    }

    PayStructKind m_kind;
    const PayStructInput& m_in;
    DocCells m_cells;
};

} // namespace

QStringList PayStructSlotOrder() {
    // kb08 comes directly after kb01, ahead of kb02.
    QStringList order = {QStringLiteral("kb01"), QStringLiteral("kb08"), QStringLiteral("kb02"), QStringLiteral("kb03"),
                         QStringLiteral("kb04"), QStringLiteral("kb05"), QStringLiteral("kb06"), QStringLiteral("kb07")};
    for (int i = 9; i <= 16; ++i)
        order << QStringLiteral("kb%1").arg(i, 2, 10, QLatin1Char('0'));
    return order;
}

DocCells PayStructCells(PayStructKind kind, const PayStructInput& in) {
    // The Statement is a temporary, so the input reference it holds is used only during build.
    return Statement(kind, in).build();
}

} // namespace nemosa
