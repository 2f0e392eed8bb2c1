// Static helpers the whole game shares: random vectors and elements, shuffling, the ground
// point under a position, scale and angle arithmetic, image and audio shortcuts.
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/services/Picture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

class SD_SonidosMenu;

struct ES_Utilidades {
    // Components drawn from [minimo, maximo] in x, y, z order; excluirEje 1, 2 or 3 is set to 0.
    static glm::vec3 VectorRandom(glm::vec3 vector, float minimo, float maximo, int excluirEje);
    // The ground point under a position: the nearest navigable point within 1.5 of the floor
    // hit 5 below (raised by 0.1); none where there is no floor or no navigable point.
    static std::optional<glm::vec3> PosicionDePies(glm::vec3 vector, bool aumentarDistanciaVertical);
    // A uniformly drawn element. An empty list is a caller's error: it throws rather than read
    // outside the list.
    template <class T>
    static const T& Random(const std::vector<T>& elementos) {
        if (elementos.empty()) throw std::out_of_range("ES_Utilidades::Random of an empty list");
        return elementos[eng::Random::Range(0, static_cast<int>(elementos.size()))];
    }
    // Fisher-Yates from the end, with the utility class's own generator.
    template <class T>
    static void Mezclar(std::vector<T>& lista) {
        for (size_t n = lista.size(); n >= 2; --n) {
            // k in [0, n - 1] inclusive: excluding n - 1 would never leave an element in place.
            size_t k = static_cast<size_t>(eng::Random::shuffler().range(0, static_cast<int>(n)));
            std::swap(lista[k], lista[n - 1]);
        }
    }
    // The wanted world scale, whatever the parents' scales (a zero-scale parent leaves it at 1).
    static void AsignarEscalaGlobal(eng::Transform* t, glm::vec3 escalaGlobal);
    // Sets the image's enabled state and its pointer hits, only when the state differs.
    static void AsignarEstado(eng::Image* imagen, bool estado);
    // Degrees above 180 become angulo - 360.
    static float Angulo(float angulo) { return angulo > 180.0f ? angulo - 360.0f : angulo; }
    static void Reproducir(eng::AudioSource* fuente, std::shared_ptr<eng::AudioClip> clip, float volumen, bool loop);
    // A downloaded picture (top row first) as a texture (bottom row first).
    static std::shared_ptr<eng::Texture2D> Textura(const eng::Picture& picture);
    // The primary mouse button or a finger went down in this frame.
    static bool PunteroPulsado();
    // Sets an exposed level of the mixer, in decibels (an unknown name is logged by the mixer).
    static void NivelMezclador(const std::string& parametro, float decibelios);
    // The scene's menu sound player, if there is one, plays one of its clips
    // (SonidoMenu(&SD_SonidosMenu::seleccionar_2, 0.6f)).
    static void SonidoMenu(std::shared_ptr<eng::AudioClip> SD_SonidosMenu::*clip, float volumen);
    // Snaps to maximo, minimo or 0 when within diferenciaAbs of it, in that order.
    static float Adaptar(float f, float diferenciaAbs, int minimo, int maximo);
};
