/*
 * Each POST overload reshapes its arguments for the next one, and the last submits the form and
 * starts a coroutine that waits for the job to end.
 */
#include "game/corelib/KWWWW.h"

#include "engine/log/Log.h"
#include "engine/net/FetchService.h"
#include "game/corelib/KWMisc.h"
#include "game/corelib/SafeJson.h"

namespace lb {

void KWWWW::POST(const std::string& url, const nlohmann::ordered_json& fields, Callback callback,
                 float timeout) {
    POST(url, fields, "params", std::move(callback), timeout);
}

void KWWWW::POST(const std::string& url, const nlohmann::ordered_json& fields,
                 const std::string& paramName, Callback callback, float timeout) {
    POST(url, KWMisc::EncodeBase64(DumpJsonSafe(fields)), paramName, std::move(callback), timeout);
}

void KWWWW::POST(const std::string& url, const std::string& message, const std::string& paramName,
                 Callback callback, float /*timeout*/) {
    FetchRequest request;
    request.method = FetchRequest::Method::Post;
    request.url = url;
    request.form.emplace_back(paramName, message);
    ++m_pending;
    StartCoroutine(Await(Engine::Get().fetches().Submit(std::move(request)), std::move(callback)));
}

// Job and callback are taken by value, because the coroutine needs them after POST has returned.
Routine KWWWW::Await(std::shared_ptr<FetchJob> job, Callback callback) {
    co_await WaitUntil([job] { return job->done(); });
    // Counted down before the early returns, so a failed post is no longer pending either, and
    // before the callback, which therefore does not see its own post in the count.
    --m_pending;
    const FetchOutcome& result = job->result();
    if (!result.transferred) {
        Log::Error("HTTP post failed: " + result.error);
        co_return;
    }
    if (!callback)
        co_return;
    if (result.succeeded())
        callback(result.body);
    else
        callback(std::nullopt);
}

}  // namespace lb
