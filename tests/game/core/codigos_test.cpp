// Easter-egg codes: typed letters upper-cased in every locale, the four fixed codes and the
// scene's list, the cellar's code with its phone call and the visitor at the end, and the
// pictures downloaded onto renderers (with their fallback and error paths).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/core/EasterEggs.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/puzzles/BookPizzaPuzzle.h"
#include "game/ui/UI_Observacion.h"
#include "servicios_fixture.h"
#include "servidor_local.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

TEST(SetToUpper, EveryLetterOfTheCodesAlphabetInAnyLocale) {
    const std::pair<char32_t, char32_t> casos[] = {
        {U'a', U'A'}, {U'z', U'Z'}, {U'i', U'I'}, {U'ñ', U'Ñ'}, {U'é', U'É'}, {U'ÿ', 0x178},
        {U'A', U'A'}, {U'7', U'7'}, {U'÷', U'÷'}, {U' ', U' '}, {U'ı', U'ı'}, {U'€', U'€'},
    };
    for (auto [dado, esperado] : casos) EXPECT_EQ(SetToUpper(dado), esperado) << static_cast<unsigned>(dado);
}

class Codigos : public ServiciosJuego {
protected:
    void TearDown() override {
        // The world goes first, while the services that the base class takes down are still there
        // for its objects.
        mundo_.reset();
        ServiciosJuego::TearDown();
    }
    eng::World& nuevoMundo() {
        // The assignment builds the new world before it destroys the old one. A test that makes
        // several worlds therefore resets mundo_ itself between them.
        mundo_ = std::make_unique<eng::World>();
        eng::World& w = *mundo_;
        w.system<eng::UISystem>();
        // The observation line is where the panels' texts end up; the tests read them back from
        // the observe records.
        auto* linea = w.CreateObject("Observation")->AddComponent<UI_Observacion>();
        linea->texto = w.CreateObject("Line", linea->transform())->AddComponent<eng::Text>();
        return w;
    }
    eng::InputField* campo(eng::World& w) {
        auto* f = w.CreateObject("Code Field")->AddComponent<eng::InputField>();
        return f;
    }
    // Types as a keyboard would (the panel's hook sees every character).
    void teclear(eng::World& w, eng::InputField* f, const std::string& texto) {
        // The injected characters reach the field during the frame, so its text is complete when
        // this returns and CheckPassword can follow directly.
        f->ActivateInputField();
        w.input().InjectText(texto);
        w.Frame(kDt);
    }
    std::vector<std::string> observados() const { return campos("observe", "text"); }
    std::vector<std::string> codigos() const { return campos("code", "code"); }
    // Runs whole frames until the clock reaches t, so it may end up to a frame late. The small
    // margin keeps rounding in the summed frame times from costing an extra frame.
    void hasta(double t) {
        while (mundo_->time().time + 1e-6 < t) mundo_->Frame(kDt);
    }

    std::unique_ptr<eng::World> mundo_;
};

TEST_F(Codigos, EachFixedCodeTypedInLowerCaseShowsItsTextAndRaisesItsEvent) {
    struct Caso {
        const char* tecleado;
        const char* codigo;
        // Index into eventos and textos below, which must keep the same order.
        int evento;
    };
    for (const Caso& c : {Caso{"lightsout", "1", 0}, Caso{"NoEscape", "2", 1}, Caso{"knockknock", "3", 2},
                          Caso{"housetesters", "testers", 3}}) {
        SCOPED_TRACE(c.tecleado);
        trazas.clear();
        eng::World& w = nuevoMundo();
        auto* f = campo(w);
        // Set before the panel wakes, as the scene does.
        auto* o = w.CreateObject("Codes");
        o->SetActive(false);
        auto* p = o->AddComponent<EasterEggs>();
        p->MyInput = f;
        p->UserInput = f;
        p->textoCodigo1 = "one";
        p->textoCodigo2 = "two";
        p->textoCodigo3 = "three";
        p->BRENMOORSTDTESTERS = "testers";
        int raised[4] = {};
        eng::Event* eventos[] = {&p->eventoCodigo1, &p->eventoCodigo2, &p->eventoCodigo3, &p->B7StdTesEvent};
        // i is captured by value because the loop variable is gone by the time an event is raised;
        // raised outlives the world and can be held by reference.
        for (int i = 0; i < 4; ++i) eventos[i]->AddListener([&raised, i](const eng::Value&) { ++raised[i]; });
        p->object()->SetActive(true);
        teclear(w, f, c.tecleado);
        p->CheckPassword();
        // Checks the other three events as well, so a code that raised two of them would fail.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(raised[i], i == c.evento ? 1 : 0) << i;
        EXPECT_EQ(codigos(), std::vector<std::string>{c.codigo});
        // A text reaches the line a quarter of a second after it is sent; half a second leaves
        // room for that.
        hasta(w.time().time + 0.5);
        const char* textos[] = {"one", "two", "three", "testers"};
        EXPECT_EQ(observados(), std::vector<std::string>{textos[c.evento]});
        // Destroyed while raised, which the listeners refer to, still exists, and before the next
        // pass builds its world.
        mundo_.reset();
    }
}

