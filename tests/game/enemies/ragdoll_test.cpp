// Ragdolls and bone shots: limp once with the notice, the recovery and the return, the plain
// switch, the third enemy woken by a shot, and the bone pulled along the shot up to a wall.
#include <gtest/gtest.h>

#include "enemigo_fixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_Hueso.h"
#include "game/enemies/EN_Ragdoll.h"

namespace {
using casa::Casa;
using casa::Opciones;

// Each test builds its own Casa, mounts a ragdoll with Montar, and then checks both live component
// state and the records returned by deTipo.
class Ragdoll : public DatosDePrueba {
protected:
    // Plain pointers to objects the test's world creates, so a Cuerpo is of use just while its
    // Casa lives. aviso stays null for a ragdoll that is not an EN_RagdollDeEnemigo.
    struct Cuerpo {
        eng::SceneObject* modelo = nullptr;
        eng::Rigidbody* pelvis = nullptr;
        eng::Rigidbody* espalda = nullptr;
        eng::Transform* reposo = nullptr;
        eng::Text* aviso = nullptr;
    };
    // The player stands at z -30 behind a screen at z -25, away from the enemy. With the single
    // patrol point (15, 0, 15) the place of a respawn is known in advance, whatever the draw.
    static Opciones Lejos() {
        Opciones o;
        o.jugador = {0, 0.95f, -30};
        o.puntos = {{15, 0, 15}};
        o.extra.push_back(casa::Caja("screen", {0, 1.5f, -25}, {10, 3, 0.3f}));
        return o;
    }
    // A model with two bones and their rest poses, and the notice, on the given ragdoll.
    static Cuerpo Montar(Casa& c, EN_RagdollBase* r, eng::Transform* bajo) {
        Cuerpo k;
        k.modelo = c.w.CreateObject("Model", bajo);
        // Bones start kinematic and without gravity, the state an animated body holds, so the
        // tests can see Activar_Ragdoll flip both flags and Desactivar_Ragdoll put them back.
        auto hueso = [&](const char* n, glm::vec3 p) {
            auto* o = c.w.CreateObject(n, k.modelo->transform());
            o->transform()->setLocalPosition(p);
            o->AddComponent<eng::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
            auto* b = o->AddComponent<eng::Rigidbody>();
            b->isKinematic = true;
            b->useGravity = false;
            return b;
        };
        k.pelvis = hueso("Pelvis", {0, 1, 0});
        k.espalda = hueso("Spine", {0, 1.4f, 0});
        k.reposo = c.w.CreateObject("Rest", bajo)->transform();
        // The rest pose coincides with the pelvis at 1 m but lies 0.4 m below the spine, which
        // starts at 1.4 m. Both rerotation fields share it, so a restored spine ends at 1 m and
        // not where it began.
        k.reposo->setLocalPosition({0, 1, 0});
        r->animator = k.modelo->AddComponent<eng::Animator>();
        r->pelvis = k.pelvis->transform();
        r->spine = k.espalda->transform();
        r->rerotation = k.reposo;
        r->rerotation2 = k.reposo;
        r->morraParent = k.modelo;
        r->huesos = {k.pelvis, k.espalda};
        // The cast picks out the ragdolls that have an IlvoGone field; for the others no canvas or
        // notice is made.
        if (auto* de = dynamic_cast<EN_RagdollDeEnemigo*>(r)) {
            auto* lienzo = c.w.CreateObject("Canvas");
            lienzo->AddComponent<eng::Canvas>();
            k.aviso = c.w.CreateObject("Notice", lienzo->transform())->AddComponent<eng::Text>();
            // The text starts disabled, so finding it enabled later proves that the ragdoll
            // switched it on.
            k.aviso->setEnabled(false);
            de->IlvoGone = k.aviso;
        }
        return k;
    }
};

}  // namespace

