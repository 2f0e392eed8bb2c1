// The scene's library of clips and music sources. It owns nothing; the parts that use a clip
// name it in their own code.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

using Clip = std::shared_ptr<eng::AudioClip>;

// Has no logic beyond publishing itself on waking; other code reaches the clips through the static
// reference. A Clip is a shared pointer, so a source that was given one keeps the audio alive even
// after this component is gone.
class Sonidos : public eng::Component {
public:
    // Null until an instance wakes. If several wake, the last one replaces the others.
    static eng::Ref<Sonidos> sonidos;

    // The single clips start as null pointers and stay so until something assigns them, so a
    // reader must be ready for an empty one.
    Clip puerta_abriendose;
    Clip puerta_cerrandose;
    Clip openGates;
    Clip openCrank;
    Clip openLever;
    Clip descrew;
    Clip oven_open;
    Clip oven_close;
    Clip boxOpen;
    Clip boxClose;
    Clip shkaO;
    Clip shkaclo;
    Clip OilclothOpen1;
    Clip OilclothOpen2;
    Clip plugIn_Wire;
    Clip PhoneNabor;
    Clip PhoneGudok;
    Clip cajon_abriendose;
    Clip metal_1;
    Clip metal_2;
    Clip suspenso_1;
    Clip voces_1;
    Clip agarrarObjeto_1;
    Clip baulAbriendose;
    Clip colocarObjeto;
    Clip abrirCajaFuerte;
    Clip autoDeJuguete;
    Clip maquina_comenzar;
    Clip maquina_ganaste;
    Clip maquina_ingresar_moneda;
    Clip maquina_loop_mover;
    Clip maquina_musica;
    Clip marcador_girar;
    Clip puerta_cerrada;
    Clip puerta_metal_abrir;
    Clip expulsar_muñeco;
    Clip escopeta_disparo;
    Clip escopeta_recarga;
    Clip reload_ammo;
    Clip abrir_puerta_pequeña_1;
    Clip acuchillar;
    Clip cuerpo_golpeando_suelo;
    Clip bajar_palanca;
    Clip cerrar_compuerta;
    Clip estas_muerto;
    Clip puerta_abriendose_y_rechinando;
    Clip pickUpItemCellar;
    Clip magicPickLock;
    Clip Bedscreamer;
    Clip BearTrap;
    Clip BearTrapCatch;
    Clip BearTrapuntrap;
    Clip Push1;
    Clip Push2;
    Clip ElevatorDoorOpen;
    Clip ElevatorDoorClose;
    Clip ElevatorButtonBeep;
    Clip ElevatorButtonClick;
    Clip VentKeyActivate;
    Clip VentOpen;
    Clip FallBody;
    Clip VasDrop;
    Clip GlassBreak;
    Clip MorraKillSound;
    Clip SecretSound;
    Clip drawerOpen;
    Clip drawerClose;
    Clip BurnFireTrap;
    Clip FireTrapActive;

    // Groups of clips for one kind of sound. A group may be empty, so check its size before
    // picking an index.
    std::vector<Clip> crackings;
    std::vector<Clip> metall;
    std::vector<Clip> keyMetal;
    std::vector<Clip> shotgun;
    std::vector<Clip> screwdriver;
    std::vector<Clip> wire;
    std::vector<Clip> PictOueces;
    std::vector<Clip> book;
    std::vector<Clip> huyna_wood;
    std::vector<Clip> audios_casete;
    std::vector<Clip> OriellaPhrases;

    // Unlike the clips, these are live sources: a volume or clip changed through one of them is
    // heard by everyone who uses it.
    eng::Ref<eng::AudioSource> musicaAmbiente;
    eng::Ref<eng::AudioSource> musicaPersecucion;
    eng::Ref<eng::AudioSource> sonidoAmbiente;
    eng::Ref<eng::AudioSource> sonidoFinal;
    eng::Ref<eng::AudioSource> vocesAmbiente;

private:
    void Awake() override { sonidos = this; }
};
