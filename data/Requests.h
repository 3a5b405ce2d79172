#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace nemosa {

/// What the request functions need from the program around them. Start-up installs these; each
/// defaults to doing nothing.
struct RequestHooks {
    std::function<void()> ProcServerRead; ///< re-read the server choice from the patch file
    std::function<void()> DMRead;         ///< re-read the whole configuration after a fail-over
    std::function<void(bool)> Busy;       ///< show (true) / restore (false) the busy cursor
    /// The remote data path (DataPathMode "remote"): sends the request to the server and fills the
    /// result; the count the server's service returned, 0 when nothing was carried out.
    std::function<int(const QVariantList& request, QVariantList& result)> RemoteHandshake;
};
RequestHooks& DataRequestHooks();

/// Sends one request envelope to a fresh in-process data service, retries once after the
/// server fail-over, and hands the result to ProcessResult. 1 when a result was processed, else 0.
int SendRequest(const QVariantList& request);
/// Unpacks a result envelope into the slot datasets (open, stored procedure) or shows the last
/// database error of a change request.
void ProcessResult(const QVariantList& result);
/// Builds a slot's dataset from a layout XML (stored-procedure results; state_chk appended) and
/// appends JSON rows; keeps a row-less copy of the layout in LayoutSets.
void LoadRows(const QString& layout, const QString& rows, int slot);

/// [1, sql, 0, 0, slot, 1 or 0]
int RequestOpen(const QString& sql, int slot, bool slotWasFilled);
/// [2, 2, table, layout of LayoutSets[slot], key, visible rows of AdoSets[slot] as JSON].
/// 0 when the request could not be carried out.
int RequestApply(int slot, const QString& table, const QVariant& key);
/// The same with the given stored rows of the slot, in that order (failed positions count them).
int RequestApplyRows(int slot, const QString& table, const QVariant& key, const QList<int>& storedRows);
/// The database error texts of the last change request (one a line; empty when every row was written).
QString LastApplyError();
/// The rows of the last change request whose statement failed, as positions among the rows sent
/// (the visible rows of the slot at the time of sending, in their order).
QList<int> LastApplyFailedRows();
/// [9, sql, "0", "0", "0", "0"]. 0 when the statement failed (LastExecError() tells why).
int RequestExec(const QString& sql);
QString LastExecError();
/// [5, procName, names, values, sizes, [slot, 0]] into a fresh dataset of the slot.
int RequestStoredProc(const QString& procName, int slot, const QStringList& names, const QStringList& values,
                      const QList<int>& sizes);
/// True when table has a row whose field equals value (slot 12).
bool CodeExists(const QString& table, const QString& field, const QString& value);
/// True when the select returns a row (slot 12).
bool CodeExistsSql(const QString& sql);

/// After a failed request: from port index 9 move to the next server (1 after 3) and port 0,
/// write the choice into the installation's "BIN/NEMOSA_patch.ini" and re-read the configuration.
void ServerFailover();
/// Writes an integer into an INI file; errors are ignored.
void WriteIniInt(const QString& file, const QString& section, const QString& key, int value);
/// Where the fail-over writes the server choice.
QString PatchFilePath();

/// Removes every double and single quote.
QString StripQuotes(const QString& text);
/// Splits text at every occurrence of separator (a separator is appended first, so the last piece is included).
QStringList SplitByText(const QString& text, const QString& separator);

} // namespace nemosa