TEST_F(Ragdoll, AShotBoneGoesLimpOnceShowsTheNoticeAndComesBackAfterTheKnockOutTime) {
    Casa c(Lejos());
    // This value reappears twice below: as the number in the notice's text and as the delay before
    // the enemy's return.
    c.enemigo()->easyKilledTimeNormal = 4;
    auto* r = c.obj("enemy")->AddComponent<EN_Ragdoll>();
    r->enemigo = c.enemigo();
    r->vision = c.vision();
    Cuerpo k = Montar(c, r, c.obj("enemy")->transform());
    // The route shows its own morraParent again after a respawn. It has to be the same model the
    // ragdoll hides, or the reappearance timed below would never be seen on k.modelo.
    c.get<EN_Recorrido>("route")->morraParent = k.modelo;
    c.pasos(2);
    const double t0 = c.w.time().time;
    r->Activar_Ragdoll();
    // The second call hits a ragdoll that is already limp and must add no further knockout record.
    r->Activar_Ragdoll();
    EXPECT_EQ(deTipo("knockout").size(), 1u);
    EXPECT_TRUE(r->ragdollActivo);
    EXPECT_TRUE(c.enemigo()->_neutralizado);
    EXPECT_FALSE(c.agente()->updatePosition);
    EXPECT_FALSE(r->animator->enabled());
    EXPECT_TRUE(c.vision()->_ignorarJugador);
    for (auto* b : {k.pelvis, k.espalda}) {
        EXPECT_FALSE(b->isKinematic);
        EXPECT_TRUE(b->useGravity);
        EXPECT_EQ(b->collisionDetectionMode, eng::CollisionDetectionMode::Continuous);
    }
    EXPECT_TRUE(k.aviso->enabled());
    EXPECT_EQ(k.aviso->text, "The woman is gone for 4 seconds");
    // Just past the notice's 3 s and still short of the 4 s knock-out, so the text must be gone
    // while the body is still limp.
    c.segundos(3.02f);
    EXPECT_FALSE(k.aviso->enabled()) << "the notice shows for 3 s";
    EXPECT_TRUE(r->ragdollActivo) << "still limp";

    // A negative value means "not seen yet"; each variable takes the time of the first frame on
    // which its event shows.
    double vuelta = -1, visible = -1;
    // Stepping one frame at a time gives the times to within a frame. The 7 s limit leaves room
    // for the 4 s knock-out and the further second before the model shows.
    while (c.w.time().time - t0 < 7) {
        c.pasos(1);
        // Entered once, on the first frame with a return record, because vuelta is set right away.
        // The bones must already be back under animation here, a second before the model is
        // visible.
        if (vuelta < 0 && !deTipo("enemy_return").empty()) {
            vuelta = c.w.time().time - t0;
            EXPECT_FALSE(k.modelo->activeSelf()) << "hidden until it reappears";
            for (auto* b : {k.pelvis, k.espalda}) {
                EXPECT_TRUE(b->isKinematic);
                EXPECT_FALSE(b->useGravity);
                EXPECT_EQ(b->collisionDetectionMode, eng::CollisionDetectionMode::Discrete);
            }
            EXPECT_TRUE(r->animator->enabled());
        }
        // The model is active while it lies limp, so without the vuelta > 0 condition the first
        // pass of the loop would be taken for the reappearance.
        if (vuelta > 0 && visible < 0 && k.modelo->activeSelf()) visible = c.w.time().time - t0;
    }
    EXPECT_NEAR(vuelta, 4.02, 0.025) << "the frame after the recovery's respawn request";
    EXPECT_NEAR(visible, vuelta + 1, 0.025);
    EXPECT_LT(glm::distance(c.posEnemigo(), glm::vec3(15, 0, 15)), 0.1f);
    EXPECT_FALSE(c.vision()->_ignorarJugador);
    EXPECT_FALSE(r->ragdollActivo);
}

