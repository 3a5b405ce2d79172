/*
 * Parses filter texts into an OR of AND term lists and sort texts into field/direction keys, then
 * rebuilds the list of visible stored rows from them. The setters replace their part of the state
 * and call refreshView, which runs rebuildView between aboutToReset and reset. rebuildView keeps
 * the rows that passes accepts, orders them with a stable sort on the keys, and puts the cursor
 * back on the same stored row when it is still visible.
 */
#include "data/DataSet.h"

#include "common/Errors.h"

#include <algorithm>

// The filter texts and the sort order of a dataset's visible rows.
namespace nemosa {

// ---------------------------------------------------------------------------------------------
// Filter terms

struct DataSet::Term {
    int field = -1;
    QString op;
    QVariant literal; // QString or double
    // True only when the literal parses as a number and the field is Number or Integer; passes
    // then compares doubles, otherwise the field's value text against the literal text.
    bool numeric = false;
};

namespace {

// Null sorts before any value and equals null. Number, Integer and Boolean compare as doubles, so
// false sorts before true. Other types compare their ValueText case-sensitively.
int CompareVariants(const FieldDef& f, const QVariant& a, const QVariant& b) {
    const bool na = !a.isValid(), nb = !b.isValid();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (f.type) {
    case FieldType::Number:
    case FieldType::Integer:
    case FieldType::Boolean: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        return QString::compare(DataSet::ValueText(f, a), DataSet::ValueText(f, b));
    }
}

// Tokens of a filter text.
struct Tok {
    enum Kind { Ident,
                Op,
                Str,
                Num,
                And,
                Or,
                End } kind;
    QString text;
};

// Always ends with one End token, so the parser can look at the token after the last term without
// leaving the list. In quoted text a doubled quote stands for one, so 'O''Brien' gives O'Brien. An
// unclosed quote or an unaccepted character throws InputError with the whole text.
QList<Tok> Tokenize(const QString& s) {
    QList<Tok> out;
    qsizetype i = 0;
    auto bad = [&s]() { return InputError(QStringLiteral("필터를 해석할 수 없습니다: %1").arg(s)); };
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'\'') {
            QString lit;
            ++i;
            for (;;) {
                if (i >= s.size())
                    throw bad();
                if (s.at(i) == u'\'') {
                    if (i + 1 < s.size() && s.at(i + 1) == u'\'') {
                        lit += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                lit += s.at(i++);
            }
            out.append({Tok::Str, lit});
        } else if (c == u'=' || c == u'<' || c == u'>') {
            QString op(c);
            ++i;
            if (i < s.size() && (s.at(i) == u'=' || (c == u'<' && s.at(i) == u'>')))
                op += s.at(i++);
            out.append({Tok::Op, op});
        } else if (c.isDigit() || c == u'-' || c == u'.') {
            const qsizetype b = i++;
            while (i < s.size() && (s.at(i).isDigit() || s.at(i) == u'.'))
                ++i;
            out.append({Tok::Num, s.mid(b, i - b)});
        } else if (c.isLetter() || c == u'_' || c == u'[') {
            const qsizetype b = i;
            while (i < s.size() && (s.at(i).isLetterOrNumber() || s.at(i) == u'_' || s.at(i) == u'[' ||
                                    s.at(i) == u']'))
                ++i;
            QString w = s.mid(b, i - b);
            w.remove(u'[').remove(u']');
            if (w.compare(QStringLiteral("and"), Qt::CaseInsensitive) == 0)
                out.append({Tok::And, w});
            else if (w.compare(QStringLiteral("or"), Qt::CaseInsensitive) == 0)
                out.append({Tok::Or, w});
            else
                out.append({Tok::Ident, w});
        } else {
            throw bad();
        }
    }
    out.append({Tok::End, QString()});
    return out;
}

} // namespace

// The whole text is parsed into a local list first, so a bad text or an unknown field throws
// before anything changes. OR closes the current AND group: a = 1 AND b = 2 OR c = 3 becomes
// [[a=1, b=2], [c=3]]. A blank text clears the terms.
void DataSet::SetFilter(const QString& text) {
    QList<QList<std::shared_ptr<Term>>> ors;
    if (!text.trimmed().isEmpty()) {
        const QList<Tok> toks = Tokenize(text);
        auto bad = [&text]() { return InputError(QStringLiteral("필터를 해석할 수 없습니다: %1").arg(text)); };
        int i = 0;
        QList<std::shared_ptr<Term>> ands;
        for (;;) {
            if (toks[i].kind != Tok::Ident || toks[i + 1].kind != Tok::Op)
                throw bad();
            auto t = std::make_shared<Term>();
            t->field = FieldIndex(toks[i].text);
            t->op = toks[i + 1].text;
            const Tok& lit = toks[i + 2];
            if (lit.kind != Tok::Str && lit.kind != Tok::Num)
                throw bad();
            const FieldType ft = m_fields[t->field].type;
            bool ok = false;
            // On an Integer field both 30 and '30' become the numeric literal 30.0; on a Text
            // field 30 stays the text 30.
            const double d = lit.text.toDouble(&ok);
            t->numeric = ok && (ft == FieldType::Number || ft == FieldType::Integer);
            t->literal = t->numeric ? QVariant(d) : QVariant(lit.text);
            ands.append(t);
            i += 3;
            if (toks[i].kind == Tok::End) {
                ors.append(ands);
                break;
            }
            if (toks[i].kind == Tok::Or) {
                ors.append(ands);
                ands.clear();
            } else if (toks[i].kind != Tok::And) {
                throw bad();
            }
            ++i;
        }
    }
    m_filterOr = ors;
    m_filterText = text;
    // New terms change the view only while filtering is on; a pending edit is posted first so it
    // is filtered with its new values.
    if (m_filtered) {
        CheckBrowseMode();
        refreshView();
    }
}

void DataSet::SetFiltered(bool on) {
    if (on == m_filtered)
        return;
    CheckBrowseMode();
    m_filtered = on;
    refreshView();
}

void DataSet::SetFilterRecord(std::function<bool(const DataSet&, int)> f) {
    m_filterRecord = std::move(f);
    if (m_filtered)
        refreshView();
}

// A null field value fails its term whatever the operator, so status <> 'X' also drops rows whose
// status is null. A row passes when any one AND group has every term true.
bool DataSet::passes(int storedRow) const {
    if (!m_filtered)
        return true;
    if (m_filterRecord && !m_filterRecord(*this, storedRow))
        return false;
    if (m_filterOr.isEmpty())
        return true;
    const auto& row = m_rows[storedRow];
    for (const auto& ands : m_filterOr) {
        bool all = true;
        for (const auto& t : ands) {
            const QVariant& v = row[t->field];
            int c;
            if (!v.isValid()) {
                all = false;
                break;
            }
            if (t->numeric) {
                const double x = v.toDouble(), y = t->literal.toDouble();
                c = x < y ? -1 : (x > y ? 1 : 0);
            } else {
                c = QString::compare(ValueText(m_fields[t->field], v), t->literal.toString());
            }
            const QString& op = t->op;
            const bool ok = op == QStringLiteral("=")    ? c == 0
                            : op == QStringLiteral("<>") ? c != 0
                            : op == QStringLiteral("<")  ? c < 0
                            : op == QStringLiteral(">")  ? c > 0
                            : op == QStringLiteral("<=") ? c <= 0
                                                         : c >= 0;
            if (!ok) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return false;
}

// Keys are built before any state changes, so an unknown field leaves the old sort. Only a second
// word of desc, in any case, makes a key descending: name DESC, code gives [(name, true), (code,
// false)]. An empty text keeps the stored order.
void DataSet::SetSort(const QString& text) {
    QList<QPair<int, bool>> keys;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        QStringList words = part.simplified().split(u' ');
        const bool desc = words.size() > 1 && words[1].compare(QStringLiteral("desc"), Qt::CaseInsensitive) == 0;
        keys.append({FieldIndex(words[0]), desc});
    }
    CheckBrowseMode();
    m_sortKeys = keys;
    m_sortText = text;
    refreshView();
}

void DataSet::SetIndexFieldNames(const QString& names) {
    QStringList parts = names.split(u';', Qt::SkipEmptyParts);
    SetSort(parts.join(QStringLiteral(", ")));
}

void DataSet::refreshView() {
    if (!Active())
        return;
    emit aboutToReset();
    rebuildView();
    emit reset();
}

void DataSet::rebuildView() {
    // Remembers the stored row under the cursor so the cursor can follow it.
    const int keep = (m_cursor >= 0 && m_cursor < m_view.size()) ? m_view[m_cursor] : -1;
    m_view.clear();
    for (int r = 0; r < m_rows.size(); ++r)
        if (passes(r))
            m_view.append(r);
    if (!m_sortKeys.isEmpty()) {
        std::stable_sort(m_view.begin(), m_view.end(), [this](int a, int b) {
            for (const auto& k : m_sortKeys) {
                const int c = CompareVariants(m_fields[k.first], m_rows[a][k.first], m_rows[b][k.first]);
                if (c != 0)
                    return k.second ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // If that row is gone, the cursor goes to the first visible row, or -1 when none is visible.
    // Eof is set only when nothing is visible.
    const int pos = keep >= 0 ? int(m_view.indexOf(keep)) : -1;
    m_cursor = pos >= 0 ? pos : (m_view.isEmpty() ? -1 : 0);
    m_bof = m_cursor <= 0;
    m_eof = m_view.isEmpty();
}
} // namespace nemosa
