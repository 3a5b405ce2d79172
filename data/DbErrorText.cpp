/*
 * Turns a database driver's error text into Korean sentences for the user, each followed by the
 * driver's own text. TranslateDbError groups the input into one block per error. TranslateLine
 * classifies each block with DbErrorKindOf, and NamedIn pulls the table and columns out of SQLite
 * or PostgreSQL wording. TableWord and FieldWord then replace known names with the words in the
 * two lookup tables and keep unknown names as they are.
 */
#include "data/DbErrorText.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace nemosa {

namespace {

// Keys are lower case; TableWord lower-cases its argument first, so HX_EMP finds the same word.
const QHash<QString, QString>& TableWords() {
    static const QHash<QString, QString> words{
        {QStringLiteral("hx_comp"), QStringLiteral("회사")},
        {QStringLiteral("hx_payitem"), QStringLiteral("급여항목")},
        {QStringLiteral("hx_cal"), QStringLiteral("달력")},
        {QStringLiteral("hx_emp"), QStringLiteral("사원")},
        {QStringLiteral("hx_emppay"), QStringLiteral("급여체계")},
        {QStringLiteral("hx_emp_hyu"), QStringLiteral("세부휴게시간")},
        {QStringLiteral("hv_emp_hyu"), QStringLiteral("특별근무시간")},
        {QStringLiteral("hx_kntae"), QStringLiteral("근태")},
        {QStringLiteral("hx_pay"), QStringLiteral("급여")},
        {QStringLiteral("hx_member"), QStringLiteral("회원")},
        {QStringLiteral("hv_member"), QStringLiteral("회원")},
        {QStringLiteral("hx_labor"), QStringLiteral("노무사사무소")},
        {QStringLiteral("cm_login"), QStringLiteral("접속기록")},
        {QStringLiteral("cm_excel"), QStringLiteral("엑셀서식")},
        {QStringLiteral("hx_read"), QStringLiteral("자료읽기기록")},
    };
    return words;
}

const QHash<QString, QString>& FieldWords() {
    static const QHash<QString, QString> words{
        {QStringLiteral("comp_cd"), QStringLiteral("회사코드")},
        {QStringLiteral("comp_nm"), QStringLiteral("회사명")},
        {QStringLiteral("labor_cd"), QStringLiteral("노무사코드")},
        {QStringLiteral("emp_cd"), QStringLiteral("인사코드")},
        {QStringLiteral("emp_nm"), QStringLiteral("성명")},
        {QStringLiteral("jumin"), QStringLiteral("주민번호")},
        {QStringLiteral("cal_cd"), QStringLiteral("일자")},
        {QStringLiteral("cal_mon"), QStringLiteral("월")},
        {QStringLiteral("cal_div"), QStringLiteral("휴일여부")},
        {QStringLiteral("div1"), QStringLiteral("구분")},
        {QStringLiteral("div2"), QStringLiteral("요일/구분")},
        {QStringLiteral("sno"), QStringLiteral("순번")},
        {QStringLiteral("id"), QStringLiteral("아이디")},
        {QStringLiteral("name"), QStringLiteral("이름")},
        {QStringLiteral("pwd"), QStringLiteral("비밀번호")},
        {QStringLiteral("div"), QStringLiteral("급여구분")},
        {QStringLiteral("pay_mon"), QStringLiteral("급여월")},
        {QStringLiteral("kntae_dt"), QStringLiteral("근무일자")},
        {QStringLiteral("payment"), QStringLiteral("책정급여")},
    };
    return words;
}

// Takes the part before the first dot, so hx_cal.comp_cd gives hx_cal. Gives empty when there is
// no dot or the text starts with one.
QString TableOfQualified(const QString& qualified) {
    const qsizetype dot = qualified.indexOf(u'.');
    return dot > 0 ? qualified.left(dot).trimmed() : QString();
}

// Takes the part after the first dot, or the whole text when there is none, trimmed.
QString ColumnOfQualified(const QString& qualified) {
    const qsizetype dot = qualified.indexOf(u'.');
    return (dot >= 0 ? qualified.mid(dot + 1) : qualified).trimmed();
}

// Matches case-insensitively, so Key \( also finds key (. Gives the first match's group, or empty
// when nothing matches.
QString Captured(const QString& text, const QString& pattern, int group = 1) {
    const QRegularExpressionMatch m =
        QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(text);
    return m.hasMatch() ? m.captured(group) : QString();
}

// The table named by a PostgreSQL constraint such as "hx_cal_pkey" or "hx_pay_comp_cd_emp_cd_fkey":
// the longest known table name the constraint begins with.
QString TableOfConstraint(const QString& constraint) {
    // The longest table name that, with an underscore, starts the constraint wins: hx_emp_hyu_pkey
    // matches hx_emp and hx_emp_hyu and gives hx_emp_hyu. No match gives empty, so the caller's
    // table is used.
    QString best;
    for (auto it = TableWords().cbegin(); it != TableWords().cend(); ++it)
        if (constraint.startsWith(it.key() + u'_', Qt::CaseInsensitive) && it.key().size() > best.size())
            best = it.key();
    return best;
}

QString FieldList(const QStringList& columns) {
    // Blank columns are skipped, such as the empty one a failed PostgreSQL not-null capture adds.
    // Spaces left by splitting a, b are trimmed.
    QStringList words;
    for (const QString& c : columns)
        if (!c.trimmed().isEmpty())
            words << FieldWord(c.trimmed());
    return words.join(QStringLiteral(", "));
}

struct Named {
    QString table;
    QStringList columns;
};

// What the driver's text names: the table and the columns of the refused key or field.
Named NamedIn(DbErrorKind kind, const QString& text) {
    // Only the unique, not-null and foreign-key kinds name anything; other kinds return no table
    // and no columns.
    Named n;
    if (kind == DbErrorKind::UniqueKey) {
        // SQLite: "UNIQUE constraint failed: hx_cal.comp_cd, hx_cal.cal_cd"
        const QString sqlite = Captured(text, QStringLiteral("UNIQUE constraint failed:\\s*([^\\n(]+)"));
        // SQLite wording takes precedence: hx_cal.comp_cd, hx_cal.cal_cd gives table hx_cal and
        // columns comp_cd and cal_cd.
        if (!sqlite.isEmpty()) {
            for (const QString& q : sqlite.split(u',')) {
                if (n.table.isEmpty())
                    n.table = TableOfQualified(q);
                n.columns << ColumnOfQualified(q);
            }
            return n;
        }
        // PostgreSQL: duplicate key value violates unique constraint "hx_cal_pkey" / DETAIL: Key (a, b)=(..)
        n.table = TableOfConstraint(Captured(text, QStringLiteral("unique constraint \"([^\"]+)\"")));
        n.columns = Captured(text, QStringLiteral("Key \\(([^)]*)\\)")).split(u',', Qt::SkipEmptyParts);
        return n;
    }
    if (kind == DbErrorKind::NotNull) {
        // SQLite: "NOT NULL constraint failed: hx_emp.emp_nm"
        const QString sqlite = Captured(text, QStringLiteral("NOT NULL constraint failed:\\s*([\\w.]+)"));
        if (!sqlite.isEmpty()) {
            n.table = TableOfQualified(sqlite);
            n.columns << ColumnOfQualified(sqlite);
            return n;
        }
        // PostgreSQL: null value in column "emp_nm" of relation "hx_emp" violates not-null constraint
        n.columns << Captured(text, QStringLiteral("column \"([^\"]+)\""));
        n.table = Captured(text, QStringLiteral("relation \"([^\"]+)\""));
        return n;
    }
    if (kind == DbErrorKind::ForeignKey) {
        // PostgreSQL: update or delete on table "hx_emp" violates foreign key constraint "…" on table "hx_pay"
        n.table = Captured(text, QStringLiteral("on table \"([^\"]+)\""));
        n.columns = Captured(text, QStringLiteral("Key \\(([^)]*)\\)")).split(u',', Qt::SkipEmptyParts);
    }
    return n;
}

QString TranslateLine(const QString& line, const QString& table) {
    const DbErrorKind kind = DbErrorKindOf(line);
    const Named named = NamedIn(kind, line);
    // A table named in the driver text takes precedence over the caller's table; with neither, a
    // generic word for the data is used.
    const QString tableName = named.table.isEmpty() ? table : named.table;
    const QString what = tableName.isEmpty() ? QStringLiteral("자료") : TableWord(tableName) + QStringLiteral(" 자료");
    const QString fields = FieldList(named.columns);
    QString sentence;
    switch (kind) {
    case DbErrorKind::UniqueKey:
        sentence = fields.isEmpty()
                       ? QStringLiteral("같은 코드의 %1가 이미 저장되어 있습니다.").arg(what)
                       : QStringLiteral("같은 %1의 %2가 이미 저장되어 있습니다.").arg(fields, what);
        break;
    case DbErrorKind::ForeignKey:
        sentence = QStringLiteral("%1는 다른 자료와 연결되어 있어 저장하거나 삭제할 수 없습니다. "
                                  "연결된 자료(급여, 근태 등)를 먼저 정리하세요.")
                       .arg(what);
        break;
    case DbErrorKind::NotNull:
        sentence = fields.isEmpty() ? QStringLiteral("%1에 비어 있는 필수 항목이 있습니다.").arg(what)
                                    : QStringLiteral("%1의 %2 항목은 비워 둘 수 없습니다.").arg(what, fields);
        break;
    case DbErrorKind::Locked:
        sentence = QStringLiteral("다른 사용자나 프로그램이 데이터베이스를 사용 중이어서 %1를 처리하지 못했습니다. "
                                  "잠시 후 다시 하세요.")
                       .arg(what);
        break;
    case DbErrorKind::ConnectionLost:
        sentence = QStringLiteral("데이터베이스와의 연결이 끊어져 %1를 처리하지 못했습니다. "
                                  "연결을 확인한 후 다시 하세요.")
                       .arg(what);
        break;
    case DbErrorKind::Other:
        sentence = QStringLiteral("데이터베이스가 %1의 처리를 거부했습니다.").arg(what);
        break;
    }
    // The whole block, DETAIL lines included, is kept under the sentence.
    return sentence + u'\n' + line;
}

} // namespace

