#pragma once

#include "documents/empout/DocCells.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// What the employment contracts and the roster documents print beyond their cell maps, computed
// from the employee's rows. The writers of UnitEmpOut put these cells into the templates.
namespace nemosa {

/// One rest period as stored ("hh:mm" begin and end).
struct RestPeriod {
    QString begin;
    QString end;
};

/// The rest texts of one day or shift, each "begin-end" of one period.
struct RestTexts {
    QString RestText1;
    QString RestText2;
    QString RestText3;
    /// As the contracts print them: RestText1 + " " + RestText2 + " " + RestText3.
    QString joined() const;
};

/// "begin-end" of a period; a time of "00:00" is printed "24:00".
QString RestPeriodText(const RestPeriod& period);
/// The rest texts of the periods in their order. No period gives "-" in RestText1; up to three
/// fill RestText1..3; a fourth and later period are added to RestText3, so a contract never
/// leaves out a break the employee has.
RestTexts RestTextsOf(const QList<RestPeriod>& periods);
/// Total hours of rest lengths ("hh:mm"); an empty length counts 0. Throws InputError for a
/// malformed one.
double RestHoursOf(const QStringList& lengths);

/// The pay-type text of the contracts: the first four characters of knro_type1.
QString PayTypeText(const QVariantMap& emp);

/// Cells of a day-work (상근제) contract: the contract type's pay-type and holiday-work cells and,
/// for a 상근제 employee, the schedule row with the rest text `restText`.
DocCells DayContractCells(const QVariantMap& emp, const QString& restText);

/// One shift of a shift worker as the contract lists it.
struct ShiftRow {
    QString workType; ///< "2교대제" or "3교대제"
    QString shift;    ///< "주간", "야간", "오전", "오후"
    QString begin;
    QString end;
};
/// The shifts of the employee's work type: two for 2교대제, three for 3교대제, none otherwise.
QList<ShiftRow> ShiftsOf(const QVariantMap& emp);
/// Cells of a shift contract; `restTexts` holds the rest text of each shift of ShiftsOf(emp).
DocCells ShiftContractCells(const QVariantMap& emp, const QStringList& restTexts);

/// The roster card's own cell: the contract period E16.
DocCells RosterCardCells(const QVariantMap& emp);

/// The roster list: one row per employee from row 5, and the first row left free.
struct RosterList {
    DocCells cells;
    int nextRow = 5;
};
/// Last row of the roster list template.
inline constexpr int RosterListLastRow = 1209;
RosterList RosterListCells(const QList<QVariantMap>& emps, const QString& companyName);

} // namespace nemosa
