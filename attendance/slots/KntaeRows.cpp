/*
 * Moves attendance data between dataset rows and the engine structs, and builds the SQL texts the
 * batch and the windows share. Row readers go through small helpers that turn a missing field into
 * empty text or 0. The hx_emp and hx_comp readers use the dataset's current record, so callers
 * must position it first. Helpers for weekly checks combine the previous month's stored days with
 * the shown month before applying the engine's limit.
 */
#include "attendance/slots/KntaeRows.h"

#include "common/AppPaths.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"

#include <QDate>
#include <QDir>
#include <QSettings>

#include <algorithm>

namespace nemosa {

namespace {

// A missing field or a negative row gives an empty text, never an error.
QString text(const DataSet& ds, int row, const QString& field) {
    const int f = ds.FindField(field);
    return f < 0 || row < 0 ? QString() : ds.TextAt(row, f).trimmed();
}

// A missing field or negative row gives 0, as does a null value.
double number(const DataSet& ds, int row, const QString& field) {
    const int f = ds.FindField(field);
    return f < 0 || row < 0 ? 0.0 : ds.ValueAt(row, f).toDouble();
}

QString cur(const DataSet& ds, const QString& field) { return text(ds, ds.RecNo(), field); }

} // namespace

// Every column goes through the helpers, so a dataset lacking a column still yields a day with
// that figure empty or 0.
KntaeDay ReadKntaeDayAt(const DataSet& ds, int row) {
    KntaeDay d;
    d.dt = text(ds, row, QStringLiteral("dt"));
    d.dt_week = text(ds, row, QStringLiteral("dt_week"));
    d.div_knro = text(ds, row, QStringLiteral("div_knro"));
    d.kn_begin = text(ds, row, QStringLiteral("kn_begin"));
    d.kn_end = text(ds, row, QStringLiteral("kn_end"));
    d.kn_hyu = text(ds, row, QStringLiteral("kn_hyu"));
    d.sp_begin = text(ds, row, QStringLiteral("sp_begin"));
    d.sp_end = text(ds, row, QStringLiteral("sp_end"));
    d.div_kong = text(ds, row, QStringLiteral("div_kong"));
    d.kongs_time = number(ds, row, QStringLiteral("kongs_time"));
    d.tot_time = number(ds, row, QStringLiteral("tot_time"));
    d.sil_time = number(ds, row, QStringLiteral("sil_time"));
    for (int n = 1; n <= 7; ++n)
        d.ki(n) = number(ds, row, QStringLiteral("ki_time%1").arg(n));
    return d;
}

KntaeDay ReadKntaeDay(const DataSet& ds) {
    return ReadKntaeDayAt(ds, ds.RecNo());
}

void WriteKntaeDay(DataSet& ds, const KntaeDay& d) {
    // Old and new values are compared by nullness and by the field's value text. An equal value is
    // not written, so an unchanged cell leaves the row untouched.
    auto set = [&ds](const QString& field, const QVariant& v) {
        const int f = ds.FindField(field);
        if (f < 0)
            return;
        const QVariant old = ds.ValueAt(ds.RecNo(), f);
        if (old.isNull() != v.isNull() || DataSet::ValueText(ds.FieldAt(f), old) != DataSet::ValueText(ds.FieldAt(f), v))
            ds.SetValueAt(f, v);
    };
    set(QStringLiteral("kn_begin"), d.kn_begin);
    set(QStringLiteral("kn_end"), d.kn_end);
    set(QStringLiteral("kn_hyu"), d.kn_hyu);
    set(QStringLiteral("sp_begin"), d.sp_begin);
    set(QStringLiteral("sp_end"), d.sp_end);
    set(QStringLiteral("div_kong"), d.div_kong);
    set(QStringLiteral("kongs_time"), d.kongs_time);
    set(QStringLiteral("tot_time"), d.tot_time);
    set(QStringLiteral("sil_time"), d.sil_time);
    // ki_time1 to ki_time7 map to ki(1) to ki(7). dt, dt_week and div_knro are never written here;
    // only AppendKntaeDay sets them.
    for (int n = 1; n <= 7; ++n)
        set(QStringLiteral("ki_time%1").arg(n), d.ki(n));
}

void AppendKntaeDay(DataSet& ds, const QString& compCode, const QString& month, const QString& empCode,
                    const QString& empName, const KntaeDay& d) {
    // The key and calendar fields are set before WriteKntaeDay because it writes into the current
    // record. Post comes last so the row is stored with every figure.
    ds.Append();
    ds.SetValue(QStringLiteral("comp_cd"), compCode);
    ds.SetValue(QStringLiteral("dt_mon"), month);
    ds.SetValue(QStringLiteral("dt"), d.dt);
    ds.SetValue(QStringLiteral("emp_cd"), empCode);
    ds.SetValue(QStringLiteral("emp_nm"), empName);
    ds.SetValue(QStringLiteral("dt_week"), d.dt_week);
    ds.SetValue(QStringLiteral("div_knro"), d.div_knro);
    ds.SetValue(QStringLiteral("del_chk"), 0);
    WriteKntaeDay(ds, d);
    ds.Post();
}

KntaeEmp ReadKntaeEmp(const DataSet& emp) {
    KntaeEmp e;
    // Rates are stored as text. An empty or non-numeric rate reads as 0.
    e.hal_rate1 = TextNumber(cur(emp, QStringLiteral("hal_rate1")));
    e.hal_rate2 = TextNumber(cur(emp, QStringLiteral("hal_rate2")));
    e.hal_rate3 = TextNumber(cur(emp, QStringLiteral("hal_rate3")));
    e.hal_rate4 = TextNumber(cur(emp, QStringLiteral("hal_rate4")));
    e.isyahyu = cur(emp, QStringLiteral("isyahyu"));
    return e;
}

KntaeSchedule ReadKntaeSchedule(const DataSet& emp) {
    KntaeSchedule s;
    s.knro_type = cur(emp, QStringLiteral("knro_type"));
    // The two arrays are parallel. A new schedule field must be added to both at the same
    // position, or values land in the wrong member.
    QString* fields[] = {&s.td1_begin, &s.td1_end, &s.td1_hyu, &s.ts1_begin, &s.ts1_end, &s.ts1_hyu,
                         &s.td2a_begin, &s.td2a_end, &s.td2a_hyu, &s.td3a_begin, &s.td3a_end, &s.td3a_hyu};
    const char16_t* names[] = {u"td1_begin", u"td1_end", u"td1_hyu", u"ts1_begin", u"ts1_end", u"ts1_hyu",
                               u"td2a_begin", u"td2a_end", u"td2a_hyu", u"td3a_begin", u"td3a_end", u"td3a_hyu"};
    for (size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = cur(emp, QString::fromUtf16(names[i]));
    s.dt_ipsa = cur(emp, QStringLiteral("dt_ipsa"));
    s.tae_taejik_dt = cur(emp, QStringLiteral("tae_taejik_dt"));
    return s;
}

KntaeComp ReadKntaeComp(const DataSet& comp) {
    KntaeComp c;
    // Empty figures leave is40 empty. CalcDay then leaves each day unchanged.
    if (!comp.Active() || comp.IsEmpty())
        return c;
    c.is40 = cur(comp, QStringLiteral("is40"));
    c.is41 = cur(comp, QStringLiteral("is41"));
    c.is411 = cur(comp, QStringLiteral("is411"));
    c.is44 = cur(comp, QStringLiteral("is44"));
    return c;
}

QList<KntaeCalendarDay> ReadCalendar(const DataSet& cal) {
    QList<KntaeCalendarDay> days;
    for (int r = 0; r < cal.RecordCount(); ++r)
        days.append({text(cal, r, QStringLiteral("cal_cd")), text(cal, r, QStringLiteral("cal_week")),
                     text(cal, r, QStringLiteral("cal_div"))});
    return days;
}

// Values go through SqlQuote. Ordering by emp_cd then dt keeps each employee's grouped days in
// date order.
QString KntaeMonthSql(const QString& compCode, const QString& month, const QString& empCode) {
    QString sql = QStringLiteral("select * from hx_kntae where comp_cd = ") + SqlQuote(compCode) +
                  QStringLiteral(" and dt_mon = ") + SqlQuote(month);
    if (!empCode.isEmpty())
        sql += QStringLiteral(" and emp_cd = ") + SqlQuote(empCode);
    return sql + QStringLiteral(" order by emp_cd, dt");
}

QString CalendarMonthSql(const QString& compCode, const QString& month) {
    return QStringLiteral("select * from hx_cal where comp_cd = ") + SqlQuote(compCode) +
           QStringLiteral(" and cal_mon = ") + SqlQuote(month) + QStringLiteral(" order by cal_cd");
}

QString EmployedSql(const QString& compCode) {
    // Only employees whose div_tae is "재직" are listed.
    return QStringLiteral("select * from hx_emp where comp_cd = ") + SqlQuote(compCode) +
           QStringLiteral(" and div_tae = ") + SqlQuote(QStringLiteral("재직")) + QStringLiteral(" order by emp_cd");
}

// For example, employee E01 on 2024-07-01 gives "E01|2024-07-01".
QString KntaeKey(const QString& empCode, const QString& dt) {
    return empCode + u'|' + dt;
}

QSet<QString> StoredKntaeKeys(const QString& compCode, const QString& month, const QString& empCode) {
    QString sql = QStringLiteral("select emp_cd, dt from hx_kntae where comp_cd = ") + SqlQuote(compCode) +
                  QStringLiteral(" and dt_mon = ") + SqlQuote(month);
    if (!empCode.isEmpty())
        sql += QStringLiteral(" and emp_cd = ") + SqlQuote(empCode);
    // This reuses slot::Existing, replacing whatever that slot held.
    GlobalTable().IsOpen_Data(slot::Existing, sql);
    const DataSet& ds = AdoSets()[slot::Existing];
    QSet<QString> keys;
    for (int r = 0; r < ds.RecordCount(); ++r)
        keys.insert(KntaeKey(text(ds, r, QStringLiteral("emp_cd")), text(ds, r, QStringLiteral("dt"))));
    return keys;
}

QList<KntaeMark> MarksOf(const QList<KntaeDay>& days) {
    QList<KntaeMark> marks;
    marks.reserve(days.size());
    for (const KntaeDay& d : days)
        marks.append({d.dt, d.dt_week, d.div_kong});
    // Date text sorts in calendar order. return_juhyu's binary search depends on this ascending
    // order.
    std::sort(marks.begin(), marks.end(), [](const KntaeMark& a, const KntaeMark& b) { return a.dt < b.dt; });
    return marks;
}

bool WeeklyHoursCheckOn() {
    const QSettings ini(QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("my1.ini")), QSettings::IniFormat);
    // A missing key reads as empty, which keeps the check on. " no " also turns it off, because
    // the text is trimmed and upper-cased.
    return ini.value(QStringLiteral("USER/WeeklyHoursCheck")).toString().trimmed().toUpper() != QStringLiteral("NO");
}

QList<LongWeek> MonthLongWeeks(const QList<KntaeDay>& days, const QString& month) {
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!first.isValid())
        return {};
    // The range starts at the Monday of the week holding the 1st, which may lie in the previous
    // month. For 2024-09, Sunday 09-01 gives 2024-08-26 as the start.
    const QString from = WeekMonday(month + QStringLiteral("-01"));
    // The range ends on the month's last day. For 2024-07 the last week counts only 07-29 to
    // 07-31.
    const QString last = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    QList<KntaeDay> inRange;
    for (const KntaeDay& d : days)
        if (d.dt >= from && d.dt <= last)
            inRange.append(d);
    return OverlongWeeks(inRange);
}