DbErrorKind DbErrorKindOf(const QString& driverText) {
    // Checks run in this order and the first match wins, so a text naming both a unique constraint
    // and a foreign key counts as UniqueKey.
    const QString t = driverText.toLower();
    if (t.contains(QStringLiteral("unique constraint")) || t.contains(QStringLiteral("duplicate key")) ||
        t.contains(QStringLiteral("primary key must be unique")) || t.contains(QStringLiteral("is not unique")))
        return DbErrorKind::UniqueKey;
    if (t.contains(QStringLiteral("foreign key")))
        return DbErrorKind::ForeignKey;
    if (t.contains(QStringLiteral("not null constraint")) || t.contains(QStringLiteral("not-null constraint")) ||
        t.contains(QStringLiteral("may not be null")))
        return DbErrorKind::NotNull;
    if (t.contains(QStringLiteral("database is locked")) || t.contains(QStringLiteral("table is locked")) ||
        t.contains(QStringLiteral("database is busy")) || t.contains(QStringLiteral("could not obtain lock")) ||
        t.contains(QStringLiteral("lock timeout")) || t.contains(QStringLiteral("deadlock detected")))
        return DbErrorKind::Locked;
    if (t.contains(QStringLiteral("server closed the connection")) ||
        t.contains(QStringLiteral("no connection to the server")) ||
        t.contains(QStringLiteral("could not connect to server")) ||
        t.contains(QStringLiteral("connection to server")) ||
        t.contains(QStringLiteral("terminating connection")) || t.contains(QStringLiteral("connection not open")) ||
        t.contains(QStringLiteral("driver not loaded")) || t.contains(QStringLiteral("unable to open database")) ||
        t.contains(QStringLiteral("disk i/o error")))
        return DbErrorKind::ConnectionLost;
    return DbErrorKind::Other;
}

