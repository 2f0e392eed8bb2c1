// The first-person arm: which pose an item takes, the hand, the ease-in, following the camera.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Recogible.h"
#include "game/player/JG_Brazo.h"

namespace {
// Empty types are enough here because the arm is chosen by an item's type alone. Llave and Moneda
// are siblings, and LlaveDorada derives from Llave, so a match that also accepted subclasses would
// show up as a pose for the golden key.
class Llave : public IT_Recogible {};
class LlaveDorada : public Llave {};
class Moneda : public IT_Recogible {};

// The two poses differ by 0.3 on each axis, so a partial ease-in shows in all three coordinates.
// Halfway is (0.15, -0.35, 0.35).
const glm::vec3 kInicio{0, -0.5f, 0.2f};
const glm::vec3 kReposo{0.3f, -0.2f, 0.5f};

// Builds a whole world for one test: the arm with its "animated" child, and under that child the
// pose transform and the pencil. The items are separate top-level objects. Declare a new one
// wherever earlier calls to Activar must not leave a trace.
struct Brazo {
    eng::World w;
    JG_Brazo* brazo = nullptr;
    eng::SceneObject* animado = nullptr;
    eng::SceneObject* lapiz = nullptr;
    eng::Transform* camara = nullptr;
    Llave* propia = nullptr;  // the one key with a row of its own
    Llave* otraLlave = nullptr;
    LlaveDorada* dorada = nullptr;
    Moneda* moneda = nullptr;

    Brazo() {
        auto* c = w.CreateObject("camera");
        camara = c->transform();
        auto* a = w.CreateObject("arm");
        brazo = a->AddComponent<JG_Brazo>();
        animado = w.CreateObject("animated", a->transform());
        auto* anim = w.CreateObject("pose", animado->transform());
        // Must be set before the Frame at the end of the constructor, since the arm reads its rest
        // pose from this transform there. Set later, kReposo would not be the pose the ease-in
        // heads for.
        anim->transform()->setLocalPosition(kReposo);
        lapiz = w.CreateObject("Pencil", animado->transform());
        lapiz->SetActive(false);
        brazo->brazoAnimado = animado;
        brazo->brazoAnimacion = anim->transform();
        brazo->camara = camara;
        brazo->posicionInicial = kInicio;
        brazo->rotacionInicial = {0, 0, 30};
        brazo->velocidad = 5;
        brazo->suavidad = 10;
        propia = w.CreateObject("own key")->AddComponent<Llave>();
        otraLlave = w.CreateObject("key")->AddComponent<Llave>();
        dorada = w.CreateObject("golden key")->AddComponent<LlaveDorada>();
        moneda = w.CreateObject("coin")->AddComponent<Moneda>();
        // The three tables cover the three ways to find a pose: by this very item, by the type of
        // the listed item, and by a fixed object's name. The golden key and the coin are left out
        // of all of them on purpose.
        brazo->brazoElementos = {{"PoseOwnKey", propia}};
        brazo->brazoElementosRepetidos = {{"PoseKey", otraLlave}};
        brazo->brazoObjetosEstaticos = {{"PosePencil", lapiz}};
        // The hiding test reaches this component through the static IT_Cartera::cartera.
        w.CreateObject("inventory")->AddComponent<IT_Cartera>();
        w.Frame(1.0f / 60);  // the rest pose is taken on the first frame
    }
};
}  // namespace

