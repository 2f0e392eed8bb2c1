// The second chapter: the mirrors' touch rules and timing, the throw that frees the key, the chest
// the key opens and the goat door that counts the chapter at the final door.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/IT_Cartera.h"
#include "game/puzzles/PZ_2_Baul.h"
#include "game/puzzles/PZ_2_Cruz.h"
#include "game/puzzles/PZ_2_Espejo.h"
#include "game/puzzles/PZ_Puerta_Final.h"
#include "support/DatosDePrueba.h"

namespace {
using A = Accion_Interaccion;

// Builds the chapter's pieces in code and wires their fields by hand, so each test controls which
// piece is active and what is held.
class Capitulo2 : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        w.LoadProject(TEST_CONTENT_DIR);
        cartera = w.CreateObject("Inventory")->AddComponent<IT_Cartera>();
        final = w.CreateObject("Final Door")->AddComponent<PZ_Puerta_Final>();
        llave = w.CreateObject("Key")->AddComponent<PZ_2_Llave>();
        llave->object()->SetActive(false);
        cabra = w.CreateObject("Goat")->AddComponent<PZ_2_Cabra>();
        cabra->object()->SetActive(false);
        // Each mirror gets its own cross but both share one key, so cross 1 serves as the wrong
        // cross for mirror 0.
        for (int i = 0; i < 2; ++i) {
            cruces[i] = w.CreateObject("Cross " + std::to_string(i))->AddComponent<PZ_2_Cruz>();
            auto* o = w.CreateObject("Mirror " + std::to_string(i));
            o->transform()->setPosition({float(i) * 3, 1.5f, 0});
            // Kept inactive until its fields are set. On an active object AddComponent wakes the
            // mirror at once, before its body, collider, cross and key are assigned.
            o->SetActive(false);
            auto* cuerpo = o->AddComponent<eng::Rigidbody>();
            cuerpo->isKinematic = true;
            auto* caja = o->AddComponent<eng::BoxCollider>();
            espejos[i] = o->AddComponent<PZ_2_Espejo>();
            espejos[i]->rigidbody = cuerpo;
            espejos[i]->boxCollider = caja;
            espejos[i]->cruz = cruces[i];
            espejos[i]->llave = llave->object();
            espejos[i]->lanzar = {0, 1, -2};
            o->SetActive(true);
        }
        baul = w.CreateObject("Chest")->AddComponent<PZ_2_Baul>();
        baul->cabra = cabra->object();
        baul->_grados = -80;
        cabraPuerta = w.CreateObject("Door Goat");
        cabraPuerta->SetActive(false);
        puerta = w.CreateObject("Goat Door")->AddComponent<PZ_2_Puerta>();
        puerta->cabra = cabraPuerta;
        correr(0.1);
    }
    void correr(double segundos) {
        // Runs whole frames, so a time that is not a multiple of 0.02 is rounded up. The summed
        // double can also drift by a frame, which is why the tests leave a margin around each
        // limit.
        for (double t = 0; t < segundos; t += 0.02) w.Frame(0.02f);
    }
    // Writes the slot directly and replaces whatever was held, without dropping it or calling the
    // wallet's own method.
    void llevar(IT_Interactivo* i) { cartera->ElementoEnCartera = i; }
    std::vector<std::string> pasos() const { return campos("chapter", "step"); }

    eng::World w;
    IT_Cartera* cartera = nullptr;
    PZ_Puerta_Final* final = nullptr;
    PZ_2_Llave* llave = nullptr;
    PZ_2_Cabra* cabra = nullptr;
    PZ_2_Cruz* cruces[2] = {};
    PZ_2_Espejo* espejos[2] = {};
    PZ_2_Baul* baul = nullptr;
    eng::SceneObject* cabraPuerta = nullptr;
    PZ_2_Puerta* puerta = nullptr;
};
}  // namespace

