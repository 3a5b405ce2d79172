#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace nemosa {

/// Reads comma-separated text as written by spreadsheet programs: fields in double quotes may hold
/// commas, line breaks and doubled quotes. UTF-8 (with or without a byte-order mark) and the Korean
/// Windows code page are understood.
class CsvReader {
public:
    /// Parses the bytes; false with error() (a Korean text for the user) on an unclosed quote, an
    /// unknown encoding, or more rows or columns than ReadLimits.h allows (no row is kept then).
    bool parse(const QByteArray& bytes);
    bool readFile(const QString& path);

    const QList<QStringList>& rows() const { return m_rows; }
    QString error() const { return m_error; }

private:
    /// Refuses the file: no row is kept, error() tells the user why.
    bool tooLarge(int line, const QString& what);

    QList<QStringList> m_rows;
    QString m_error;
};

} // namespace nemosa