QStringList EmployeeLongWeekTexts(const DataSet& monthDays, const QString& compCode, const QString& month,
                                  const QString& empCode) {
    QStringList texts;
    // Without an employee code there is nothing to check, and the settings file is not read.
    if (empCode.isEmpty() || !WeeklyHoursCheckOn())
        return texts;
    // This overwrites slot::PrevMonthDays, which the batch also fills.
    GlobalTable().IsOpen_Data(slot::PrevMonthDays, KntaeMonthSql(compCode, PreviousMonth(month), empCode));
    QList<KntaeDay> days;
    const DataSet& before = AdoSets()[slot::PrevMonthDays];
    // A row without a date reads with an empty dt. The range filter drops it because empty text
    // sorts before any date.
    for (const DataSet* ds : {&before, &monthDays})
        for (int r = 0; r < ds->RecordCount(); ++r)
            days.append(ReadKntaeDayAt(*ds, r));
    for (const LongWeek& w : MonthLongWeeks(days, month))
        texts << LongWeekText(w);
    return texts;
}

QString PreviousMonth(const QString& month) {
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    // January goes back across the year, so "2024-01" gives "2023-12". An unreadable month gives
    // empty text.
    return first.isValid() ? first.addMonths(-1).toString(QStringLiteral("yyyy-MM")) : QString();
}

} // namespace nemosa
