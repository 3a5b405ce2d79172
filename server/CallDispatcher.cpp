/*
 * Turns one JSON call envelope into a JSON answer. Handle checks the envelope and admits only the
 * known library/service pairs. It lets LoginService.Login run without a session and requires a
 * valid token for every other call, then passes the parameters to login, midServerService or
 * midService. Params enforces each operation's parameter count and types. Every refusal is a
 * CallRefused carrying an HTTP status, which Handle turns into an {"error": text} body, as it does
 * with any other std::exception.
 */
#include "server/CallDispatcher.h"

#include "data/TMidServerService.h"
#include "remote/EnvelopeJson.h"
#include "remote/RemoteContract.h"
#include "server/CallRefused.h"
#include "server/CompanyScope.h"
#include "server/MemberLogin.h"

#include <QJsonDocument>

namespace nemosa::server {

using namespace nemosa::remote;

namespace {

[[noreturn]] void Malformed(const QString& why) {
    throw CallRefused(400, QStringLiteral("잘못된 요청입니다: ") + why);
}

// The parameters of an operation: exactly as many as the contract names, each of its type.
class Params {
public:
    // Only a reference to the caller's array is kept, so that array must outlive this object. A
    // count mismatch is refused before any parameter is read.
    Params(const QJsonArray& a, int count) : m_a(a) {
        if (a.size() != count)
            Malformed(QStringLiteral("매개변수는 %1개여야 합니다").arg(count));
    }
    int Int(int i) const {
        const QJsonValue v = m_a.at(i);
        // A number counts as an integer only if converting it to int gives back the same value: 3
        // passes and 2.5 is refused.
        if (!v.isDouble() || v.toDouble() != double(v.toInt()))
            Malformed(QStringLiteral("매개변수 %1은(는) 정수여야 합니다").arg(i + 1));
        return v.toInt();
    }
    QString Text(int i) const {
        const QJsonValue v = m_a.at(i);
        if (!v.isString())
            Malformed(QStringLiteral("매개변수 %1은(는) 문자열이어야 합니다").arg(i + 1));
        return v.toString();
    }
    QJsonValue Any(int i) const { return m_a.at(i); }

private:
    const QJsonArray& m_a;
};

QJsonObject Answer(const QJsonValue& result, const QJsonArray& out = {}) {
    return QJsonObject{{QStringLiteral("result"), result}, {QStringLiteral("out"), out}};
}

QByteArray ErrorBody(const QString& text) {
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), text}}).toJson(QJsonDocument::Compact);
}

} // namespace

CallDispatcher::CallDispatcher(const ServerSettings& settings, DbExecutor& db, SessionTokens& tokens,
                               LoginThrottle& throttle, FileService& files)
    : m_settings(settings), m_db(db), m_tokens(tokens), m_throttle(throttle), m_files(files) {}

