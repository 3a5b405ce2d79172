#pragma once

#include "server/ServerSettings.h"
#include "server/SessionTokens.h"

#include <QList>

#include <memory>

namespace nemosa::server {

/// nemosa3-server: the remote contract over HTTP (HTTPS when the settings name a certificate and a
/// key) on every configured port, each call one POST to "/BIN" (docs/remote.md).
class NemosaServer {
public:
    /// The clock drives token expiry and the login throttle (tests pass their own).
    explicit NemosaServer(ServerSettings settings, SessionTokens::Clock clock = &std::chrono::steady_clock::now);
    ~NemosaServer();
    NemosaServer(const NemosaServer&) = delete;
    NemosaServer& operator=(const NemosaServer&) = delete;

    /// Binds every port (0: any free port) and starts serving; throws InputError when a port
    /// cannot be bound or the certificate cannot be loaded.
    void Start();
    /// The ports served, in the order of the settings (the data ports, then the file port).
    QList<int> Ports() const;
    /// Stops serving and waits for the calls in progress.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nemosa::server
