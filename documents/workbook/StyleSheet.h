#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace nemosa::xlsx {

/// A cell look as the template descriptions and the writer ask for it.
struct CellStyle {
    QString fontName;    ///< empty: the workbook's default font
    double fontSize = 0; ///< 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString border;                                           ///< "", "thin", "medium", "double" on all four sides
    QString borderTop, borderBottom, borderLeft, borderRight; ///< override one side ("none" removes it)
    QString fill;                                             ///< "RRGGBB" solid fill, empty for none
    QString numberFormat;                                     ///< "#,##0" etc.; empty: General
    QString horizontal;                                       ///< "left", "center", "right", "" (general)
    QString vertical;                                         ///< "top", "center", "bottom", "" (bottom)
    bool wrap = false;
    bool shrink = false;
};

/// The styles part of a workbook (xl/styles.xml): reads number formats and adds cell formats.
class StyleSheet {
public:
    StyleSheet();
    ~StyleSheet();
    StyleSheet(const StyleSheet&) = delete;
    StyleSheet& operator=(const StyleSheet&) = delete;

    bool load(const QByteArray& xml);
    QByteArray save() const;
    /// A minimal styles part with the given default font.
    static QByteArray Blank(const QString& fontName, double fontSize);

    /// Number format code of cell format `xf` ("General" for the built-in 0).
    QString numberFormat(int xf) const;
    /// Horizontal alignment of cell format `xf` ("" when general).
    QString horizontal(int xf) const;
    /// Whether cell format `xf` shows its number as a date.
    bool isDate(int xf) const;

    /// A cell format equal to `xf` but with the given horizontal alignment.
    int withHorizontal(int xf, const QString& horizontal);
    /// A cell format equal to `xf` but with the given number format.
    int withNumberFormat(int xf, const QString& code);
    /// A cell format with exactly this look.
    int add(const CellStyle& style);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nemosa::xlsx