TEST_F(Capitulo2, AMirrorAnswersOnlyItsOwnCrossAndCountsATouchWhenItsSequenceEnds) {
    // Empty hands and the other mirror's cross are told apart by their steps, and neither starts
    // the sequence.
    espejos[0]->Interaccionar(A::Recoger, false);
    llevar(cruces[1]);
    espejos[0]->Interaccionar(A::Recoger, false);
    EXPECT_EQ(pasos(), (std::vector<std::string>{"mirror_no_cross", "mirror_other_cross"}));
    EXPECT_FALSE(espejos[0]->vibrando);

    llevar(cruces[0]);
    correr(0.04);
    EXPECT_FALSE(espejos[0]->VisibleParaMano()) << "the hand hides while its own cross is carried";
    EXPECT_TRUE(espejos[1]->VisibleParaMano());
    glm::vec3 reposo = espejos[0]->transform()->position();
    // The hidden hand does not block the use itself: the call still starts the sequence.
    espejos[0]->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(espejos[0]->vibrando);
    // The two waits before the shaking add up to 1.6 s, so 1.7 s falls about 0.1 s into it. The
    // offset is then limited to 0.007 in y and z, with x untouched.
    correr(1.7);                                   // into the shake
    espejos[0]->Interaccionar(A::Recoger, false);  // ignored while it runs
    glm::vec3 d = espejos[0]->transform()->position() - reposo;
    EXPECT_EQ(d.x, 0.0f);
    EXPECT_LE(std::abs(d.y), 0.007f);
    EXPECT_LE(std::abs(d.z), 0.007f);
    EXPECT_EQ(espejos[0]->toques, 0) << "counted only when the sequence ends";
    // 0.35 + 1.25 + eleven shakes of 0.07 s: about 2.37 s.
    correr(0.5);
    EXPECT_TRUE(espejos[0]->vibrando);
    // The time goes from 2.2 s, still running, to 2.5 s, past the end at about 2.37 s. Had the use
    // at 1.7 s restarted the sequence, it would still be running here.
    correr(0.3);
    EXPECT_FALSE(espejos[0]->vibrando);
    EXPECT_EQ(espejos[0]->toques, 1);
    // Compared exactly: the mirror returns to its saved place, so repeated touches do not let it
    // creep along the wall.
    EXPECT_EQ(espejos[0]->transform()->position(), reposo);
    auto p = pasos();
    EXPECT_EQ(std::count(p.begin(), p.end(), "mirror_touch"), 1);
}

TEST_F(Capitulo2, TheThirdTouchThrowsTheMirrorFreesTheKeyAndSilencesEveryMirror) {
    llevar(cruces[0]);
    for (int i = 0; i < 3; ++i) {
        // Checked after zero, one and two touches, so the key cannot appear before the third.
        EXPECT_FALSE(llave->object()->activeSelf());
        espejos[0]->Interaccionar(A::Recoger, false);
        // Longer than the sequence of about 2.37 s, so each touch is counted before the next use,
        // which would otherwise be ignored. After the third it leaves only a moment, and the body
        // is still loose when checked below.
        correr(2.5);
    }
    EXPECT_TRUE(espejos[0]->_lanzado);
    EXPECT_TRUE(PZ_2_Espejo::_primerEspejoTirado);
    EXPECT_TRUE(llave->object()->activeSelf());
    EXPECT_FALSE(espejos[0]->rigidbody->isKinematic);
    EXPECT_TRUE(espejos[0]->rigidbody->useGravity);
    EXPECT_TRUE(espejos[0]->boxCollider->enabled());
    // The other mirror refuses even with its own cross.
    llevar(cruces[1]);
    // This mirror has not been touched, so its refusal comes from _primerEspejoTirado, the static
    // flag that all mirrors share.
    espejos[1]->Interaccionar(A::Recoger, false);
    EXPECT_FALSE(espejos[1]->vibrando);
    EXPECT_EQ(pasos().back(), "mirror_refused");
    correr(3.1);
    EXPECT_FALSE(espejos[0]->boxCollider->enabled()) << "still and without collider 3 s after the throw";
    EXPECT_TRUE(espejos[0]->rigidbody->isKinematic);

    // The key spins about the world's vertical until it is picked up.
    float antes = glm::eulerAngles(llave->transform()->rotation()).y;
    correr(0.2);
    EXPECT_NE(glm::eulerAngles(llave->transform()->rotation()).y, antes);
    llave->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(llave->recogida);
    glm::quat quieta = llave->transform()->localRotation();
    correr(0.2);
    // Exact equality, so even one more frame of spinning after the pick-up would fail.
    EXPECT_EQ(llave->transform()->localRotation(), quieta);
}

