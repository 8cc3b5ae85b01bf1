/*
 * Maps HTTP requests onto a MapStore and turns the results into JSON. An upload passes through
 * ReadUploadField, which caps the body while it streams, then DecodeMapInfo, and reaches the store
 * only if both succeed; the two GET routes only read from it. Handlers reply through Answer, or
 * Refuse for errors, and the error and exception handlers use the same error shape. The routes are
 * set up in the constructor, and Bind has to succeed before Serve is called.
 */
#include "apps/devserver/DevServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "apps/devserver/BoundedServer.h"
#include "apps/devserver/MapStore.h"
#include "apps/devserver/MapUpload.h"
#include "game/corelib/SafeJson.h"

namespace lb::devserver {

namespace {

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(DumpJsonSafe(body) + "\n", "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& error) {
    Answer(res, status, {{"ok", false}, {"error", error}});
}

/// How reading the upload field went.
struct FieldRead {
    // Stays empty when reading failed, so a partly received body is never decoded.
    std::optional<std::string> value;
    // Set together with `failed`, because going over the cap also aborts the reader. Callers must
    // test this one first to answer 413 rather than 400.
    bool tooLarge = false;
    bool failed = false;  // the body could not be read whole
};

/// The upload field, from a form-encoded body or a multipart part, read as it streams in so
/// that the body cap holds whatever the encoding.
FieldRead ReadUploadField(const httplib::Request& req, const httplib::ContentReader& reader) {
    FieldRead out;
    size_t total = 0;
    // Counts the data of all parts, not just the upload field, so a large unrelated part also hits
    // the cap. A total of exactly kMaxBodyBytes still passes.
    auto capped = [&](size_t len) {
        total += len;
        out.tooLarge = total > kMaxBodyBytes;
        return !out.tooLarge;
    };
    if (req.is_multipart_form_data()) {
        bool inField = false;
        std::string value;
        out.failed = !reader(
            [&](const httplib::MultipartFormData& part) {
                inField = !out.value && part.name == kUploadField;
                return true;
            },
            [&](const char* data, size_t len) {
                if (!capped(len))
                    return false;
                // Data of other parts is counted above but not kept.
                if (inField)
                    value.append(data, len);
                return true;
            });
        // An empty multipart field is left unset, so the route reports it as missing.
        if (!out.failed && !value.empty())
            out.value = std::move(value);
        return out;
    }
    std::string body;
    out.failed = !reader([&](const char* data, size_t len) {
        if (!capped(len))
            return false;
        body.append(data, len);
        return true;
    });
    if (!out.failed)
        out.value = FormField(body, kUploadField);
    return out;
}

/// A path or text fit for a one-line log: control characters as "?", cut at 200 bytes.
std::string Printable(std::string text) {
    if (text.size() > 200)
        text = text.substr(0, 200) + "...";
    // The cast matters where char is signed: UTF-8 bytes such as 0xC3 would be negative, compare
    // below 0x20 and turn into "?".
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

}  // namespace

DevServer::DevServer(MapStore& store, std::function<void(const std::string&)> log)
    : m_store(store), m_log(std::move(log)), m_server(std::make_unique<BoundedServer>()) {
    // This limit lets the library refuse by declared length; the count in ReadUploadField covers
    // the bytes that actually arrive.
    m_server->set_payload_max_length(kMaxBodyBytes);
    AddRoutes();
}

// Defined here because the header only forward-declares BoundedServer, and unique_ptr needs the
// complete type to delete it.
DevServer::~DevServer() = default;

// The handlers capture `this`, so the DevServer, its store and whatever `log` uses must outlive
// serving.
void DevServer::AddRoutes() {
    httplib::Server& s = *m_server;
    s.Post("/pitchfolk/save_new_puzzle_map", [this](const httplib::Request& req,
                                                    httplib::Response& res,
                                                    const httplib::ContentReader& reader) {
        const FieldRead field = ReadUploadField(req, reader);
        // The library refuses a declared length over the cap before reading (413 set).
        if (field.tooLarge || (field.failed && res.status == 413))
            return Refuse(res, 413, "the request body is larger than 1 MiB");
        if (field.failed)
            return Refuse(res, 400, "the request body could not be read");
        if (!field.value)
            return Refuse(res, 400, "the form field map_info is missing");
        // The decoder picks the status and text of its own refusals; they are passed on unchanged.
        const UploadDecoding decoded = DecodeMapInfo(*field.value);
        if (!decoded.upload)
            return Refuse(res, decoded.status, decoded.error);
        const auto version = m_store.Add(decoded.upload->name, decoded.upload->data);
        if (!version)
            return Refuse(res, 500, "the layout could not be stored");
        Answer(res, 200, {{"ok", true}, {"map_name", decoded.upload->name}, {"version", *version}});
    });
    s.Get("/maps", [this](const httplib::Request&, httplib::Response& res) {
        nlohmann::json list = nlohmann::json::array();
        for (const StoredMap& m : m_store.List())
            list.push_back({{"map_name", m.name}, {"version", m.version}});
        Answer(res, 200, {{"maps", std::move(list)}});
    });
    // The group takes the rest of the path, slashes included: "/maps/a/b" looks up "a/b". "/maps/"
    // has no name to match and ends as a 404.
    s.Get(R"(/maps/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const auto map = m_store.Latest(req.matches[1].str());
        if (!map)
            return Refuse(res, 404, "no layout of that name");
        Answer(res, 200,
               {{"map_name", map->name}, {"version", map->version}, {"map_data", map->data}});
    });
    // Statuses the library answers by itself (an oversized body: 413; no route: 404) get the
    // same JSON error body.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library also calls this for error statuses set by the routes. A body means Refuse
        // has already written a specific text, which must not be replaced.
        if (!res.body.empty())
            return;
        const char* text = res.status == 413   ? "the request body is larger than 1 MiB"
                           : res.status == 404 ? "no such address"
                                               : "the request was refused";
        Refuse(res, res.status, text);
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                               std::exception_ptr) { Refuse(res, 500, "internal error"); });
    // Runs on the worker threads, so `m_log` must cope with concurrent calls. The last two numbers
    // are the status and the body size in bytes.
    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        m_log(req.remote_addr + " " + req.method + " " + Printable(req.path) + " " +
              std::to_string(res.status) + " " + std::to_string(res.body.size()));
    });
}

int DevServer::Bind(const std::string& host, int port) {
    return m_server->Bind(host, port);
}

void DevServer::Serve() {
    m_server->listen_after_bind();
}

bool DevServer::running() const {
    return m_server->is_running();
}

// Closing the listening socket also makes BoundedServer::stopping() true, so connections waiting
// in a poll give up within about 200 ms.
void DevServer::Stop() {
    m_server->stop();
}

}  // namespace lb::devserver