QString TableWord(const QString& table) {
    // Unknown names come back trimmed, in their original case.
    return TableWords().value(table.trimmed().toLower(), table.trimmed());
}

QString FieldWord(const QString& column) {
    return FieldWords().value(column.trimmed().toLower(), column.trimmed());
}

// Gives an empty string when no line holds text; several errors are joined by newlines.
QString TranslateDbError(const QString& driverText, const QString& table) {
    QStringList out;
    QString pending; // one error; PostgreSQL continues it on DETAIL, HINT and indented lines
    const auto flush = [&] {
        if (!pending.trimmed().isEmpty())
            out << TranslateLine(pending.trimmed(), table);
        pending.clear();
    };
    for (const QString& line : driverText.split(u'\n')) {
        const QString l = line.trimmed();
        // A line continues the pending error when it is indented, starts with DETAIL, HINT or
        // CONTEXT in any case, or is wholly in parentheses. A blank line leaves nothing pending,
        // so the next line opens a new error.
        const bool continues = !pending.isEmpty() &&
                               (line.startsWith(u' ') || line.startsWith(u'\t') ||
                                l.startsWith(QStringLiteral("DETAIL"), Qt::CaseInsensitive) ||
                                l.startsWith(QStringLiteral("HINT"), Qt::CaseInsensitive) ||
                                l.startsWith(QStringLiteral("CONTEXT"), Qt::CaseInsensitive) ||
                                (l.startsWith(u'(') && l.endsWith(u')')));
        if (continues) {
            // The untrimmed line is appended and keeps its indentation; flush trims only the ends
            // of the block.
            pending += u'\n' + line;
            continue;
        }
        flush();
        pending = line;
    }
    flush();
    return out.join(u'\n');
}

} // namespace nemosa