// Uses no fixture, because the flag has to be set before the first mirror of the world wakes.
// Being static, it outlives any one World.
TEST(Capitulo2NuevaPartida, ANewGameWithEveryMirrorOnItsWallCanThrowOneAgain) {
    PZ_2_Espejo::_primerEspejoTirado = true;  // left over from an earlier game of the run
    eng::World w;
    w.LoadProject(TEST_CONTENT_DIR);
    auto* thrown = w.CreateObject("Thrown")->AddComponent<PZ_2_Espejo>();
    // No frame has run: waking alone cleared the flag, since no mirror in this world is marked as
    // thrown.
    EXPECT_FALSE(PZ_2_Espejo::_primerEspejoTirado);
    // Within one game a mirror waking after another fell keeps the others silent.
    thrown->_lanzado = true;
    PZ_2_Espejo::_primerEspejoTirado = true;
    // The flag survives this waking because the first mirror now has _lanzado set.
    w.CreateObject("Late")->AddComponent<PZ_2_Espejo>();
    EXPECT_TRUE(PZ_2_Espejo::_primerEspejoTirado);
}

TEST_F(Capitulo2, TheKeyOpensTheChestAndStaysInHandTheGoatIsConsumedByTheDoorAndCounts) {
    EXPECT_TRUE(baul->VisibleParaMano());
    baul->Interaccionar(A::Recoger, false);
    puerta->Interaccionar(A::Recoger, false);
    EXPECT_FALSE(baul->abierto);
    EXPECT_EQ(pasos(), (std::vector<std::string>{"chest_refused", "door_refused"}));

    // The fixture hides the key, and no mirror is thrown here to free it.
    llave->object()->SetActive(true);
    llevar(llave);
    baul->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(baul->abierto);
    EXPECT_TRUE(cabra->object()->activeSelf());
    EXPECT_EQ(cartera->ElementoEnCartera.get(), llave) << "the key stays in the hand";
    correr(1.0);
    // The target is -80. An even turn over 3 s would be at about -27 after one second and a snap
    // at -80; both fall outside the bounds of -40 and -68.
    float aUnSegundo = glm::degrees(glm::eulerAngles(baul->transform()->localRotation()).x);
    EXPECT_LT(aUnSegundo, -40.0f);
    EXPECT_GT(aUnSegundo, -68.0f) << "eased, not snapped";
    // Makes 3.2 s in all, just past the 3 s of movement, so the rotation saved next is the final
    // one.
    correr(2.2);
    glm::quat alFinal = baul->transform()->localRotation();
    EXPECT_LT(glm::degrees(glm::eulerAngles(alFinal).x), -70.0f);
    correr(1.0);
    EXPECT_EQ(baul->transform()->localRotation(), alFinal) << "left where the 3 s end it";

    llevar(cabra);
    EXPECT_EQ(final->puzles_Desbloqueados, 0);
    puerta->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(puerta->abierto);
    EXPECT_FALSE(cabra->object()->activeSelf()) << "consumed";
    EXPECT_FALSE(cartera->ContieneAlgo());
    // The goat on the door is a separate object, hidden until now; the carried one is deactivated
    // rather than moved there.
    EXPECT_TRUE(cabraPuerta->activeSelf());
    EXPECT_EQ(final->puzles_Desbloqueados, 1);
    // The last trace record carries the final door's count after this chapter was added, so the
    // count is raised before the step is recorded.
    EXPECT_EQ(trazas.back()["solved"], 1);
    correr(0.04);
    EXPECT_FALSE(puerta->VisibleParaMano());
    puerta->Interaccionar(A::Recoger, false);
    EXPECT_EQ(final->puzles_Desbloqueados, 1) << "counted once";
}
