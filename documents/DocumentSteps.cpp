/*
 * Locates template and company folders under the install and data roots, fills workbook cells from
 * a cell map, and exports a grid to a new workbook. RunTemplateDocument stores the template path
 * in the session's ExcelFileName and runs its writer inside RunDocumentCommand. RunDocumentCommand
 * shows and hides the busy message through the hooks set by SetBusyMessageHooks, calls
 * PrepareOutputFolder first, and turns InputError and other std::exception into user messages.
 * PrepareOutputFolder writes InputDataFolder and OutputDataFolder into the shared session state,
 * and ExportGridToExcel later reads OutputDataFolder from it.
 */
#include "documents/DocumentSteps.h"

#include "common/Folders.h"

#include "common/AppPaths.h"
#include "common/Errors.h"
#include "common/Launcher.h"
#include "common/MessageService.h"
#include "common/NumberFormat.h"
#include "common/Session.h"
#include "documents/TQZWriteExcel.h"
#include "documents/workbook/Workbook.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace nemosa {

namespace {

// Both hooks stay empty until SetBusyMessageHooks is called. Every caller checks them first, so
// with no hooks set no busy message appears.
std::function<void(const QString&)> g_showBusy;
std::function<void()> g_hideBusy;


// The trailing slash lets callers append a file name directly, as TemplatePath does.
QString WithSlash(const QString& p) {
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

// Thrown for one failing cell-map row and caught only inside FillFromCellMap, so it never escapes
// that function.
struct CellFailure {
    QString text;
};

} // namespace

QString TemplateFolder() {
    return WithSlash(QDir(AppPaths::InstallRoot()).filePath(QStringLiteral("Excel/출력자료")));
}

QString InputTemplateFolder() {
    return WithSlash(QDir(AppPaths::InstallRoot()).filePath(QStringLiteral("Excel/입력자료")));
}

QString TemplatePath(const QString& baseName) {
    return TemplateFolder() + baseName + QStringLiteral(".xlsx");
}

QString InputTemplatePath() {
    return InputTemplateFolder() + QStringLiteral("입력자료2010.xlsx");
}

QString CompanyOutputFolder(const QString& companyFolderName) {
    const QString company = QDir(AppPaths::DataRoot()).filePath(SafeFileNamePart(companyFolderName));
    return WithSlash(QDir(company).filePath(QStringLiteral("출력자료")));
}

bool PrepareOutputFolder() {
    SessionState& s = Session();
    const QString company = QDir(AppPaths::DataRoot()).filePath(SafeFileNamePart(s.CompFolderName));
    s.InputDataFolder = WithSlash(QDir(company).filePath(QStringLiteral("입력자료")));
    s.OutputDataFolder = CompanyOutputFolder(s.CompFolderName);
    // An existing folder returns true without asking. Answering No returns false; otherwise the
    // result of ForceDirPath is returned.
    if (QFileInfo(s.OutputDataFolder).isDir())
        return true;
    if (!Messages().confirm(QStringLiteral("excel을 생성할 디렉토리가 없습니다.생성할까요?")))
        return false;
    return ForceDirPath(s.OutputDataFolder);
}

void FillFromCellMap(TQZWriteExcel& writer, const RowSource& cellMap, const RowSource& source, int sourceRow,
                     bool acceptF, bool guarded) {
    // Columns are found by name, so their order in the map does not matter. A missing column
    // throws InputError even when guarded is set.
    const int cUse = cellMap.columnIndex(QStringLiteral("isuse"));
    const int cType = cellMap.columnIndex(QStringLiteral("datatype"));
    const int cEng = cellMap.columnIndex(QStringLiteral("eng"));
    const int cRow = cellMap.columnIndex(QStringLiteral("row"));
    const int cCol = cellMap.columnIndex(QStringLiteral("col"));
    if (cUse < 0 || cType < 0 || cEng < 0 || cRow < 0 || cCol < 0)
        throw InputError(QStringLiteral("셀 지정표(cm_excel)의 항목이 맞지 않습니다."));
    for (int m = 0; m < cellMap.rowCount(); ++m) {
        // Only rows whose isuse is exactly "Y" are written.
        if (FieldText(cellMap.value(m, cUse)) != QLatin1String("Y"))
            continue;
        const QString type = FieldText(cellMap.value(m, cType));
        const QString eng = FieldText(cellMap.value(m, cEng));
        const int row = cellMap.value(m, cRow).toInt();
        const int col = cellMap.value(m, cCol).toInt();
        // The field is looked up by name for each map row; a name the source lacks becomes a
        // CellFailure naming that field.
        const int field = source.columnIndex(eng);
        try {
            if (field < 0)
                throw CellFailure{QStringLiteral("%1 항목이 자료에 없습니다.").arg(eng)};
            const QVariant v = source.value(sourceRow, field);
            const QString text = FieldText(v);
            // Types are tested one by one: "S" writes the text as it is, "I" and "F" are handled
            // below, and any other type writes nothing. "F" rows are skipped silently unless
            // acceptF is set.
            if (type == QLatin1String("S"))
                writer.Write_Single(row, col, text, 11);
            if (type == QLatin1String("I")) {
                qint64 n = 0;
                // Non-text columns are rounded to the nearest integer, so 2.5 becomes 3. Text is
                // trimmed and parsed, so " 12 " becomes 12, and empty text writes 0. Unparsable
                // text becomes the failure message.
                if (source.columnKind(field) != FieldKind::Text) {
                    n = qint64(std::llround(v.toDouble()));
                } else if (!text.trimmed().isEmpty()) {
                    bool ok = false;
                    n = text.trimmed().toLongLong(&ok);
                    if (!ok)
                        throw CellFailure{text};
                }
                writer.Write_Single(row, col, QString::number(n), 11);
            }
            if (type == QLatin1String("F") && acceptF) {
                double x = 0;
                if (source.columnKind(field) != FieldKind::Text) {
                    x = v.toDouble();
                } else if (!text.trimmed().isEmpty()) {
                    bool ok = false;
                    x = ParseNumberText(text, &ok);
                    if (!ok)
                        throw CellFailure{text};
                }
                writer.Write_Single(row, col, FormatFloat(QStringLiteral("#,###"), x), 11);
            }
        } catch (const CellFailure& f) {
            // In guarded mode, the first failure shows its message and ends the map. Cells already
            // written stay in the sheet, and later rows are not written.
            if (!guarded)
                throw InputError(f.text);
            Messages().show(f.text);
            return;
        } catch (const InputError& e) {
            if (!guarded)
                throw;
            Messages().show(field >= 0 ? FieldText(source.value(sourceRow, field)) + QLatin1Char('\n') + e.text()
                                       : e.text());
            return;
        }
    }
}

QString ExportGridToExcel(const GridSource& grid) {
    // With no data or a closed source, the user gets a warning and nothing is written.
    if (!grid.data || !grid.data->isOpen()) {
        MessageRequest r;
        r.text = QStringLiteral("변환할 Table이 열리지않았습니다..실행 버튼을 먼저 누르세요...");
        r.kind = MsgKind::Warning;
        Messages().ask(r);
        return QString();
    }
    xlsx::Workbook book;
    book.createBlank({QStringLiteral("Sheet1")});
    xlsx::Worksheet* ws = book.sheetAt(0);
    const int n = int(grid.columns.size());
    QList<int> widths(n, 4);
    // Estimates display width by counting characters at or above U+1100 as two, so a two-syllable
    // Hangul title counts 4 and "Total" counts 5. Each column then gets min(60, widest + 2),
    // starting from at least 4.
    auto note = [&](int k, const QString& text) {
        int w = 0;
        for (QChar c : text)
            w += c.unicode() >= 0x1100 ? 2 : 1;
        widths[k] = qMax(widths[k], w);
    };
    const int amountStyle = book.styles().withNumberFormat(0, QStringLiteral("#,##0.##"));
    for (int k = 0; k < n; ++k) {
        ws->setText(1, k + 1, grid.columns[k].title);
        note(k, grid.columns[k].title);
    }
    for (int r = 0; r < grid.data->rowCount(); ++r) {
        for (int k = 0; k < n; ++k) {
            // A grid field the data lacks is written as an empty text cell.
            const int c = grid.data->columnIndex(grid.columns[k].field);
            const QVariant v = c >= 0 ? grid.data->value(r, c) : QVariant();
            const FieldKind kind = c >= 0 ? grid.data->columnKind(c) : FieldKind::Text;
            const bool null = !v.isValid() || v.isNull();
            if (kind == FieldKind::Text) {
                ws->setText(r + 2, k + 1, FieldText(v));
                note(k, FieldText(v));
            } else if (kind == FieldKind::Float) {
                // A null Float becomes 0. The value goes through FormatFloat and back through
                // ParseNumberText, so the stored number is the figure the format shows.
                const double x = null ? 0 : v.toDouble();
                ws->setNumber(r + 2, k + 1, ParseNumberText(FormatFloat(QStringLiteral("#,##0.##"), x)));
                ws->setStyle(r + 2, k + 1, amountStyle);
                note(k, FormatFloat(QStringLiteral("#,##0.##"), x));
            } else if (!null) {
                ws->setNumber(r + 2, k + 1, v.toDouble());
                note(k, FieldText(v));
            }
        }
    }
    for (int k = 0; k < n; ++k)
        ws->setColumnWidth(k + 1, k + 1, qMin(60, widths[k] + 2));
    // The session folder is used only when it is set and exists; otherwise the file goes to the
    // system temporary folder.
    QString folder = Session().OutputDataFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath();
    const QString path = QDir(folder).filePath(
        QStringLiteral("자료변환_%1.xlsx").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"))));
    if (!book.save(path)) {
        Messages().show(QStringLiteral("엑셀 파일을 저장할 수 없습니다: %1").arg(path));
        return QString();
    }
    ProgramLauncher().openDocument(path);
    return path;
}

void SetBusyMessageHooks(std::function<void(const QString&)> show, std::function<void()> hide) {
    g_showBusy = std::move(show);
    g_hideBusy = std::move(hide);
}

bool RunDocumentCommand(const std::function<void()>& body) {
    if (g_showBusy)
        g_showBusy(QStringLiteral("파일출력중.."));
    // done becomes true only after body returns. The result of PrepareOutputFolder is not checked,
    // so body runs even if the folder was declined.
    bool done = false;
    try {
        PrepareOutputFolder();
        body();
        done = true;
    } catch (const InputError& e) {
        if (g_hideBusy)
            g_hideBusy();
        Messages().show(e.text());
        return false;
    } catch (const std::exception& e) {
        if (g_hideBusy)
            g_hideBusy();
        Messages().show(QStringLiteral("문서를 만들지 못했습니다: ") + QString::fromLocal8Bit(e.what()));
        return false;
    }
    if (g_hideBusy)
        g_hideBusy();
    return done;
}

bool RunTemplateDocument(const QString& baseName,
                         const std::function<void(const QString& templatePath, const QString& baseName)>& writer) {
    // The lambda captures by reference; this holds because RunDocumentCommand calls it before
    // returning. ExcelFileName is set first, so the writer and any code it calls can read the path
    // from the session.
    return RunDocumentCommand([&] {
        Session().ExcelFileName = TemplatePath(baseName);
        writer(Session().ExcelFileName, baseName);
    });
}

} // namespace nemosa
