/*
 * Checks typed codes and plays out what they unlock. Both code panels hook their input field in
 * Awake so that letters arrive in upper case, then compare on CheckPassword, which shows a text or
 * starts a routine and raises events. The phone call and the downloads are routines that wait
 * without blocking the frame, so scene objects are looked up or tested again after a wait. Matches
 * and download results are traced.
 */
#include "game/core/EasterEggs.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/services/Http.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/core/ES_Utilidades.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/interaction/IT_Recogible.h"
#include "game/puzzles/BookPizzaPuzzle.h"
#include "game/ui/UI_Canvas.h"
#include "game/ui/UI_Observacion.h"

// Lower-case letters lie 32 above their capitals in both ranges. Without its exception the
// division sign, 0xF7, would become the multiplication sign, 0xD7; ß, 0xDF, falls below the range
// and is kept.
char32_t SetToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1: à..þ map 32 down, except the division sign; ÿ has its capital elsewhere.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    return c;
}

namespace {
// The game scene's observation line, else one of the scene's own (the menu's code panel).
void Observar(const std::string& texto) {
    // The search through the scene runs only when there is no canvas or its line is unset; with no
    // line at all the text is dropped.
    UI_Observacion* linea = nullptr;
    if (UI_Canvas* c = UI_Canvas::canvas.get()) linea = c->observacion.get();
    if (!linea) linea = eng::World::current().FindObjectOfType<UI_Observacion>();
    if (linea) linea->Observar(texto);
}

// The hook sees one character at a time and returns the one to insert, so the comparisons later
// need no case folding.
void Mayusculas(const eng::Ref<eng::InputField>& campo) {
    if (campo) campo->onValidateInput = [](const std::string&, int, char32_t c) { return SetToUpper(c); };
}

void Coincidencia(const eng::Component& panel, const std::string& cual) {
    eng::Log::Debug(panel.object()->path(), ": code ", cual, " matched");
    eng::Trace::Record("code", {{"panel", panel.object()->path()}, {"code", cual}});
}
}  // namespace

// ---- the code panel ---------------------------------------------------------------------

void EasterEggs::Awake() { Mayusculas(MyInput); }

// The comparison is exact. A text equal to both a fixed code and a list entry raises both events,
// and the observation line is then given the list's text last.
void EasterEggs::CheckPassword() {
    USERINPUT = UserInput ? UserInput->text() : IT_Recogible::TextoVacio;
    struct Fijo {
        const char* codigo;
        const char* nombre;
        // Text and event are held by reference, so Invoke reaches the component's own event with
        // its listeners, not a copy.
        const std::string& texto;
        eng::Event& evento;
    };
    // All four are tested.
    for (const Fijo& f :
         {Fijo{kCodigo1, "1", textoCodigo1, eventoCodigo1}, Fijo{kCodigo2, "2", textoCodigo2, eventoCodigo2},
          Fijo{kCodigo3, "3", textoCodigo3, eventoCodigo3},
          Fijo{kCodigoProbadores, "testers", BRENMOORSTDTESTERS, B7StdTesEvent}}) {
        if (USERINPUT != f.codigo) continue;
        Coincidencia(*this, f.nombre);
        Observar(f.texto);
        f.evento.Invoke();
    }
    for (size_t i = 0; i < easterEggContent.size(); ++i) {
        EasterEggContent& e = easterEggContent[i];
        if (e.YTName != USERINPUT) continue;
        Coincidencia(*this, "list:" + std::to_string(i));
        Observar(e.info);
        e.OnEasterActivate.Invoke();
        // Where two entries share a code, only the first in the list answers.
        break;
    }
}

// Clears the field that has the upper-casing hook; USERINPUT keeps the text last compared.
void EasterEggs::resetNames() {
    if (MyInput) MyInput->setText(IT_Recogible::TextoVacio);
}

// ---- the cellar's code ------------------------------------------------------------------

void YouTubersSecrets::Awake() { Mayusculas(MyInput); }

void YouTubersSecrets::CheckPassword() {
    USERINPUT = UserInput ? UserInput->text() : IT_Recogible::TextoVacio;
    const eng::Text* etiqueta = password ? password->CodeText.get() : nullptr;
    // The empty label is refused before the comparison; otherwise an empty input would equal a
    // code that has not been drawn yet.
    if (!etiqueta || etiqueta->text.empty() || USERINPUT != etiqueta->text) return;
    // This stands before the event, so confirming again during a call neither raises it twice nor
    // starts a second call. Once the routine has ended, the same code works again.
    if (llamada_.running()) return;
    Coincidencia(*this, "cellar");
    eventoCodigo3.Invoke();
    llamada_ = StartRoutine(callPhone());
}

// Counted from the match, the sounds come at about 0.2 and 1.4 seconds, the texts at 4.9 and 7.9,
// and the visitor 20 to 80 seconds after that, so between 27.9 and 87.9.
eng::Routine YouTubersSecrets::callPhone() {
    co_await eng::WaitSeconds(0.2f);
    // The group name is copied once and serves both sounds, even if the scene state goes away in
    // between.
    const std::string grupo = ES_EstadoEscena::estadoEscena ? ES_EstadoEscena::estadoEscena->audioGlobal : "";
    Sonidos* sonidos = Sonidos::sonidos.get();
    if (ST_Audio::audio && sonidos)
        ST_Audio::audio->ReproducirAudioEnPosicion(sonidos->PhoneNabor, transform()->position(), 0.3f, grupo);
    co_await eng::WaitSeconds(1.2f);
    // The raw pointer must not be carried across a wait, since the object may be gone by then; it
    // is fetched again from the handle.
    sonidos = Sonidos::sonidos.get();
    if (ST_Audio::audio && sonidos)
        ST_Audio::audio->ReproducirAudioEnPosicion(sonidos->PhoneGudok, transform()->position(), 0.3f, grupo);
    co_await eng::WaitSeconds(3.5f);
    Observar(CallInfo);
    co_await eng::WaitSeconds(3);
    Observar(CallInfo2);
    randTime = eng::Random::Range(20.0f, 80.0f);
    co_await eng::WaitSeconds(randTime);
    eng::Trace::Record("visitor_call", {{"object", OriellaNPc ? eng::json(OriellaNPc->path()) : eng::json(nullptr)}});
    // The method is found by its name in text, so renaming OriellaHere on the character must be
    // matched here. With no character set, only the trace is left.
    if (OriellaNPc) eng::CallMethod(OriellaNPc.get(), "", "OriellaHere", {}, object()->path() + "/YouTubersSecrets");
}

