#pragma once

#include <QString>

namespace nemosa {

/// The process-wide session state: filled by start-up and the login, read by every window.
struct SessionState {
    QString CurrentCompCode; ///< every work query filters by it
    QString CurrentCompName;
    QString CompFolderName; ///< company name used as folder name and report title
    QString CurrentCompTel;
    QString LoginUserName;
    QString LoginId;     ///< lower-cased
    QString LoginIdText; ///< as typed
    int UserGrade = 0;
    QString LaborOfficeCode; ///< lower-cased
    bool LoginAttempted = false;
    QString WorkYear;  ///< "yyyy"
    QString WorkMonth; ///< "mm"
    int ChildFormLeft = 5;
    int ChildFormTop = 106;
    QString InputDataFolder;
    QString OutputDataFolder;
    QString ExcelFileName;
    QString ReportCompName;
    QString SqlText;
    QString IDStoreText; ///< connection text of requests
    QString VerProgramText;
    QString StoredConnText; ///< the scrambled stored connection text (a setting)

    // my1.ini
    QString ServerIp1, ServerIp2, ServerIp3, FilePort, IniCompCode;
    QString ServicePorts[10]; ///< ServicePort0 … ServicePort9
    // patch file
    int ServerNo = 1;
    int PortNo = 0;
    QString ServerIp;
    QString ServicePort;

    // data-service switches
    QString ConnectionText; ///< "Provider=…;Data Source=…;…" of the database in use
    QString DataPathMode;
};

/// The one session of the process.
SessionState& Session();

/// Clears the session back to its start values (tests).
void ResetSession();

} // namespace nemosa
