#pragma once

#include "documents/workbook/StyleSheet.h"
#include "documents/workbook/Worksheet.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace nemosa::xlsx {

/// A workbook file (.xlsx) held in memory: its worksheets, shared texts and styles. Parts this
/// layer does not understand are kept as they are.
class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    /// Reads a workbook; false with error() on failure (missing file, not a workbook).
    bool open(const QString& path);
    /// A new workbook with the given worksheets, default font "맑은 고딕" 11.
    void createBlank(const QStringList& sheetNames);
    /// Writes the workbook (formulas are computed again when it is opened); false with error().
    bool save(const QString& path);

    QStringList sheetNames() const;
    /// The worksheet of that name (compared without regard to case), nullptr when none.
    Worksheet* sheet(const QString& name);
    /// The worksheet at position index (0-based), nullptr when none.
    Worksheet* sheetAt(int index);
    StyleSheet& styles() { return m_styles; }

    QString sharedString(int index) const;
    QString error() const { return m_error; }

    /// Formulas of every worksheet follow rows that moved on one of them.
    void rowsMoved(const QString& sheetName, const RowShift& shift);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    StyleSheet m_styles;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    QString m_error;
};

} // namespace nemosa::xlsx
