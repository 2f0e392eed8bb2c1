"""The game's state and services: game and scene state, controls, inventory, the sound pool and
the sound library with the ambience."""
from kit import Obj, ref

ID = "state"


def add(scene, camera="player_camera"):
    """camera: the id of the player's camera object (Camera and AudioListener)."""
    g = scene.group(ID)
    sounds = Obj("sounds", "Sounds")
    sounds.comp("Sonidos", agarrarObjeto_1="sounds/pickup.wav", colocarObjeto="sounds/drop.wav", marcador_girar="sounds/box_close.wav",
                puerta_abriendose="sounds/door_open.wav", puerta_cerrandose="sounds/door_close.wav",
                puerta_cerrada="sounds/door_locked.wav", suspenso_1="sounds/suspense.wav",
                puerta_metal_abrir="sounds/door_metal.wav",
                boxOpen="sounds/box_open.wav", boxClose="sounds/box_close.wav", shkaO="sounds/cupboard_open.wav",
                shkaclo="sounds/cupboard_close.wav", cerrar_compuerta="sounds/box_close.wav",
                cajon_abriendose="sounds/drawer.wav", metal_1="sounds/metal_1.wav",
                openGates="sounds/gate.wav", abrirCajaFuerte="sounds/safe_open.wav",
                metall=["sounds/metal_0.wav", "sounds/metal_1.wav"], keyMetal=["sounds/key_0.wav", "sounds/key_1.wav"],
                PhoneNabor="sounds/phone_dial.wav", PhoneGudok="sounds/phone_ring.wav",
                metal_2="sounds/mirror_crash.wav", voces_1="sounds/murmur.wav",
                baulAbriendose="sounds/chest_creak.wav",
                maquina_comenzar="sounds/machine_start.wav", maquina_loop_mover="sounds/machine_loop.wav",
                maquina_ingresar_moneda="sounds/machine_coin.wav", maquina_ganaste="sounds/machine_win.wav",
                expulsar_muñeco="sounds/toy_eject.wav", GlassBreak="sounds/glass_break.wav",
                VentKeyActivate="sounds/key_1.wav", VentOpen="sounds/box_open.wav", plugIn_Wire="sounds/metal_0.wav",
                bajar_palanca="sounds/door_metal.wav", audios_casete=["sounds/murmur.wav", "sounds/suspense.wav"],
                sonidoAmbiente=ref(sounds, "AudioSource"))
    sounds.comp("AudioSource", clip="sounds/ambience.wav", loop=True, volume=0.2, outputGroup="Music")
    g.add(Obj("game", "Game State").comp("ES_EstadoJuego"),
          Obj("scene", "Scene State").comp("ES_EstadoEscena", camaraPrincipal=ref(camera, "Camera"),
                                           camaraJugador=ref(camera, "Camera"),
                                           audioListenerJugador=ref(camera, "AudioListener"),
                                           audioGlobal="Global", audioJugador="Player"),
          Obj("controls", "Controls").comp("ES_Controles"),
          Obj("inventory", "Inventory").comp("IT_Cartera"),
          Obj("sound_pool", "Sound Pool").comp("ST_Audio"),
          sounds)