TEST_F(Ragdoll, ASecondRecoveryWhileOneRunsIsIgnoredAndThePosesAreRestored) {
    Casa c(Lejos());
    auto* r = c.obj("enemy")->AddComponent<EN_Ragdoll>();
    r->enemigo = c.enemigo();
    r->vision = c.vision();
    Cuerpo k = Montar(c, r, c.obj("enemy")->transform());
    c.pasos(2);
    r->Activar_Ragdoll();
    c.segundos(1);
    // The pelvis starts exactly on its rest pose, so unless it has really moved the distance
    // checks after the recovery would pass without proving anything.
    ASSERT_GT(glm::distance(k.pelvis->transform()->position(), k.reposo->position()), 0.05f) << "it fell";
    r->Desactivar_Ragdoll();
    r->Desactivar_Ragdoll();
    // The recovery does not move the enemy itself: it leaves a request in the route's findPoint,
    // which the next frame serves. Two calls before that frame therefore still give one
    // enemy_return.
    EXPECT_TRUE(c.get<EN_Recorrido>("route")->findPoint);
    EXPECT_NEAR(glm::distance(k.pelvis->transform()->position(), k.reposo->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(k.espalda->transform()->position(), k.reposo->position()), 0.0f, 1e-4f);
    c.pasos(1);
    EXPECT_EQ(deTipo("enemy_return").size(), 1u) << "one respawn";
}

TEST_F(Ragdoll, ThePlainSwitchOnlyLetsTheBonesGo) {
    Casa c(Lejos());
    auto* o = c.w.CreateObject("Dummy");
    auto* r = o->AddComponent<Ragdollchik>();
    // The ragdoll hangs from a separate object, so the house's enemy takes no part. k.aviso is not
    // used in this test.
    Cuerpo k = Montar(c, r, o->transform());
    c.pasos(1);
    r->Activar_Ragdoll();
    EXPECT_FALSE(k.pelvis->isKinematic);
    EXPECT_TRUE(r->animator->enabled()) << "its animator stays on";
    EXPECT_TRUE(deTipo("knockout").empty());
    // Nobody calls Desactivar_Ragdoll during these 5 s, so a recovery that started by itself in
    // that time would clear ragdollActivo.
    c.segundos(5);
    EXPECT_TRUE(r->ragdollActivo) << "no delayed recovery";
    r->Desactivar_Ragdoll();
    EXPECT_TRUE(k.pelvis->isKinematic);
    // The plain switch hides its model on recovery too, and in this test nothing asks the route to
    // bring it back.
    EXPECT_FALSE(k.modelo->activeSelf());
}

TEST_F(Ragdoll, AShotWakesTheSleepingThirdEnemyCalmly) {
    Opciones o = Lejos();
    o.controlador = false;
    Casa c(o);
    auto* hk = c.w.CreateObject("Enemy HK");
    auto* agente = hk->AddComponent<eng::NavMeshAgent>();
    auto* vista = hk->AddComponent<EN_VisionHK>();
    auto* e = hk->AddComponent<EN_EnemigoHK>();
    e->agente = agente;
    e->vision = vista;
    vista->enemigo = e;
    e->Sleeping = true;
    // enemigo and vision are left unset on purpose; the frame run below must fill them in before
    // the shot.
    auto* r = hk->AddComponent<Haldrek_Ragdoll>();
    Montar(c, r, hk->transform());
    int muertes = 0;
    // The listener holds a reference to muertes, and the count of exactly one shows that the event
    // fires once for the shot.
    r->onDieHaldrek.AddListener([&](const eng::Value&) { ++muertes; });
    c.pasos(1);
    ASSERT_EQ(r->enemigo.get(), e) << "found by type";
    ASSERT_EQ(r->vision.get(), vista);
    r->Activar_Ragdoll();
    EXPECT_EQ(muertes, 1);
    EXPECT_FALSE(e->Sleeping);
    EXPECT_FALSE(agente->enabled());
    r->Desactivar_Ragdoll();
    // The return takes 1 s after the recovery; the extra 0.02 s covers the frame on which it
    // lands. After it the enemy has SleepActive set and its sight no longer ignores the player.
    c.segundos(1.02f);
    EXPECT_TRUE(e->SleepActive);
    EXPECT_FALSE(vista->_ignorarJugador);
}

TEST_F(Ragdoll, TheShotBoneIsPulledAlongTheShotUpToTheSurfaceBehindIt) {
    struct Caso {
        const char* nombre;
        float muro;  // metres from the origin to the wall's face; 0: no wall
        float z;     // the anchor's distance along the shot; < 0: no anchor
    };
    // The bone hit at 5 m, force 3: 8 m in open space; with a wall at 6 m, 5 + 1 = 6 m.
    for (Caso caso :
         {Caso{"open space", 50, 8}, Caso{"a wall just behind", 6, 6}, Caso{"nothing within 100 m", 0, -1}}) {
        SCOPED_TRACE(caso.nombre);
        Opciones o = Lejos();
        o.controlador = false;
        // The box is 1 m thick and placed by its centre, so adding 0.5 puts its near face at
        // caso.muro: for 6 the centre is at 6.5 and the face at 6. The "open space" case also
        // needs its wall, at 50 m, because with no surface within 100 m no anchor is made.
        if (caso.muro > 0) o.extra.push_back(casa::Caja("wall", {0, 1, caso.muro + 0.5f}, {20, 4, 1}));
        Casa c(o);
        auto* hueso = c.w.CreateObject("Bone");
        hueso->transform()->setPosition({0, 1, 5});
        auto* cuerpo = hueso->AddComponent<eng::Rigidbody>();
        auto* b = hueso->AddComponent<IlvetkaBonesPizda>();
        c.pasos(1);
        ASSERT_EQ(b->rigidbodyHueso.get(), cuerpo);
        // Origin, direction, force and the point hit. The direction is +z and the origin has z 0,
        // so the anchor's z below is directly its distance along the shot.
        b->Disparar({0, 1, 0}, {0, 0, 1}, 3, {0, 1, 5});
        if (caso.z < 0) {
            EXPECT_FALSE(b->resorte);
            continue;
        }
        ASSERT_TRUE(b->resorte);
        EXPECT_FLOAT_EQ(b->resorte->spring, 750);
        EXPECT_FALSE(b->resorte->autoConfigureConnectedAnchor);
        EXPECT_NEAR(b->resorte->transform()->position().z, caso.z, 1e-3f);
        EXPECT_EQ(b->resorte->connectedBody.get(), cuerpo);
        // The spring holds the bone for 0.1 s, then drops connectedBody; the anchor object itself
        // remains for the next shot.
        c.segundos(0.12f);
        EXPECT_FALSE(b->resorte->connectedBody) << "let go after 0.1 s";
        // The address is kept from the first shot, since comparing resorte with itself after the
        // second one would not reveal a replaced anchor.
        auto* ancla = b->resorte.get();
        b->Disparar({0, 1, 0}, {0, 0, 1}, 3, {0, 1, 5});
        EXPECT_EQ(b->resorte.get(), ancla) << "one anchor per bone, reused";
    }
}
