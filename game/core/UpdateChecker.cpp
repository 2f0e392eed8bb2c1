/*
 * Fetches a small JSON record over HTTP and compares its status with a fixed text. Start launches
 * one request at once and another through StartDelayy, and NewsStrt adds one on demand. The
 * requests are independent, so FirstShablonOn or OnError can be raised more than once.
 */
#include "game/core/UpdateChecker.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/services/Http.h"
#include "engine/services/JsonRecord.h"

std::string UpdateChecker::direccion() const {
    return jsonURL.empty() ? world().project().setting("versionUrl") : jsonURL;
}

void UpdateChecker::Start() {
    StartRoutine(GetData(direccion()));
    StartRoutine(StartDelayy());
}

void UpdateChecker::NewsStrt() { StartRoutine(GetData(direccion())); }

eng::Routine UpdateChecker::StartDelayy() {
    co_await eng::WaitSeconds(kSegundaPeticion);
    StartRoutine(GetData(direccion()));
}

// The address is taken by value because the routine still uses it after the wait, when the
// caller's temporary string is gone.
eng::Routine UpdateChecker::GetData(std::string url) {
    eng::HttpRequestPtr rq = eng::HttpClient::Get().GetText(url);
    co_await eng::Wait(rq);
    // Only a network failure raises OnError; the other failures are just logged.
    if (rq->isNetworkError()) {
        OnError.Invoke();
        co_return;
    }
    // An error page or a body that is not the record changes nothing.
    if (rq->result() != eng::HttpResult::Success) {
        eng::Log::Warn("version record: ", url, ": ", rq->errorText());
        co_return;
    }
    DataUpdate d;
    eng::JsonResult r = eng::FromJson(rq->body(), d, url);
    if (!r) {
        eng::Log::Warn("version record: ", r.error);
        co_return;
    }
    // Written only after a successful parse, so it keeps the last good answer.
    VersionAvailableStatusA = d.VersionAvailableStatus;
    if (VersionAvailableStatusA == kTextoVersionNueva) FirstShablonOn.Invoke();
}

void VersionGetter::Start() {
    // Replaces whatever ver held with the text component on this object.
    ver = GetComponent<eng::Text>();
    if (ver) ver->text = eng::Application::Version();
}

ENG_REGISTER(DataUpdate) { r.field("VersionAvailableStatus", &DataUpdate::VersionAvailableStatus); }
ENG_REGISTER(UpdateChecker) {
    r.field("jsonURL", &UpdateChecker::jsonURL);
    r.field("FirstShablonOn", &UpdateChecker::FirstShablonOn);
    r.field("OnError", &UpdateChecker::OnError);
    r.method("NewsStrt", &UpdateChecker::NewsStrt);
    r.method("GetData", &UpdateChecker::GetData);
    r.method("StartDelayy", &UpdateChecker::StartDelayy);
}
ENG_REGISTER(VersionGetter) {}
