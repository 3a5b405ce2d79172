/*
 * Computes the extra cells (row, column, text) that the contract and roster writers put into their
 * templates, from one employee's row map. Rest periods become printed texts. The day contract
 * picks its pay-type, holiday and schedule cells by contract type (knro_type2) and work type
 * (knro_type). The shift contract lists one row per shift of ShiftsOf. The roster list numbers
 * employees one row each. All functions are stateless and append cells in order, so a later cell
 * at the same position is the one CellTextOf reports.
 */
#include "documents/empout/ContractCells.h"

#include "common/TimeText.h"

namespace nemosa {

namespace {

QString PrintedTime(const QString& t) {
    // Only the exact text "00:00" is changed; any other time, including an empty one, is printed
    // as given.
    return t == QLatin1String("00:00") ? QStringLiteral("24:00") : t;
}

/// The monthly holiday-work consent sentence of a day contract.
QString HolidaySentence(const QVariantMap& emp, bool numbered) {
    // The numbered form with "⑦" is used by the 수습/시용 contracts, the "○" form by the others. The
    // day count is the text of mon_hyu_ilsu.
    return (numbered ? QStringLiteral("⑦ 월간 ") : QStringLiteral("○ 월간 ")) + RowText(emp, QStringLiteral("mon_hyu_ilsu")) +
           QStringLiteral(" 일 의 휴일근로를 제공함에 동의 한다");
}

/// Where a contract type prints the day's schedule: row, start, rest and end columns.
struct ScheduleCells {
    // Matched against the employee's knro_type2.
    const char16_t* type;
    // 1-based worksheet positions: the schedule row, then the columns of start time, rest text and
    // end time.
    int row, start, rest, end;
};

// Each contract type occurs once, so the loop in DayContractCells adds at most one schedule row.
// 경비 has a schedule here but no pay-type cell.
constexpr ScheduleCells kSchedules[] = {
    {u"상용", 18, 2, 5, 14},
    {u"연봉", 18, 2, 5, 14},
    {u"수습", 15, 3, 8, 23},
    {u"시용", 15, 3, 8, 23},
    {u"촉탁", 20, 3, 6, 15},
    {u"연소자", 14, 3, 6, 15},
    {u"단시간", 16, 3, 6, 15},
    {u"경비", 17, 3, 6, 15},
};

} // namespace

QString RestTexts::joined() const {
    // Empty second and third texts still leave their separators, e.g. one period gives
    // "12:00-13:00" followed by two spaces.
    return RestText1 + QLatin1Char(' ') + RestText2 + QLatin1Char(' ') + RestText3;
}

QString RestPeriodText(const RestPeriod& period) {
    return PrintedTime(period.begin) + QLatin1Char('-') + PrintedTime(period.end);
}

RestTexts RestTextsOf(const QList<RestPeriod>& periods) {
    RestTexts t;
    if (periods.isEmpty()) {
        // A default RestPeriod has empty begin and end, so this prints "-".
        t.RestText1 = RestPeriodText({});
        return t;
    }
    t.RestText1 = RestPeriodText(periods[0]);
    if (periods.size() > 1)
        t.RestText2 = RestPeriodText(periods[1]);
    QStringList rest;
    // The third and later periods share RestText3, e.g. four periods give RestText3 = "p3 p4".
    for (qsizetype i = 2; i < periods.size(); ++i)
        rest << RestPeriodText(periods[i]);
    t.RestText3 = rest.join(QLatin1Char(' '));
    return t;
}

double RestHoursOf(const QStringList& lengths) {
    double sum = 0;
    for (const QString& l : lengths)
        if (!l.trimmed().isEmpty())
            sum += TimeTextToHours(l.trimmed());
    return sum;
}

QString PayTypeText(const QVariantMap& emp) {
    // A knro_type1 shorter than four characters is returned whole.
    return RowText(emp, QStringLiteral("knro_type1")).left(4);
}

DocCells DayContractCells(const QVariantMap& emp, const QString& restText) {
    DocCells cells;
    const QString type = RowText(emp, QStringLiteral("knro_type2"));
    const QString pay = PayTypeText(emp);
    // RowNumber gives 0 for a missing or non-numeric count, so such an employee gets no holiday
    // sentence.
    const bool holidays = RowNumber(emp, QStringLiteral("mon_hyu_ilsu")) > 0;
    if (type == u"상용") {
        if (holidays)
            cells.append({26, 1, HolidaySentence(emp, false)});
        cells.append({29, 3, pay});
    } else if (type == u"연봉") {
        // For 연봉 the pay-type cell is written only together with the holiday sentence, unlike 상용.
        if (holidays) {
            cells.append({26, 1, HolidaySentence(emp, false)});
            cells.append({29, 3, pay});
        }
    } else if (type == u"연소자") {
        cells.append({19, 5, pay});
    } else if (type == u"촉탁") {
        cells.append({23, 10, pay});
    } else if (type == u"수습" || type == u"시용") {
        if (holidays)
            cells.append({21, 1, HolidaySentence(emp, true)});
        cells.append({16, 11, pay});
    } else if (type == u"단시간") {
        // Any other contract type gets no pay-type or holiday cell.
        cells.append({28, 8, pay});
    }
    // Only day workers get the schedule row. Shift workers stop here with just the cells above.
    if (RowText(emp, QStringLiteral("knro_type")) != u"상근제")
        return cells;
    for (const ScheduleCells& s : kSchedules) {
        if (type != QStringView(s.type))
            continue;
        cells.append({s.row, s.start, RowText(emp, QStringLiteral("td1_begin"))});
        cells.append({s.row, s.rest, restText});
        cells.append({s.row, s.end, RowText(emp, QStringLiteral("td1_end"))});
    }
    return cells;
}

QList<ShiftRow> ShiftsOf(const QVariantMap& emp) {
    const QString type = RowText(emp, QStringLiteral("knro_type"));
    auto shift = [&](const char16_t* name, const QString& prefix) {
        // Field names are built from the prefix, e.g. "td2a" reads td2a_begin and td2a_end.
        return ShiftRow{type, QString::fromUtf16(name), RowText(emp, prefix + QStringLiteral("_begin")),
                        RowText(emp, prefix + QStringLiteral("_end"))};
    };
    if (type == u"2교대제")
        return {shift(u"주간", QStringLiteral("td2a")), shift(u"야간", QStringLiteral("td2b"))};
    if (type == u"3교대제")
        return {shift(u"오전", QStringLiteral("td3a")), shift(u"오후", QStringLiteral("td3b")),
                shift(u"야간", QStringLiteral("td3c"))};
    // Any other work type, including 상근제, has no shifts.
    return {};
}

DocCells ShiftContractCells(const QVariantMap& emp, const QStringList& restTexts) {
    DocCells cells;
    cells.append({31, 3, PayTypeText(emp)});
    const QList<ShiftRow> shifts = ShiftsOf(emp);
    for (int i = 0; i < shifts.size(); ++i) {
        // Shifts fill consecutive rows from 18, e.g. a 3교대제 employee uses rows 18, 19 and 20.
        const int row = 18 + i;
        cells.append({row, 2, shifts[i].workType});
        cells.append({row, 4, shifts[i].shift});
        cells.append({row, 6, shifts[i].begin});
        // QStringList::value gives an empty string when restTexts has fewer entries than there are
        // shifts, which empties the rest cell.
        cells.append({row, 9, restTexts.value(i)});
        cells.append({row, 14, shifts[i].end});
    }
    if (RowNumber(emp, QStringLiteral("mon_hyu_ilsu")) > 0)
        cells.append({28, 1, QStringLiteral("○ 월간 ") + RowText(emp, QStringLiteral("mon_hyu_ilsu")) + QStringLiteral("회 휴무함에 동의 한다")});
    return cells;
}

DocCells RosterCardCells(const QVariantMap& emp) {
    return {{16, 5, RowText(emp, QStringLiteral("fdt_kye")) + QLatin1Char('-') + RowText(emp, QStringLiteral("sdt_kye"))}};
}

RosterList RosterListCells(const QList<QVariantMap>& emps, const QString& companyName) {
    RosterList list;
    int counter = 1;
    for (const QVariantMap& e : emps) {
        // Rows start at list.nextRow (5) and the counter at 1, so the third employee is written on
        // row 7 with number 3.
        const int r = list.nextRow;
        // Texts keep their form (a resident number of digits alone stays a text).
        auto put = [&](int col, const QString& field) {
            const QString t = RowText(e, field);
            // An empty text is written without the apostrophe, so its cell is emptied rather than
            // given a lone quote.
            list.cells.append({r, col, t.isEmpty() ? t : QLatin1Char('\'') + t});
        };
        list.cells.append({r, 1, QString::number(counter)});
        put(2, QStringLiteral("emp_nm"));
        put(3, QStringLiteral("jumin"));
        put(4, QStringLiteral("addr"));
        put(5, QStringLiteral("dt_ipsa"));
        put(6, QStringLiteral("tae_taejik_dt"));
        put(7, QStringLiteral("knmu_jangso"));
        put(8, QStringLiteral("jikkb"));
        // The pay type and payment go in unquoted, so a numeric payment is not forced to text.
        list.cells.append({r, 9, PayTypeText(e)});
        list.cells.append({r, 10, RowText(e, QStringLiteral("payment"))});
        put(13, QStringLiteral("upmu_desc"));
        ++counter;
        ++list.nextRow;
    }
    // The company name goes to row 2, column 1, after all employee rows. RosterListLastRow is not
    // checked here.
    list.cells.append({2, 1, companyName});
    return list;
}

} // namespace nemosa
