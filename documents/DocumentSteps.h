#pragma once

#include "documents/RowSource.h"

#include <QString>

#include <functional>

namespace nemosa {

class TQZWriteExcel;

/// Folder of the output templates: InstallRoot() + "/Excel/출력자료/".
QString TemplateFolder();
/// Folder of the input template: InstallRoot() + "/Excel/입력자료/".
QString InputTemplateFolder();
/// Path of an output template by its base name ("임금대장" -> ".../Excel/출력자료/임금대장.xlsx").
QString TemplatePath(const QString& baseName);
/// Path of the employee import template ".../Excel/입력자료/입력자료2010.xlsx".
QString InputTemplatePath();

/// The output folder of a company: DataRoot() + company folder name + "/출력자료/".
QString CompanyOutputFolder(const QString& companyFolderName);

/// Sets InputDataFolder and OutputDataFolder of the session from CompFolderName under the data
/// root; when the output folder is missing asks "excel을 생성할 디렉토리가 없습니다.생성할까요?" and on
/// Yes creates it. Returns whether the output folder exists afterwards.
bool PrepareOutputFolder();

/// Writes the cell map `cellMap` (rows of cm_excel) with the values of row `sourceRow` of `source`.
/// Guarded: a row that fails shows the field's text (or a note naming a missing field) and ends
/// the map; unguarded: the failure raises InputError.
void FillFromCellMap(TQZWriteExcel& writer, const RowSource& cellMap, const RowSource& source, int sourceRow,
                     bool acceptF, bool guarded);

/// Writes a grid into a new workbook (titles in row 1, one row per record), saves it in the output
/// folder (or the system's temporary folder when there is none) and opens it. Returns the file's
/// path, or an empty text when nothing was written.
QString ExportGridToExcel(const GridSource& grid);

/// Busy-message hooks of the document commands (the windows point them at the busy window).
void SetBusyMessageHooks(std::function<void(const QString&)> show, std::function<void()> hide);

/// Runs one document command: busy message "파일출력중..", the output folder step, then `body`;
/// an InputError ending the body is shown to the user. The busy message is always taken down.
/// Returns true when the body ran to its end.
bool RunDocumentCommand(const std::function<void()>& body);

/// The document command of one template: RunDocumentCommand with ExcelFileName set to the
/// template's path and `writer` called with (template path, base name).
bool RunTemplateDocument(const QString& baseName,
                         const std::function<void(const QString& templatePath, const QString& baseName)>& writer);

} // namespace nemosa
