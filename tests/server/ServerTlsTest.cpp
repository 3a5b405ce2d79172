// With a certificate and a key the server speaks https only; a desk trusts it through the office's
// certificate file, and refuses it without.
#include "remote/LoginServiceProxy.h"
#include "remote/MidServerServiceProxy.h"
#include "tests/server/LoopbackServer.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;
using remote::RemoteError;

namespace {

// A self-signed certificate for 127.0.0.1 (its own authority) and its key, as PEM files.
std::pair<QString, QString> MakeCertificate(const QTemporaryDir& dir) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    // The value 2 means X.509 version 3, which the extensions added below need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // The offsets are in seconds from now, so the certificate is valid from one minute ago to one
    // hour ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Making the issuer the subject makes the certificate self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        // X509_add_ext keeps its own copy, so the extension is freed right after.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());
    const QString certPath = dir.filePath(QStringLiteral("server.crt"));
    const QString keyPath = dir.filePath(QStringLiteral("server.key"));
    FILE* f = std::fopen(QFile::encodeName(certPath).constData(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
    f = std::fopen(QFile::encodeName(keyPath).constData(), "w");
    // The key is written without encryption, so the server can read it with no passphrase.
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
    return {certPath, keyPath};
}

TEST(ServerTls, AnHttpsServerIsReachedOnlyByADeskThatTrustsItsCertificate) {
    ScriptedEnvironment env;
    TestDatabase db(schema::Backend::Sqlite);
    QTemporaryDir certs;
    const auto certAndKey = MakeCertificate(certs);
    // Passing the cert and key pair makes the loopback server serve https only.
    LoopbackServer server(db, 1024 * 1024, {}, certAndKey);
    ASSERT_TRUE(server.url().startsWith(QStringLiteral("https://")));

    // Plain http on the https port gets no answer it can read.
    remote::TRemoteChannel plain(QString(server.url()).replace(QStringLiteral("https://"), QStringLiteral("http://")));
    EXPECT_THROW(remote::TLoginService_Proxy(plain).Login(QStringLiteral("kim"), LoopbackServer::Password()), RemoteError);

    // A certificate nobody vouches for is refused by the desk.
    remote::TRemoteChannel channel(server.url());
    try {
        remote::TLoginService_Proxy(channel).Login(QStringLiteral("kim"), LoopbackServer::Password());
        FAIL() << "an untrusted certificate was accepted";
    } catch (const RemoteError& e) {
        // The refusal happens on the desk's side, as a transport error, not as a status from the
        // server.
        EXPECT_TRUE(e.transport());
    }

    // Adding the certificate file as trusted also takes effect for the channel created before it,
    // so the same login now succeeds.
    ASSERT_TRUE(remote::TRemoteChannel::AddTrustedCertificates(certAndKey.first));
    ASSERT_TRUE(remote::TLoginService_Proxy(channel).Login(QStringLiteral("kim"), LoopbackServer::Password()));
    EXPECT_EQ(remote::TMidServerService_Proxy(channel).Calcuate(5), QStringLiteral("1005"));
}

} // namespace