TEST_F(Codigos, OnlyTheFirstOfTwoEqualListEntriesAndAFixedCodeInTheListRaisesBoth) {
    eng::World& w = nuevoMundo();
    auto* f = campo(w);
    auto* p = w.CreateObject("Codes")->AddComponent<EasterEggs>();
    p->MyInput = f;
    p->UserInput = f;
    std::vector<int> raised(3, 0);
    p->easterEggContent.resize(3);
    p->easterEggContent[0].YTName = "CELLAR";
    p->easterEggContent[1].YTName = "CELLAR";
    p->easterEggContent[2].YTName = "KNOCKKNOCK";
    for (int i = 0; i < 3; ++i) {
        p->easterEggContent[i].info = "entry " + std::to_string(i);
        p->easterEggContent[i].OnEasterActivate.AddListener([&raised, i](const eng::Value&) { ++raised[i]; });
    }
    int tercero = 0;
    p->eventoCodigo3.AddListener([&](const eng::Value&) { ++tercero; });
    // Setting the text from code skips the typing hook, so the entry is compared exactly as
    // written here.
    f->setText("CELLAR");
    p->CheckPassword();
    EXPECT_EQ(raised, (std::vector<int>{1, 0, 0}));
    f->setText("KNOCKKNOCK");
    p->CheckPassword();
    // The counts carry on from the first check: the 1 in front is still that of CELLAR.
    EXPECT_EQ(raised, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(tercero, 1);
    // For a word that is both a fixed code and a list entry, the fixed code is handled first and
    // the list is still searched afterwards.
    EXPECT_EQ(codigos(), (std::vector<std::string>{"list:0", "3", "list:2"}));
    f->setText("cellar");  // set by code, not typed: never upper-cased
    p->CheckPassword();
    EXPECT_EQ(raised[0], 1);

    p->resetNames();
    EXPECT_EQ(f->text(), "") << "the blank text is empty, so the next code starts clean";
}

// Adds the cellar's parts to the world: the phone sounds, the pool that plays them, the puzzle
// that owns the code and the visitor to be called.
class Sotano : public Codigos {
protected:
    YouTubersSecrets* panel = nullptr;
    eng::InputField* entrada = nullptr;
    eng::Text* codigo = nullptr;
    eng::SceneObject* visitante = nullptr;

    void montar(const std::string& codigoDelSotano) {
        eng::World& w = nuevoMundo();
        // Fixes the random draws, among them the visitor's wait, so that a run can be repeated.
        w.Seed(4);
        auto* sonidos = w.CreateObject("Sounds")->AddComponent<Sonidos>();
        // 800 samples at 8000 per second last a tenth of a second, short enough for the dial to
        // end well before the ring starts.
        sonidos->PhoneNabor = eng::AudioClip::Create("dial", std::vector<std::int16_t>(800, 900), 1, 8000);
        sonidos->PhoneGudok = eng::AudioClip::Create("ring", std::vector<std::int16_t>(800, 900), 1, 8000);
        sonidos->PhoneNabor->path = "dial";
        sonidos->PhoneGudok->path = "ring";
        w.CreateObject("Pool")->AddComponent<ST_Audio>();
        auto* puzzle = w.CreateObject("Cellar Code")->AddComponent<BookPizzaPuzzle>();
        codigo = w.CreateObject("Code Label")->AddComponent<eng::Text>();
        puzzle->CodeText = codigo;
        entrada = campo(w);
        visitante = w.CreateObject("Visitor");
        auto* o = w.CreateObject("Secrets");
        // Kept inactive until its fields are filled in, because an active object would wake the
        // panel with null pointers.
        o->SetActive(false);
        panel = o->AddComponent<YouTubersSecrets>();
        panel->MyInput = entrada;
        panel->UserInput = entrada;
        panel->password = puzzle;
        panel->CallInfo = "Someone picks up.";
        panel->CallInfo2 = "They will come.";
        panel->OriellaNPc = visitante;
        o->SetActive(true);
        // Lets the puzzle draw its own code first. Without this frame, that draw would come later
        // and overwrite the code set below.
        w.Frame(kDt);
        codigo->text = codigoDelSotano;  // in place of the code the puzzle drew on its first frame
    }
    // Uses at(), so asking for a record that was not traced throws and fails the test instead of
    // reading past the end.
    double cuando(const std::string& tipo, size_t i = 0) const { return deTipo(tipo).at(i)["t"].get<double>(); }
};

TEST_F(Sotano, TheCellarsCodeRingsAPhoneAndTheVisitorIsCalledAfterTheRandomWait) {
    montar("482913");
    int evento = 0;
    panel->eventoCodigo3.AddListener([&](const eng::Value&) { ++evento; });
    // Differs from the cellar's code in the last digit alone.
    entrada->setText("482914");
    panel->CheckPassword();
    EXPECT_EQ(evento, 0);
    entrada->setText("482913");
    const double t0 = mundo_->time().time;
    panel->CheckPassword();
    EXPECT_EQ(evento, 1);
    panel->CheckPassword();  // while the call is under way
    EXPECT_EQ(evento, 1);
    // Measured from t0, the dial plays at 0.2 s, the ring at 1.4 s, and the texts are sent at 4.9
    // s and 7.9 s. The last one shows at 8.15 s, so by 8.5 s everything but the visitor has
    // happened.
    hasta(t0 + 8.5);
    ASSERT_EQ(deTipo("pool_sound").size(), 2u);
    EXPECT_EQ(deTipo("pool_sound")[0]["clip"], "dial");
    EXPECT_NEAR(cuando("pool_sound", 0) - t0, 0.2, 2 * kDt);
    EXPECT_EQ(deTipo("pool_sound")[1]["clip"], "ring");
    EXPECT_NEAR(cuando("pool_sound", 1) - t0, 1.4, 2 * kDt);
    // Compared with a margin because the volume may have passed through a float, in which 0.3 is
    // not exact.
    EXPECT_NEAR(deTipo("pool_sound")[1]["volume"].get<double>(), 0.3, 1e-6);
    // Each text appears on the line a quarter second after it is sent.
    EXPECT_EQ(observados(), (std::vector<std::string>{"Someone picks up.", "They will come."}));
    EXPECT_NEAR(cuando("observe", 0) - t0, 4.9 + 0.25, 3 * kDt);
    EXPECT_NEAR(cuando("observe", 1) - t0, 7.9 + 0.25, 3 * kDt);
    EXPECT_GE(panel->randTime, 20);
    EXPECT_LE(panel->randTime, 80);
    // The wait counts from the second text, not from the code. Checking a tenth of a second before
    // and after the due time pins the call to within about six frames on either side.
    hasta(t0 + 7.9 + panel->randTime - 0.1);
    EXPECT_TRUE(deTipo("visitor_call").empty());
    hasta(t0 + 7.9 + panel->randTime + 0.1);
    ASSERT_EQ(deTipo("visitor_call").size(), 1u);
    EXPECT_EQ(deTipo("visitor_call")[0]["object"], "Visitor");
    // One record for three checks: neither the wrong code nor the repeated one leaves a trace.
    EXPECT_EQ(codigos(), std::vector<std::string>{"cellar"});
}

TEST_F(Sotano, ACodeNotYetDrawnMatchesNothingNotEvenAnEmptyEntry) {
    // The label and the entry field are both empty here, so a bare comparison would find them
    // equal and start the call.
    montar("");
    panel->CheckPassword();
    // Well past 0.2 s, when the dial would have sounded.
    hasta(1);
    EXPECT_TRUE(deTipo("code").empty());
    EXPECT_TRUE(deTipo("pool_sound").empty());
}

// ---- pictures ---------------------------------------------------------------------------

class Fotos : public Codigos {
protected:
    void SetUp() override {
        Codigos::SetUp();
        // The picture is 2 by 2 while the fallback used below is 1 by 1, so the width tells them
        // apart.
        servidor.Responder("GET", "/foto.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(EncodePngRows(2, 2, {0xFF0000FFu, 0x0000FFFFu}), "image/png");
        });
        servidor.Responder("GET", "/falta.png", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        // Started after both answers are registered, so that no request can arrive before them.
        servidor.Iniciar();
    }
    eng::MeshRenderer* renderer(eng::World& w, const char* nombre) {
        auto* r = w.CreateObject(nombre)->AddComponent<eng::MeshRenderer>();
        // The picture goes onto the renderer's first material, so there has to be one.
        r->materials.push_back(std::make_shared<eng::Material>());
        return r;
    }
    // Destroyed with the fixture, after TearDown has destroyed the world and the downloads it was
    // running.
    ServidorLocal servidor;
};

TEST_F(Fotos, APictureFromTheWebGoesOnTheObjectAndAnyFailureLeavesTheFallback) {
    eng::World& w = nuevoMundo();
    auto fallback = std::make_shared<eng::Texture2D>(1, 1);
    struct Caso {
        const char* nombre;
        std::string url;
        bool foto;
    };
    std::vector<std::pair<EastersLoad*, bool>> cargas;
    // One address that is served, one that answers 404 and one that is empty and cannot be asked
    // for at all.
    for (const Caso& c : {Caso{"Good", servidor.url("/foto.png"), true},
                          Caso{"Missing", servidor.url("/falta.png"), false}, Caso{"Nowhere", "", false}}) {
        auto* o = w.CreateObject(c.nombre);
        o->SetActive(false);
        auto* l = o->AddComponent<EastersLoad>();
        l->URL = c.url;
        l->thisRenderer = renderer(w, "Board");
        l->NoConnect = fallback;
        o->SetActive(true);
        cargas.push_back({l, c.foto});
    }
    // The empty address leaves a picture_download record too, so waiting for three covers the
    // failures as well as the success.
    ASSERT_TRUE(FramesHasta(w, [&] { return deTipo("picture_download").size() == 3; }));
    for (auto [l, foto] : cargas) {
        auto tex = l->thisRenderer->instanceMaterials()[0]->mainTexture;
        SCOPED_TRACE(l->object()->name());
        if (foto) {
            auto t2 = std::dynamic_pointer_cast<eng::Texture2D>(tex);
            // A fatal check, because the next line reads through the pointer, which is null if the
            // texture is of another class.
            ASSERT_TRUE(t2);
            EXPECT_EQ(t2->width, 2);
        } else {
            EXPECT_EQ(tex, fallback);
        }
    }
}

TEST_F(Fotos, TheCellarPanelsDownloadShowsItsErrorTextAndRaisesItsEventWhenItFails) {
    eng::World& w = nuevoMundo();
    auto* p = w.CreateObject("Secrets")->AddComponent<YouTubersSecrets>();
    p->URLStrimer = servidor.url("/foto.png");
    p->URLStrimer2 = servidor.url("/falta.png");
    p->RendererMy = renderer(w, "Screen");
    p->ErrorInfo = "No signal.";
    int fallos = 0;
    p->ErrorBad.AddListener([&](const eng::Value&) { ++fallos; });
    // The panel does not start this download by itself here; the test runs each routine by hand,
    // the first with URLStrimer and the second with URLStrimer2.
    p->StartRoutine(p->LoadImgCoroutineStr());
    ASSERT_TRUE(FramesHasta(w, [&] { return deTipo("picture_download").size() == 1; }));
    EXPECT_TRUE(p->RendererMy->instanceMaterials()[0]->mainTexture);
    EXPECT_EQ(fallos, 0);
    p->StartRoutine(p->LoadImgCoroutineStr2());
    ASSERT_TRUE(FramesHasta(w, [&] { return deTipo("picture_download").size() == 2; }));
    EXPECT_EQ(fallos, 1);
    EXPECT_EQ(deTipo("picture_download")[1]["ok"], false);
    // Gives the error text time to appear on the observation line.
    hasta(w.time().time + 0.5);
    EXPECT_EQ(observados(), std::vector<std::string>{"No signal."});
}

}  // namespace