CallOutcome CallDispatcher::Handle(const QByteArray& body, const QString& address) {
    // The status stays 200 unless a refusal or failure is caught below.
    CallOutcome outcome;
    try {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        // Text that is not JSON, and JSON that is not an object (such as an array), are both
        // refused with 400.
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            Malformed(QStringLiteral("JSON 객체가 아닙니다"));
        const QJsonObject call = doc.object();
        const QJsonValue library = call.value(QStringLiteral("library"));
        const QJsonValue service = call.value(QStringLiteral("service"));
        const QJsonValue operation = call.value(QStringLiteral("operation"));
        const QJsonValue params = call.value(QStringLiteral("params"));
        const QJsonValue token = call.value(QStringLiteral("token"));
        // The token may be absent, but if present it must be a string.
        if (!library.isString() || !service.isString() || !operation.isString() || !params.isArray() ||
            !(token.isUndefined() || token.isString()))
            Malformed(QStringLiteral("library, service, operation, params가 필요합니다"));
        const QString lib = library.toString(), svc = service.toString(), op = operation.toString();
        // Each name is cut to 40 characters. The operation is set before the service check, so
        // refused calls still carry the names they gave.
        outcome.operation = svc.left(40) + u'.' + op.left(40);
        const bool serverLibrary = lib == MidServerLibrary();
        const bool fileLibrary = lib == MidServiceLibrary();
        // Exactly three pairs pass: MidServerService or LoginService under the server library, and
        // MidService under the file library. Anything else gets 404.
        if (!(serverLibrary && (svc == MidServerServiceName() || svc == LoginServiceName())) &&
            !(fileLibrary && svc == MidServiceName()))
            throw CallRefused(404, QStringLiteral("없는 서비스입니다."));

        QJsonObject answer;
        if (svc == LoginServiceName() && op == QStringLiteral("Login")) {
            answer = login(params.toArray(), address, outcome);
        } else {
            // A token that SessionTokens rejects gets 401 before the operation name is looked at.
            const std::optional<MemberSession> member = m_tokens.Check(token.toString());
            if (!member)
                throw CallRefused(401, QStringLiteral("로그인이 필요합니다."));
            outcome.member = member->id;
            // Apart from Login, LoginService offers only Logout, which takes no parameters and
            // closes the caller's own token.
            if (svc == LoginServiceName()) {
                if (op != QStringLiteral("Logout"))
                    throw CallRefused(404, QStringLiteral("없는 작업입니다."));
                Params(params.toArray(), 0);
                m_tokens.Close(token.toString());
                answer = Answer(QJsonValue::Null);
            } else if (svc == MidServerServiceName()) {
                answer = midServerService(op, params.toArray(), *member);
            } else {
                answer = midService(op, params.toArray(), *member);
            }
        }
        outcome.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    } catch (const CallRefused& e) {
        outcome.status = e.status();
        outcome.body = ErrorBody(e.text());
    } catch (const std::exception&) {
        outcome.status = 500;
        outcome.body = ErrorBody(QStringLiteral("서버에서 요청을 처리하지 못했습니다."));
    }
    return outcome;
}

QJsonObject CallDispatcher::login(const QJsonArray& params, const QString& address, CallOutcome& outcome) {
    const Params p(params, 2);
    const QString id = p.Text(0), password = p.Text(1);
    // The throttle is checked before the password, so a throttled address and id get 429 even with
    // correct credentials.
    if (m_throttle.Refused(address, id))
        throw CallRefused(429, QStringLiteral("로그인 실패가 너무 많습니다. 잠시 후 다시 시도하세요."));
    const std::optional<MemberSession> member = CheckMember(m_db, m_settings.connection, id, password);
    // A wrong id or password is a normal answer, result false with no token, and is recorded for
    // both the address and the id. A success is reported for the id alone and returns a new
    // session token.
    if (!member) {
        m_throttle.Failed(address, id);
        return Answer(false);
    }
    m_throttle.Succeeded(id);
    outcome.member = member->id;
    QJsonObject answer = Answer(true);
    answer.insert(QStringLiteral("token"), m_tokens.Open(*member));
    return answer;
}

QJsonObject CallDispatcher::midServerService(const QString& operation, const QJsonArray& params,
                                             const MemberSession& member) {
    QJsonObject answer;
    // Each data operation runs inside m_db.Run on a new service, which is scoped to the member's
    // company and grade before the body runs.
    auto run = [&](const std::function<void(TMidServerService&)>& body) {
        m_db.Run([&] {
            TMidServerService service(QStringLiteral("0"));
            // COMPANY ISOLATION: the request runs for the session's company and grade.
            ScopeRequest(service, CompanyScope{member.compCd, member.grade == 1});
            body(service);
        });
    };
    if (operation == QStringLiteral("DoHandshake")) {
        // Parameter 0 is counted but never read; the handshake uses the server's configured
        // connection. InObjects must be an array.
        const Params p(params, 5);
        const QString verProgram = p.Text(2), verData = p.Text(3);
        const QVariant nation = ElementFromJson(p.Any(1));
        if (!p.Any(4).isArray())
            Malformed(QStringLiteral("InObjects는 배열이어야 합니다"));
        const QVariant in = ElementFromJson(p.Any(4));
        run([&](TMidServerService& service) {
            // The server serves its own database whatever connection text the call names.
            QVariant out;
            const int count = service.DoHandshake(m_settings.connection, nation, verProgram, verData, in, out);
            // out holds the converted output only when the count is positive; otherwise it holds a
            // single null.
            answer = Answer(count, count > 0 ? QJsonArray{ElementToJson(out)} : QJsonArray{QJsonValue::Null});
        });
    } else if (operation == QStringLiteral("DoExecuteSQL")) {
        const Params p(params, 2);
        const int op = p.Int(0);
        const QString sql = p.Text(1);
        run([&](TMidServerService& service) {
            int affected = 0;
            const QString xml = service.DoExecuteSQL(op, sql, affected);
            // The result is the XML text, and out carries the affected row count.
            answer = Answer(xml, {affected});
        });
    } else if (operation == QStringLiteral("DoHandleTable")) {
        const Params p(params, 3);
        const int op = p.Int(0);
        const QString table = p.Text(1), body = p.Text(2);
        run([&](TMidServerService& service) {
            int affected = 0;
            const bool ok = service.DoHandleTable(op, table, body, affected);
            answer = Answer(ok, {affected});
        });
    } else if (operation == QStringLiteral("Calcuate")) {
        const Params p(params, 1);
        // Calcuate runs on a new service directly, not through m_db.Run and without a company
        // scope.
        answer = Answer(TMidServerService(QStringLiteral("0")).Calcuate(p.Int(0)));
    } else {
        throw CallRefused(404, QStringLiteral("없는 작업입니다."));
    }
    return answer;
}

