#pragma once

#include <QString>

namespace nemosa {

/// What a fresh installation's my1.ini holds.
struct InstallSettings {
    QString programFolder; ///< where my1.ini goes
    QString dataRoot;      ///< the data root ("노무관리" folders, the embedded database)
    QString serverAddress = QStringLiteral("127.0.0.1");
    QString laborCode = QStringLiteral("0001");
    QString supportText = QStringLiteral("누리솔 고객지원센터");
};

/// Writes program folder + "my1.ini" when it is missing: the three server addresses scrambled, and
/// the installation settings (connection text of the embedded SQLite file under the data root,
/// scrambler key, data root, default office code, support text). Returns an empty text when the
/// file was written or already there, else the error text. written tells which.
QString WriteInstallConfig(const InstallSettings& settings, bool* written = nullptr);

} // namespace nemosa
