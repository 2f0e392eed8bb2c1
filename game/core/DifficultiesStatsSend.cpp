/*
 * Sends one field and its value to the statistics address as a form post, in a coroutine that ends
 * once the request does. The header's Send methods start it through their Post counterparts, and
 * the registration at the end exposes them by name.
 */
#include "game/core/DifficultiesStatsSend.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/services/Http.h"

// Parameters are taken by value so the coroutine holds its own copies while suspended.
eng::Routine DifficultiesStatsSend::Publicar(std::string campo, std::string valor) {
    std::string url = direccion.empty() ? world().project().setting("statsUrl") : direccion;
    eng::HttpForm form;
    form.AddField(campo, valor);
    // Credentials in an address stay out of the trace.
    std::string mostrada = url;
    // Only an '@' before the first slash of the path counts. With "://" at 4 and '@' at 10, four
    // characters go from position 7, '@' included.
    if (size_t esquema = mostrada.find("://"); esquema != std::string::npos)
        if (size_t arroba = mostrada.find('@', esquema); arroba != std::string::npos &&
                                                      arroba < mostrada.find('/', esquema + 3))
            mostrada.erase(esquema + 3, arroba - esquema - 2);
    // Recorded before the post, so an entry shows an attempt, not a delivery.
    eng::Trace::Record("stats_post", {{"field", campo}, {"url", mostrada}});
    eng::HttpRequestPtr rq = eng::HttpClient::Get().PostForm(url, form);
    // The answer is not examined and nothing is retried.
    co_await eng::Wait(rq);
}

ENG_REGISTER(DifficultiesStatsSend) {
    r.field("direccion", &DifficultiesStatsSend::direccion);
    r.method("SendPract", &DifficultiesStatsSend::SendPract);
    r.method("SendEasy", &DifficultiesStatsSend::SendEasy);
    r.method("SendNormal", &DifficultiesStatsSend::SendNormal);
    r.method("SendHard", &DifficultiesStatsSend::SendHard);
    r.method("SendExtreme", &DifficultiesStatsSend::SendExtreme);
    r.method("SendImpossible", &DifficultiesStatsSend::SendImpossible);
    r.method("SendFirstEnteringGame", &DifficultiesStatsSend::SendFirstEnteringGame);
}
