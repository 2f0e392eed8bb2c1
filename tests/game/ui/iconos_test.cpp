// Floating hint icons, the two probes that mark them ready, the icon switches, the hold circle,
// the crosshair and the menu button sounds.
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/player/FP_Input.h"
#include "game/player/JG_Vision.h"
#include "game/player/jugador_fixture.h"
#include "game/ui/ButtonFX.h"
#include "game/ui/CrosshairHide.h"
#include "game/ui/FloatingUINew.h"
#include "game/ui/FloatingUI_Manager.h"
#include "support/EscenaCasa.h"
#include "support/Piezas.h"

namespace {
class Iconos : public DatosPropios {
protected:
    // The house rig with the icons' canvas and its template.
    static nlohmann::json escena(bool movil = false) {
        nlohmann::json e = EscenaCasa();
        // The path is by position: the second component of the second object in EscenaCasa must be
        // the one that reads UseMobileInput. Reordering that scene would set the field on
        // something else.
        e["objects"][1]["components"][1]["UseMobileInput"] = movil;
        // Switched off, so the template itself is not seen as an icon; the icons name its Image as
        // the source of their own copies.
        nlohmann::json plantilla = {{"id", "template"},
                                    {"name", "Template"},
                                    {"tag", "FloatingIcon"},
                                    {"active", false},
                                    {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}};
        e["objects"].push_back({{"id", "icons"},
                                {"name", "Icons"},
                                {"tag", "FloatingCanvas"},
                                {"components", {{{"type", "Canvas"}}, {{"type", "CanvasGroup"}}}},
                                {"children", nlohmann::json::array({plantilla})}});
        return e;
    }
    // An interactable with its hint icon at that distance ahead of the player's root.
    // A trigger when disparador, so that one inside the player's capsule does not push it away.
    static nlohmann::json conIcono(const std::string& id, float z, nlohmann::json campos = nlohmann::json::object(),
                                   bool disparador = false) {
        // With d2 at 4, half the upper clamp puts the showing limit at 2 units. distanciaMaxima is
        // also the value hitDistance reports when the way to the player is blocked.
        nlohmann::json icono = {{"type", "FloatingUINew"},
                                {"plantillaUI", "#template/Image"},
                                {"d1", 0},
                                {"d2", 4},
                                {"distanciaMaxima", 9}};
        // Fields from the caller go in last, so they replace a default of the same name or add a
        // new one, such as Ready set to false.
        for (auto& [k, v] : campos.items()) icono[k] = v;
        // The interactable refers to the icon component on its own object through the id, so each
        // id has to be unique within the scene.
        return Caja(id, {0, 0.95, z}, {0.2, 0.2, 0.2}, "Interactive", "Interactive", disparador,
                    {{{"type", "IT_Interactivo"}, {"FloatingUIB", "#" + id + "/FloatingUINew"}}, icono});
    }
    static bool visible(Mundo& m, const std::string& id) {
        // An icon whose copy does not exist counts as hidden, so a false here does not prove that
        // the copy was made.
        auto* i = m.get<FloatingUINew>(id);
        return i->uiUse && i->uiUse->enabled();
    }
};
}  // namespace

TEST_F(Iconos, TheIconShowsOnlyNearerThanHalfItsUpperClampAndFartherThanAFifth) {
    struct Caso {
        float d;
        bool visible;
    };
    // 1.99 and 2.0 sit on either side of the limit 4 / 2, and 2.0 itself is already hidden. The
    // last case, 0.15, lies under the lower limit of 0.2.
    for (Caso c : {Caso{1.0f, true}, Caso{1.99f, true}, Caso{2.0f, false}, Caso{3.0f, false}, Caso{0.15f, false}}) {
        SCOPED_TRACE(c.d);
        Mundo m(escena());
        // The capsule's radius is 0.35, so only the item at 0.15 starts inside it and has to be a
        // trigger.
        m.agregar({conIcono("item", c.d, nlohmann::json::object(), c.d < 0.35f)});
        m.pasos(2);
        EXPECT_EQ(visible(m, "item"), c.visible);
    }
}

