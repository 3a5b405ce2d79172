/*
 * Turns CSV bytes into rows of text fields with a one-pass state machine, keeping the rows in
 * m_rows and a message for the user in m_error. readFile checks that the file opens and that its
 * size is within kMaxCsvBytes before handing the bytes to parse. parse clears both members first,
 * so every call starts fresh, and every failure path leaves m_rows empty. tooLarge enforces the
 * row and column caps from ReadLimits.
 */
#include "documents/CsvReader.h"

#include "documents/workbook/ReadLimits.h"

#include <QFile>
#include <QStringDecoder>

namespace nemosa {

namespace {

// Strips a UTF-8 byte-order mark, tries strict UTF-8, then tries each Korean code page the
// installed Qt can decode, skipping any that are unavailable. Returns false only when every
// available decoder reports an error.
bool DecodeText(const QByteArray& bytes, QString* out) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.mid(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError()) {
        *out = text;
        return true;
    }
    for (const char* name : {"CP949", "EUC-KR"}) {
        QStringDecoder dec(name);
        if (!dec.isValid())
            continue;
        text = dec.decode(data);
        if (!dec.hasError()) {
            *out = text;
            return true;
        }
    }
    return false;
}

} // namespace

bool CsvReader::parse(const QByteArray& bytes) {
    m_rows.clear();
    m_error.clear();
    QString text;
    if (!DecodeText(bytes, &text)) {
        m_error = QStringLiteral("CSV 파일의 글자 인코딩을 읽을 수 없습니다. UTF-8 형식으로 저장한 뒤 다시 읽어 주세요.");
        return false;
    }
    QStringList row;
    QString field;
    bool quoted = false; // inside a quoted part
    bool fieldStarted = false;
    // line counts physical lines, including breaks inside quoted fields, so error messages can
    // name the line where a quote opened.
    int line = 1, quoteLine = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside a quoted part stands for one quote, so "a""b" gives a"b.
                // The ++i consumes the second quote of the pair.
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else
                    quoted = false;
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted part only at the start of a field. Setting fieldStarted makes any
        // text after the closing quote append to the same field.
        if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
            fieldStarted = false;
            // The check runs after appending, so a row may hold exactly kMaxReadColumns fields.
            // With a limit of 3, "a,b,c" passes, while "a,b,c,d" fails at the third comma.
            if (row.size() >= xlsx::kMaxReadColumns)
                return tooLarge(line, QStringLiteral("열이 %1개를 넘습니다").arg(xlsx::kMaxReadColumns));
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF counts as a single break, and a lone CR also ends a row. A blank line yields a
            // row with one empty field.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            row.append(field);
            // The check runs before appending, so at most kMaxReadRows rows are kept.
            if (m_rows.size() >= xlsx::kMaxReadRows)
                return tooLarge(line, QStringLiteral("행이 %1개를 넘습니다").arg(xlsx::kMaxReadRows));
            m_rows.append(row);
            row.clear();
            field.clear();
            fieldStarted = false;
            ++line;
        } else {
            // A quote inside an unquoted field, or text after a closing quote, is kept as it is.
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        m_rows.clear();
        m_error = QStringLiteral("CSV 파일 %1번째 줄에서 시작한 따옴표(\")가 닫히지 않았습니다. 파일을 확인해 주세요.").arg(quoteLine);
        return false;
    }
    // Keeps a last row that has no line break after it. Text ending in a break adds no extra row,
    // because row is empty and fieldStarted is false at that point.
    if (fieldStarted || !row.isEmpty()) {
        row.append(field);
        if (m_rows.size() >= xlsx::kMaxReadRows)
            return tooLarge(line, QStringLiteral("행이 %1개를 넘습니다").arg(xlsx::kMaxReadRows));
        m_rows.append(row);
    }
    return true;
}

bool CsvReader::tooLarge(int line, const QString& what) {
    m_rows.clear();
    m_error = QStringLiteral("CSV 파일이 너무 큽니다: %1번째 줄에서 %2 (최대 %3행, %4열). 자료를 나누어 읽어 주세요.")
                  .arg(line)
                  .arg(what)
                  .arg(xlsx::kMaxReadRows)
                  .arg(xlsx::kMaxReadColumns);
    return false;
}

bool CsvReader::readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_rows.clear();
        m_error = QStringLiteral("파일을 읽을 수 없습니다: %1").arg(path);
        return false;
    }
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (f.size() > xlsx::kMaxCsvBytes) {
        m_rows.clear();
        m_error = QStringLiteral("CSV 파일이 너무 큽니다 (%1바이트, 최대 %2바이트): %3").arg(f.size()).arg(xlsx::kMaxCsvBytes).arg(path);
        return false;
    }
    return parse(f.readAll());
}

} // namespace nemosa