TEST(Arm, TheItemsOwnRowWinsThenItsExactTypeElseTheArmHides) {
    struct Caso {
        const char* nombre;
        // A function rather than a pointer, because the items belong to the Brazo that the loop
        // below creates afresh for each row.
        std::function<IT_Recogible*(Brazo&)> item;
        const char* objeto;
        bool visible, lapiz;
    };
    auto ninguno = [](Brazo&) -> IT_Recogible* { return nullptr; };
    const Caso casos[] = {
        {"own row over its type's row", [](Brazo& b) -> IT_Recogible* { return b.propia; }, "", true, false},
        {"another key of the same type", [](Brazo& b) -> IT_Recogible* { return b.otraLlave; }, "", true, false},
        {"a subtype does not match", [](Brazo& b) -> IT_Recogible* { return b.dorada; }, "", false, false},
        {"no row at all", [](Brazo& b) -> IT_Recogible* { return b.moneda; }, "", false, false},
        {"fixed object by name", ninguno, "Pencil", true, true},
        {"a name with no row", ninguno, "Eraser", false, false},
        {"names are case-sensitive", ninguno, "pencil", false, false},
        {"no item and the blank text", ninguno, "", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new arm for each row: a pose or a pencil left active by the previous row would
        // otherwise pass for the result of this one.
        Brazo b;
        b.brazo->Activar(c.item(b), JG_Brazo::Lado::Derecho, c.objeto);
        EXPECT_EQ(b.animado->activeSelf(), c.visible);
        EXPECT_EQ(b.lapiz->activeSelf(), c.lapiz);
        EXPECT_EQ(b.brazo->corrutinaRotar.running(), c.visible) << "the ease-in starts only with a pose";
    }
}

// Mirroring is a scale of -1 on x, set on the arm's root so that everything below it is mirrored
// too.
TEST(Arm, TheLeftHandMirrorsTheArmOnceAndTheRightHandRestoresIt) {
    Brazo b;
    eng::Transform* t = b.brazo->transform();
    b.brazo->Activar(b.otraLlave, JG_Brazo::Lado::Izquierdo, "");
    EXPECT_EQ(t->localScale(), glm::vec3(-1, 1, 1));
    // A version that multiplied x by -1 on each call would be back at +1 here.
    b.brazo->Activar(b.otraLlave, JG_Brazo::Lado::Izquierdo, "");
    EXPECT_EQ(t->localScale(), glm::vec3(-1, 1, 1)) << "a second left pick-up does not flip it back";
    b.brazo->Activar(b.otraLlave, JG_Brazo::Lado::Derecho, "");
    EXPECT_EQ(t->localScale(), glm::vec3(1, 1, 1));
}

TEST(Arm, TheEaseInStartsFromTheStartPoseAndApproachesTheRestPose) {
    Brazo b;
    eng::Transform* pose = b.brazo->brazoAnimacion.get();
    const float dt = 0.1f;  // velocidad 5: each frame covers half of what is left
    // Activar takes the first ease-in step inside the call, with the duration of the last frame.
    // The constructor's frame lasted 1/60 s, which would give a share of 5/60, about 0.08; this
    // frame makes it 5 * 0.1 = 0.5.
    b.w.Frame(dt);
    b.brazo->Activar(b.otraLlave, JG_Brazo::Lado::Derecho, "");
    // p = 0.5 in the first frame, then 0.75, 0.875.
    EXPECT_NEAR(glm::distance(pose->localPosition(), glm::mix(kInicio, kReposo, 0.5f)), 0.0f, 1e-5f);
    b.w.Frame(dt);
    b.w.Frame(dt);
    EXPECT_NEAR(glm::distance(pose->localPosition(), glm::mix(kInicio, kReposo, 0.875f)), 0.0f, 1e-5f);
    // After these frames the part still to go has been halved 30 more times, so the tolerance only
    // has to absorb rounding.
    for (int i = 0; i < 30; ++i) b.w.Frame(dt);
    EXPECT_NEAR(glm::distance(pose->localPosition(), kReposo), 0.0f, 1e-4f);
    EXPECT_TRUE(b.brazo->corrutinaRotar.running()) << "it never ends by itself";
    // A second pick-up restarts from the start pose.
    b.brazo->Activar(b.otraLlave, JG_Brazo::Lado::Derecho, "");
    EXPECT_NEAR(glm::distance(pose->localPosition(), glm::mix(kInicio, kReposo, 0.5f)), 0.0f, 1e-5f);
}

TEST(Arm, ItFollowsTheCameraAtOnceInPlaceAndSmoothlyInTurning) {
    Brazo b;
    // The constructor's frame ran with the camera at the origin and unturned, so the arm starts
    // this test at yaw 0.
    b.camara->SetPositionAndRotation({1, 2, 3}, eng::EulerToQuat({0, 90, 0}));
    b.w.Frame(0.05f);  // suavidad 10: half the turn a frame
    eng::Transform* t = b.brazo->transform();
    EXPECT_NEAR(glm::distance(t->position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(t->eulerAngles().y, 45.0f, 1e-3f);
    // Half of the remaining 45 degrees is added: 45 + 22.5 = 67.5. The camera has not moved, so
    // only the turn is still catching up.
    b.w.Frame(0.05f);
    EXPECT_NEAR(t->eulerAngles().y, 67.5f, 1e-3f);
}

TEST(Arm, HidingTouchesTheArmsMeshAndTheCarriedItemsFirstMesh) {
    Brazo b;
    auto* malla = b.brazo->object()->AddComponent<eng::MeshRenderer>();
    b.brazo->skinnedMeshRenderer = malla;
    // Called before anything is put in the inventory, so the carried item is null and the call has
    // to cope with that.
    b.brazo->Escondido(true);
    EXPECT_FALSE(malla->enabled()) << "nothing carried: only the arm";
    // The renderer goes on a child because the key itself has none, which forces the search to go
    // on to the first child.
    auto* hijo = b.w.CreateObject("mesh", b.otraLlave->transform())->AddComponent<eng::MeshRenderer>();
    IT_Cartera::cartera->Asignar_ElementoEnCartera(b.otraLlave);
    b.brazo->Escondido(true);
    EXPECT_FALSE(hijo->enabled()) << "the item has no mesh of its own: its first child's";
    b.brazo->Escondido(false);
    EXPECT_TRUE(malla->enabled());
    EXPECT_TRUE(hijo->enabled());
}