TEST_F(Iconos, TheLineToThePlayerDecides) {
    {
        Mundo m(escena());
        // The wall stands at 1, between the player at 0 and the item at 1.5, a distance at which
        // the icon would otherwise show.
        m.agregar({conIcono("item", 1.5f), Caja("wall", {0, 0.95, 1}, {2, 2, 0.1}, "Untagged", "Static")});
        m.pasos(2);
        EXPECT_FALSE(visible(m, "item")) << "a wall in between";
        // Not the distance to the wall: a blocked line gives the full distanciaMaxima from
        // conIcono.
        EXPECT_FLOAT_EQ(m.get<FloatingUINew>("item")->hitDistance, 9.0f);
    }
    {
        Mundo m(escena());
        m.agregar({conIcono("item", 1.5f)});
        m.pasos(2);
        ASSERT_TRUE(visible(m, "item"));
        // The line starts at the item's centre and ends where it meets the capsule, so 1.5 gives
        // about 1.15.
        EXPECT_NEAR(m.get<FloatingUINew>("item")->hitDistance, 1.5f - 0.35f, 0.05f) << "to the capsule's side";
        // A line that meets nothing leaves the icon as it was, shown or hidden.
        m.get<FloatingUINew>("item")->layerMask = eng::Physics::LayerMask({"Static"});
        m.pasos(2);
        EXPECT_TRUE(visible(m, "item"));
        // Hidden by hand this time, as the check above covered only the shown state. An icon
        // recomputed from the distance would come back on.
        m.get<FloatingUINew>("item")->uiUse->setEnabled(false);
        m.pasos(2);
        EXPECT_FALSE(visible(m, "item"));
    }
    {
        Mundo m(escena());
        // The distance and the free line are those of the case that shows its icon, so Ready alone
        // makes the difference.
        m.agregar({conIcono("item", 1.5f, {{"Ready", false}})});
        m.pasos(2);
        EXPECT_FALSE(visible(m, "item")) << "not ready";
    }
}

TEST_F(Iconos, AShownIconSitsOverItsObjectOnTheScreenAndFollowsIt) {
    Mundo m(escena());
    m.agregar({conIcono("item", 1.5f)});
    m.pasos(2);
    ASSERT_TRUE(visible(m, "item"));
    auto* i = m.get<FloatingUINew>("item");
    auto* rt = i->uiUse->object()->GetComponent<eng::RectTransform>();
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(rt && cam);
    // Works out the point anew at each call, so the same check serves after the object has moved.
    auto enPantalla = [&] { return glm::vec2(cam->WorldToScreenPoint(i->transform()->position())); };
    EXPECT_NEAR(glm::distance(rt->screenPosition(), enPantalla()), 0.0f, 0.5f);
    // Moved aside, still near and in sight: the icon goes with it.
    i->transform()->setPosition(i->transform()->position() + glm::vec3(0.4f, 0.2f, 0));
    m.pasos(1);
    ASSERT_TRUE(visible(m, "item"));
    EXPECT_NEAR(glm::distance(rt->screenPosition(), enPantalla()), 0.0f, 0.5f);
    // Shown by a call while hidden far away on the screen: it appears in its place at once.
    i->disableImage();
    rt->setScreenPosition({0, 0});
    // No frame runs between this call and the check, so the placing has to happen inside
    // enableImage and not wait for the next update.
    i->enableImage();
    EXPECT_NEAR(glm::distance(rt->screenPosition(), enPantalla()), 0.0f, 0.5f);
}

TEST_F(Iconos, TheIconsFollowTheItemsPickUpAndRelease) {
    Mundo m(escena());
    m.agregar({conIcono("item", 1.5f)});
    m.pasos(2);
    auto* i = m.get<FloatingUINew>("item");
    i->disableImage();
    // Ready and noHand are separate flags. disableImage clears both, anotherEnableImage raises
    // only noHand, and enableImage raises Ready; each of the two enabling calls shows the image.
    EXPECT_FALSE(i->Ready || i->noHand || i->uiUse->enabled());
    i->anotherEnableImage();
    EXPECT_TRUE(!i->Ready && i->noHand && i->uiUse->enabled());
    i->enableImage();
    EXPECT_TRUE(i->Ready && i->uiUse->enabled());
    EXPECT_EQ(i->uiUse->object()->transform()->parent(), m.obj("icons")->transform()) << "a copy under the canvas";
}