// The address is taken by value because the routine outlives the call that started it; its frame
// keeps its own copy for the trace after the wait.
eng::Routine YouTubersSecrets::Descargar(std::string url) {
    eng::HttpRequestPtr rq = eng::HttpClient::Get().GetPicture(url);
    co_await eng::Wait(rq);
    bool ok = rq->result() == eng::HttpResult::Success;
    eng::Trace::Record("picture_download", {{"url", url}, {"ok", ok}});
    // A failure shows the text and raises the event but leaves the renderer's present picture in
    // place, unlike EastersLoad, which swaps in its fallback.
    if (!ok) {
        Observar(ErrorInfo);
        ErrorBad.Invoke();
    } else if (RendererMy) {
        RendererMy->material()->mainTexture = ES_Utilidades::Textura(rq->picture());
    }
}

// ---- a picture from the web -------------------------------------------------------------

eng::Routine EastersLoad::Cargar() {
    // The download is made and traced even with no renderer set. On failure NoConnect is assigned
    // as it is, so an unset one leaves the material without a texture.
    eng::HttpRequestPtr rq = eng::HttpClient::Get().GetPicture(URL);
    co_await eng::Wait(rq);
    bool ok = rq->result() == eng::HttpResult::Success;
    eng::Trace::Record("picture_download", {{"url", URL}, {"ok", ok}});
    // Any failure, not only a lost network, leaves the fallback: an error page is no picture.
    if (thisRenderer)
        thisRenderer->material()->mainTexture =
            ok ? std::shared_ptr<eng::Texture>(ES_Utilidades::Textura(rq->picture())) : NoConnect;
}

ENG_REGISTER(EasterEggContent) {
    r.field("YTName", &EasterEggContent::YTName);
    r.field("info", &EasterEggContent::info);
    r.field("OnEasterActivate", &EasterEggContent::OnEasterActivate);
}

// The four fixed codes are constants and are not registered here; only their texts and events are
// fields.
ENG_REGISTER(EasterEggs) {
    r.field("MyInput", &EasterEggs::MyInput);
    r.field("UserInput", &EasterEggs::UserInput);
    r.field("USERINPUT", &EasterEggs::USERINPUT);
    r.field("textoCodigo1", &EasterEggs::textoCodigo1);
    r.field("textoCodigo2", &EasterEggs::textoCodigo2);
    r.field("textoCodigo3", &EasterEggs::textoCodigo3);
    r.field("BRENMOORSTDTESTERS", &EasterEggs::BRENMOORSTDTESTERS);
    r.field("eventoCodigo1", &EasterEggs::eventoCodigo1);
    r.field("eventoCodigo2", &EasterEggs::eventoCodigo2);
    r.field("eventoCodigo3", &EasterEggs::eventoCodigo3);
    r.field("B7StdTesEvent", &EasterEggs::B7StdTesEvent);
    r.field("easterEggContent", &EasterEggs::easterEggContent);
    r.method("CheckPassword", &EasterEggs::CheckPassword);
    r.method("resetNames", &EasterEggs::resetNames);
}

ENG_REGISTER(YouTubersSecrets) {
    r.field("MyInput", &YouTubersSecrets::MyInput);
    r.field("UserInput", &YouTubersSecrets::UserInput);
    r.field("USERINPUT", &YouTubersSecrets::USERINPUT);
    r.field("password", &YouTubersSecrets::password);
    r.field("eventoCodigo3", &YouTubersSecrets::eventoCodigo3);
    r.field("CallInfo", &YouTubersSecrets::CallInfo);
    r.field("CallInfo2", &YouTubersSecrets::CallInfo2);
    r.field("URLStrimer", &YouTubersSecrets::URLStrimer);
    r.field("URLStrimer2", &YouTubersSecrets::URLStrimer2);
    r.field("RendererMy", &YouTubersSecrets::RendererMy);
    r.field("ErrorInfo", &YouTubersSecrets::ErrorInfo);
    r.field("ErrorBad", &YouTubersSecrets::ErrorBad);
    r.field("randTime", &YouTubersSecrets::randTime);
    r.field("OriellaNPc", &YouTubersSecrets::OriellaNPc);
    r.method("CheckPassword", &YouTubersSecrets::CheckPassword);
    r.method("callPhone", &YouTubersSecrets::callPhone);
    // Descargar is reached by name only through these two, each with its own address.
    r.method("LoadImgCoroutineStr", &YouTubersSecrets::LoadImgCoroutineStr);
    r.method("LoadImgCoroutineStr2", &YouTubersSecrets::LoadImgCoroutineStr2);
}

ENG_REGISTER(EastersLoad) {
    r.field("URL", &EastersLoad::URL);
    r.field("thisRenderer", &EastersLoad::thisRenderer);
    r.field("NoConnect", &EastersLoad::NoConnect);
    r.method("Cargar", &EastersLoad::Cargar);
}
