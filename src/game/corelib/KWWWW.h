#pragma once
// KWWWW: posts one form field to a web address and hands the response body to a callback.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/routine/Routine.h"
#include "game/corelib/KWSingleton.h"

namespace lb {

class FetchJob;

/// Form posts for the game. Each POST returns at once; the transfer runs on the engine's
/// fetch workers and the frame loop notices its end. The callback then gets the body on a
/// success status (200 to 299) and none on any other status. A transfer that fails (no
/// connection, a time limit, a refused certificate, an oversized body) is logged and calls
/// nothing. The timeout argument is accepted and not applied: the client's own limits hold.
class KWWWW : public KWSingleton<KWWWW> {
public:
    static constexpr std::string_view TypeName() { return "KWWWW"; }

    /// Called with the response body, or none for a non-success status.
    using Callback = std::function<void(std::optional<std::string>)>;

    /// Sends "params" = base64 of the compact JSON text of `fields`.
    void POST(const std::string& url, const nlohmann::ordered_json& fields, Callback callback,
              float timeout);
    /// Sends `paramName` = base64 of the compact JSON text of `fields`.
    void POST(const std::string& url, const nlohmann::ordered_json& fields,
              const std::string& paramName, Callback callback, float timeout);
    /// Sends `paramName` = `message`, unchanged.
    void POST(const std::string& url, const std::string& message, const std::string& paramName,
              Callback callback, float timeout);

    /// Posts in flight (tests, diagnostics).
    int pendingCount() const { return m_pending; }

private:
    Routine Await(std::shared_ptr<FetchJob> job, Callback callback);

    int m_pending = 0;
};

}  // namespace lb