QJsonObject CallDispatcher::midService(const QString& operation, const QJsonArray& params,
                                       const MemberSession& member) {
    // Grade 1 is the administrator (the grade that opens the administrator window).
    const bool admin = member.grade == 1;
    if (operation == QStringLiteral("Sum")) {
        const Params p(params, 2);
        return Answer(FileService::Sum(p.Int(0), p.Int(1)));
    }
    if (operation == QStringLiteral("GetServerTime")) {
        Params(params, 0);
        return Answer(FileService::GetServerTime().toString(Qt::ISODateWithMs));
    }
    if (operation == QStringLiteral("Server_Excute") || operation == QStringLiteral("Server_KillExcute")) {
        // The count is checked before the grade, so a non-administrator who sends the wrong count
        // gets 400, not 403.
        const Params p(params, 1);
        if (!admin)
            throw CallRefused(403, QStringLiteral("프로그램 실행은 관리자만 할 수 있습니다."));
        return Answer(operation == QStringLiteral("Server_Excute") ? m_files.Server_Excute(p.Text(0))
                                                                   : m_files.Server_KillExcute(p.Text(0)));
    }
    // Every operation below works inside the area AreaOf gives for the member's company and
    // administrator flag.
    const ConfinedRoot area = m_files.AreaOf(member.compCd, admin);
    if (operation == QStringLiteral("UploadAfile")) {
        const Params p(params, 2);
        // Strict decoding yields empty bytes for bad input, so empty bytes from non-empty text are
        // refused. Empty text uploads empty content.
        const QByteArray bytes = QByteArray::fromBase64(p.Text(1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (bytes.isEmpty() && !p.Text(1).isEmpty())
            Malformed(QStringLiteral("FileBin은 base64여야 합니다"));
        return Answer(FileService::UploadAfile(area, p.Text(0), bytes));
    }
    if (operation == QStringLiteral("DownloadAFile")) {
        const Params p(params, 1);
        QByteArray bytes;
        const bool ok = FileService::DownloadAFile(area, p.Text(0), bytes);
        // out always carries the base64 form of bytes, even when ok is false.
        return Answer(ok, {QString::fromLatin1(bytes.toBase64())});
    }
    if (operation == QStringLiteral("GetVersion")) {
        const Params p(params, 4);
        return Answer(FileService::GetVersion(area, {p.Text(0), p.Text(1), p.Text(2), p.Text(3)}));
    }
    if (operation == QStringLiteral("GetDirFile")) {
        const Params p(params, 1);
        return Answer(FileService::GetDirFile(area, p.Text(0)));
    }
    if (operation == QStringLiteral("Server_mkdir")) {
        const Params p(params, 1);
        return Answer(FileService::Server_mkdir(area, p.Text(0)));
    }
    throw CallRefused(404, QStringLiteral("없는 작업입니다."));
}

} // namespace nemosa::server