TEST_F(Iconos, TheSphereProbeMarksEveryInteractableItMeetsAndKeepsTheLastOne) {
    Mundo m(escena());
    // Both icons start not ready, so a true Ready can only be the probe's work. From 0.5 with a
    // reach of 3 it covers the items at 1.0 and 1.6, and the nearer one does not stop the sweep.
    m.agregar({conIcono("near", 1.0f, {{"Ready", false}}),
               conIcono("far", 1.6f, {{"Ready", false}}),
               {{"id", "probe"},
                {"name", "Probe"},
                {"position", {0, 0.95, 0.5}},
                {"components", {{{"type", "SphereCast"}, {"SphereRadius", 0.2}, {"maxDistance", 3}}}}}});
    m.w.Frame(1.0f / 60);
    EXPECT_TRUE(m.get<FloatingUINew>("near")->Ready);
    EXPECT_TRUE(m.get<FloatingUINew>("far")->Ready);
    // The reference ends on the farther item although both were marked.
    EXPECT_EQ(m.get<SphereCast>("probe")->ElementoEnVista2->object(), m.obj("far"));
    // Turned away from everything: the last one is kept.
    m.obj("probe")->transform()->setRotation(eng::EulerToQuat({0, 180, 0}));
    m.obj("probe")->transform()->setPosition({0, 0.95f, -10});
    m.w.Frame(1.0f / 60);
    EXPECT_EQ(m.get<SphereCast>("probe")->ElementoEnVista2->object(), m.obj("far"));
}

TEST_F(Iconos, TheNewerProbeMarksNothingBeyondAWall) {
    Mundo m(escena());
    // The same layout as for the older probe plus a wall at 1.3, which splits the pair: the item
    // at 1.0 is in front of it and the one at 1.6 behind.
    m.agregar({conIcono("near", 1.0f, {{"Ready", false}}),
               Caja("wall", {0, 0.95, 1.3}, {2, 2, 0.1}, "Untagged", "Static"),
               conIcono("far", 1.6f, {{"Ready", false}}),
               {{"id", "probe"},
                {"name", "Probe"},
                {"position", {0, 0.95, 0.5}},
                {"components", {{{"type", "SphrNew"}, {"SphereRad", 0.2}, {"distanciaMaxima", 3}}}}}});
    m.w.Frame(1.0f / 60);
    EXPECT_TRUE(m.get<FloatingUINew>("near")->Ready);
    EXPECT_FALSE(m.get<FloatingUINew>("far")->Ready);
    // Unlike SphereCast, which keeps its last interactable, this probe leaves the reference null
    // when what it ends on carries none.
    EXPECT_EQ(m.get<SphrNew>("probe")->ElementoEnVista2.get(), nullptr) << "the wall has no interactable";
}

