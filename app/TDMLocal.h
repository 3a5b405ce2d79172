#pragma once

#include <QString>

namespace nemosa {

/// Start-up configuration: reads my1.ini (section "USER") and NEMOSA_patch.ini (section "FILEINFO")
/// from the program folder into the session, picks the server address and port, and keeps the two
/// channel addresses of the remote service (plain settings until the remote contract is built).
///
/// The installation settings live in my1.ini as well, section "INSTALL": "CONNECTION" (the stored
/// connection text: a full "Provider=…;" text or a scrambled hex text), "KEY" (scrambler key),
/// "INSTALLROOT" and "DATAROOT" (the roots of the fixed folders), "LABOR" (default labour-office code)
/// and "SUPPORT" (support contact text of the status bar), "DATAPATH" ("remote": every data request goes
/// to nemosa3-server, docs/remote.md) and "REMOTETLS" ("YES": the server is reached over https) and "REMOTECA" (a PEM file of the
/// office's certificate authority, trusted besides the system's).
class TDMLocal {
public:
    static QString IniFileName();   ///< program folder + "my1.ini"
    static QString PatchFileName(); ///< program folder + "NEMOSA_patch.ini"

    /// DataModuleCreate: runs DMRead.
    void DataModuleCreate() { DMRead(); }

    /// Reads my1.ini into the session (addresses unscrambled), the installation settings, then runs
    /// ProcServerRead, FirstURLRead and SecondURLRead. A server address that is not a scrambled hex
    /// text (the defaults "1번", "2번", "3번" of a missing file) raises the conversion error (InputError).
    void DMRead();
    /// Reads the installation settings of my1.ini (section "INSTALL") alone: the roots of the fixed
    /// folders, the scrambler key, the office code, the support text and the stored connection text
    /// (into the session). DMRead starts with it; programs without windows need no more.
    void ReadInstall();
    /// True when my1.ini is there beside the program.
    static bool InstallFileExists();
    /// Reads the patch file: SERVER 1..3 picks ServerIp, PORT 0..9 picks ServicePort; other values
    /// leave them as they were.
    static void ProcServerRead();
    void FirstURLRead();
    void SecondURLRead();

    QString ChannelServiceUrl() const { return m_channelServiceUrl; }
    QString ChannelUrl() const { return m_channelUrl; }

    /// Installation settings read by DMRead.
    QString DefaultLaborCode() const { return m_laborCode; }
    QString SupportText() const { return m_supportText; }
    quint16 ScramblerKey() const { return m_key; }
    /// "remote" when the data requests go to the shared server; empty for the in-process service.
    QString DataPath() const { return m_dataPath; }
    bool RemoteTls() const { return m_remoteTls; }
    QString RemoteCaFile() const { return m_remoteCa; }

private:
    QString m_channelServiceUrl = QStringLiteral("http://127.0.0.1:7088/bin");
    QString m_channelUrl = QStringLiteral("http://127.0.0.1:2180/bin");
    QString m_laborCode;
    QString m_supportText;
    quint16 m_key = 0;
    QString m_dataPath;
    bool m_remoteTls = false;
    QString m_remoteCa;
};

} // namespace nemosa
