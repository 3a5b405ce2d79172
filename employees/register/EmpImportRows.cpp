/*
 * Turns a worksheet read as a string grid into employee records. ReadImportSheet finds the
 * template's headings in the third row and stops with a fatal message when any is missing. It then
 * checks each non-empty row cell by cell through CellValue against the fixed column table. A row
 * with a failing cell or with contract dates out of order becomes one error line and is left out.
 * The other rows keep their values by employee field, plus the sex taken from the resident number.
 */
#include "employees/register/EmpImportRows.h"

#include "common/DateText.h"
#include "common/Errors.h"
#include "common/PlainText.h"
#include "employees/register/EmpRules.h"

#include <QDate>
#include <QHash>

namespace nemosa::emp {

namespace {

// Sets how a column's cell is checked and what value CellValue yields for it.
enum class Kind { Text,
                  Required,
                  Choice,
                  Number,
                  Date,
                  Split,
                  Dependants,
                  Flag };

struct Column {
    const char* heading;
    const char* field;
    Kind kind;
    // Used only by Text and Required; 0 means no length limit.
    int maxLength;
};

// The template's columns B..U (row 3 headings) and the employee columns they fill.
const Column kColumns[] = {
    {"성명", "emp_nm", Kind::Required, 50},
    {"주민등록번호", "jumin", Kind::Text, 14},
    {"주소", "addr", Kind::Text, 200},
    {"직급", "jikkb", Kind::Text, 50},
    {"전화번호", "tel", Kind::Text, 50},
    {"근로형태", "knro_type", Kind::Choice, 0},
    {"고용보험", "IsJa", Kind::Flag, 0},
    {"계약형태", "knro_type2", Kind::Choice, 0},
    {"급여형태", "knro_type1", Kind::Choice, 0},
    {"책정급여", "payment", Kind::Number, 0},
    {"연봉지급방법", "knro_type3", Kind::Split, 0},
    {"입사일", "dt_ipsa", Kind::Date, 0},
    {"계약시작일", "fdt_kye", Kind::Date, 0},
    {"계약종료일", "sdt_kye", Kind::Date, 0},
    {"계약갱신일", "dt_knkye", Kind::Date, 0},
    {"부양가족", "buyang", Kind::Dependants, 0},
    {"은행명", "bankname", Kind::Text, 50},
    {"계좌번호", "kaebun", Kind::Text, 50},
    {"근무부서", "knmu_jangso", Kind::Text, 200},
    {"업무내용", "upmu_desc", Kind::Text, 200},
};

// knro_type and knro_type1 have their own lists; any other field gets the last list, and in
// kColumns that is only knro_type2.
QStringList ChoicesOf(const QString& field) {
    if (field == QStringLiteral("knro_type"))
        return {QStringLiteral("상근제"), QStringLiteral("2교대제"), QStringLiteral("3교대제")};
    if (field == QStringLiteral("knro_type1"))
        return {QStringLiteral("시급제"), QStringLiteral("월급제"), QStringLiteral("연봉제")};
    return {QStringLiteral("상용"), QStringLiteral("수습"), QStringLiteral("시용"), QStringLiteral("연봉"),
            QStringLiteral("촉탁"), QStringLiteral("경비"), QStringLiteral("연소자"), QStringLiteral("단시간")};
}

// The checked value of one cell; throws InputError with what is wrong.
QVariant CellValue(const Column& c, const QString& raw) {
    // Control characters typed or pasted into a cell never reach the register.
    const QString t = DropControlCharacters(raw).trimmed();
    const QString field = QString::fromLatin1(c.field);
    switch (c.kind) {
    // An empty required cell fails; a filled one then gets the length check of Text.
    case Kind::Required:
        if (t.isEmpty())
            throw InputError(QStringLiteral("비어 있습니다."));
        [[fallthrough]];
    case Kind::Text:
        if (c.maxLength > 0 && t.size() > c.maxLength)
            throw InputError(QStringLiteral("%1자를 넘습니다.").arg(c.maxLength));
        return t;
    case Kind::Choice:
        if (!t.isEmpty() && !ChoicesOf(field).contains(t))
            throw InputError(QStringLiteral("'") + t + QStringLiteral("'은(는) ") +
                             ChoicesOf(field).join(u'/') + QStringLiteral(" 중 하나가 아닙니다."));
        return t;
    case Kind::Flag: {
        // Accepted in any case and stored upper-cased: "yes" becomes "YES", and empty stays empty.
        const QString u = t.toUpper();
        if (!u.isEmpty() && u != QStringLiteral("YES") && u != QStringLiteral("NO"))
            throw InputError(QStringLiteral("'") + t + QStringLiteral("'은(는) YES/NO가 아닙니다."));
        return u;
    }
    case Kind::Number: {
        double v = 0;
        try {
            // Any InputError from the conversion is replaced by a message that quotes the cell.
            v = NumberFromBox(t, QString());
        } catch (const InputError&) {
            throw InputError(QStringLiteral("'") + t + QStringLiteral("'은(는) 올바른 숫자가 아닙니다."));
        }
        if (v < 0)
            throw InputError(QStringLiteral("'") + t + QStringLiteral("'은(는) 0보다 작습니다."));
        return v;
    }
    case Kind::Split:
        if (t.isEmpty())
            return QString();
        // Both spellings of each split are accepted and stored in the slash form.
        if (t == QStringLiteral("12분의1") || t == QStringLiteral("1/12"))
            return QStringLiteral("1/12");
        if (t == QStringLiteral("13분의1") || t == QStringLiteral("1/13"))
            return QStringLiteral("1/13");
        throw InputError(QStringLiteral("'") + t + QStringLiteral("'은(는) 12분의1/13분의1이 아닙니다."));
    case Kind::Date: {
        const QString e = DateBoxError(t, QString());
        if (!e.isEmpty())
            throw InputError(e.mid(1).trimmed());
        return t;
    }
    case Kind::Dependants:
        if (t.isEmpty())
            return QString();
        // Exactly one digit from 1 to 6 is accepted: "0", "7" and "10" all fail.
        if (t.size() == 1 && t[0] >= u'1' && t[0] <= u'6')
            return t;
        throw InputError(QStringLiteral("'") + t + QStringLiteral("'은(는) 1에서 6 사이가 아닙니다."));
    }
    return t;
}

bool RowIsEmpty(const StringGrid& grid, int row) {
    // Cells holding only whitespace count as empty.
    for (const QString& cell : grid.row(row))
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

QStringList ImportHeadings() {
    QStringList h;
    // Headings come in the order of kColumns.
    for (const Column& c : kColumns)
        h << QString::fromUtf8(c.heading);
    return h;
}

ImportSheet ReadImportSheet(const StringGrid& grid) {
    ImportSheet out;
    constexpr int HeadingRow = 2; // worksheet row 3
    QHash<QString, int> at;
    for (int c = 0; c < grid.columnCount(); ++c) {
        // cell takes the column first, then the row.
        const QString h = grid.cell(c, HeadingRow).trimmed();
        // For a repeated heading, the leftmost column is the one used.
        if (!h.isEmpty() && !at.contains(h))
            at.insert(h, c);
    }
    QStringList missing;
    for (const Column& c : kColumns)
        if (!at.contains(QString::fromUtf8(c.heading)))
            missing << QString::fromUtf8(c.heading);
    // Any missing heading makes the whole sheet fatal, and no row is read.
    if (!missing.isEmpty()) {
        out.fatal = QStringLiteral("입력자료의 3행에 다음 열 제목이 없습니다: ") + missing.join(QStringLiteral(", ")) +
                    QStringLiteral("\n입력자료2010 양식의 \"자료입력\" 시트를 사용하세요.");
        return out;
    }
    for (int r = HeadingRow + 1; r < grid.rowCount(); ++r) {
        if (RowIsEmpty(grid, r))
            continue;
        ImportedEmployee e;
        // One-based worksheet row for the messages: grid row 3 is sheet row 4.
        e.sheetRow = r + 1;
        QString error;
        for (const Column& c : kColumns) {
            const QString heading = QString::fromUtf8(c.heading);
            try {
                e.values.insert(QString::fromLatin1(c.field), CellValue(c, grid.cell(at.value(heading), r)));
            } catch (const InputError& x) {
                error = QStringLiteral("%1행 %2: %3").arg(e.sheetRow).arg(heading, x.text());
                // Only the first failing cell of a row is reported; for example, an empty name in
                // sheet row 5 gives "5행 성명: 비어 있습니다.".
                break;
            }
        }
        if (error.isEmpty()) {
            const QDate from = ShortDateFromText(e.values.value(QStringLiteral("fdt_kye")).toString());
            const QDate to = ShortDateFromText(e.values.value(QStringLiteral("sdt_kye")).toString());
            // Checked only when both dates parse; a missing or unreadable date skips the check.
            if (from.isValid() && to.isValid() && to < from)
                error = QStringLiteral("%1행 계약종료일: 계약시작일보다 앞섭니다.").arg(e.sheetRow);
        }
        if (!error.isEmpty()) {
            out.errors << error;
            // A row with an error is not added to rows.
            continue;
        }
        const QString jumin = e.values.value(QStringLiteral("jumin")).toString();
        // Example: "800101-1234567" has "1" at index 7, giving 남; any other digit, or a text
        // shorter than 8 characters, sets no issex.
        const QString sexDigit = jumin.size() >= 8 ? jumin.mid(7, 1) : QString();
        if (sexDigit == QStringLiteral("1"))
            e.values.insert(QStringLiteral("issex"), QStringLiteral("남"));
        else if (sexDigit == QStringLiteral("2"))
            e.values.insert(QStringLiteral("issex"), QStringLiteral("여"));
        out.rows << e;
    }
    return out;
}

} // namespace nemosa::emp
