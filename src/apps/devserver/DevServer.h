#pragma once
// DevServer: the development map server's routes over a MapStore.

#include <functional>
#include <memory>
#include <string>

namespace lb::devserver {

class BoundedServer;
class MapStore;

/// The HTTP side of the map server:
///   POST /pitchfolk/save_new_puzzle_map  field "map_info" (form-encoded or multipart)
///   GET  /maps                           every name with its latest version
///   GET  /maps/NAME                      the latest layout of NAME
/// Answers are JSON; refused input answers 400 or 413 with {"ok":false,"error":TEXT} and
/// stores nothing. Each request is logged in one line through `log`.
class DevServer {
public:
    DevServer(MapStore& store, std::function<void(const std::string&)> log);
    ~DevServer();

    /// Binds `host`:`port` (0 picks a free port); the bound port, or -1.
    int Bind(const std::string& host, int port);
    /// Serves until Stop(); blocks.
    void Serve();
    /// True once Serve() accepts connections.
    bool running() const;
    /// Ends Serve() from another thread.
    void Stop();

private:
    void AddRoutes();

    MapStore& m_store;
    std::function<void(const std::string&)> m_log;
    std::unique_ptr<BoundedServer> m_server;
};

}  // namespace lb::devserver