TEST_F(Iconos, TheCrosshairHidesOnDesktopWhileTheHandShowsAndTheCircleNeverShowsForDoors) {
    // The first three fields are the setting, the last two what must come out. The crosshair shows
    // on mobile or without the hand; the circle needs mobile and the hand and no door.
    struct Caso {
        bool movil, mano, puerta;
        bool cruz, circulo;
    };
    for (Caso c : {Caso{false, true, false, false, false}, Caso{false, false, false, true, false},
                   Caso{true, true, false, true, true}, Caso{true, false, false, true, false},
                   Caso{true, true, true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.movil << c.mano << c.puerta);
        Mundo m(escena(c.movil));
        // At height 1.6 and straight ahead, so that the player's view falls on it. Between the
        // cases only the tag changes.
        m.agregar({Caja("thing", {0, 1.6, 1.5}, {0.3, 0.3, 0.3}, c.puerta ? "Door" : "Interactive", "Interactive",
                        false, {{{"type", "IT_Interactivo"}}}),
                   {{"id", "hand"}, {"name", "HandButton"}, {"components", {{{"type", "Image"}}}}},
                   {{"id", "cross"},
                    {"name", "Crosshair"},
                    {"components", {{{"type", "Image"}}, {{"type", "CrosshairHide"}, {"mano", "#hand/Image"}}}}},
                   {{"id", "circle"},
                    {"name", "Circle"},
                    {"components", {{{"type", "Image"}}, {{"type", "CircleAShowingUP"}, {"mano", "#hand/Image"}}}}}});
        m.get<eng::Image>("hand")->setEnabled(c.mano);
        m.pasos(2);
        // Without an element in view the circle could stay hidden for the wrong reason, and the
        // door case would prove nothing.
        ASSERT_TRUE(m.get<JG_Vision>("camera")->ElementoEnVista);
        EXPECT_EQ(m.get<eng::Image>("cross")->enabled(), c.cruz);
        EXPECT_EQ(m.get<eng::Image>("circle")->enabled(), c.circulo);
    }
}

TEST_F(Iconos, TheManagerCollectsTheIconsAfterTwoSecondsAndCanHoldThemOff) {
    Mundo m(escena());
    m.agregar({conIcono("a", 1.0f),
               conIcono("b", 1.5f),
               {{"id", "manager"}, {"name", "Manager"}, {"components", {{{"type", "FloatingUI_Manager"}}}}},
               {{"id", "switch"},
                {"name", "Switch"},
                {"components", {{{"type", "FloatingCanvasVisible"}, {"canvasGroup", "#icons/CanvasGroup"}}}}}});
    auto* g = m.get<FloatingUI_Manager>("manager");
    // Ninety steps fall short of the two seconds, and the fifteen further down go past them.
    m.pasos(90);
    EXPECT_TRUE(g->FloatingImages.empty());
    m.pasos(15);
    EXPECT_EQ(g->FloatingImages.size(), 2u) << "the two copies (the template is switched off)";
    g->disableImages();
    // The size check above matters here as well: with an empty list these loops would check
    // nothing.
    for (auto& o : g->FloatingImages) EXPECT_FALSE(o->activeSelf());
    g->enableImages();
    // Raised after the icons were switched on again, and one step is enough to hide them: the flag
    // is read while the manager runs, not just at its start.
    g->disableOnStart = true;
    m.pasos(1);
    for (auto& o : g->FloatingImages) EXPECT_FALSE(o->activeSelf());
    auto* s = m.get<FloatingCanvasVisible>("switch");
    // The switch fades the whole canvas group through its alpha, whereas the manager turns the
    // icons' objects on and off.
    s->disableFloatingCanvas();
    EXPECT_FLOAT_EQ(m.get<eng::CanvasGroup>("icons")->alpha, 0.0f);
    s->enableFloatingCanvas();
    EXPECT_FLOAT_EQ(m.get<eng::CanvasGroup>("icons")->alpha, 1.0f);
}

TEST_F(Iconos, AMenuButtonPlaysItsHoverAndClickSounds) {
    Mundo m(escena());
    // playOnAwake is off, so the source adds no sound of its own to the list compared below.
    m.agregar({{{"id", "fx"},
                {"name", "Fx"},
                {"components",
                 {{{"type", "AudioSource"}, {"playOnAwake", false}},
                  {{"type", "ButtonFX"},
                   {"myFx", "#fx/AudioSource"},
                   {"hoverFx", "sounds/ui_select.wav"},
                   {"clickFx", "sounds/ui_select_2.wav"}}}}}});
    m.get<ButtonFX>("fx")->HoverSound();
    m.get<ButtonFX>("fx")->ClickSound();
    EXPECT_EQ(sonidos(), (std::vector<std::string>{"sounds/ui_select.wav", "sounds/ui_select_2.wav"}));
}
