// The tag and layer names that code compares with. Each text equals the tag or layer name the
// scenes and the project file use (content/project.json).
#pragma once

#include <string>

struct ES_Tags {
    static inline const std::string Default = "Default";
    static inline const std::string Jugador = "Player";
    static inline const std::string Enemigo = "Enemy";
    static inline const std::string EnemigoIlv = "EnemyIlv";
    static inline const std::string EnemigoHK = "EnemyHK";
    static inline const std::string Suelo = "Floor";
    static inline const std::string Interactivo = "Interactive";
    static inline const std::string Nulo = "Null";
    static inline const std::string Estatico = "Static";
    static inline const std::string Llave = "Key";
    static inline const std::string ObjetoEnemigo = "EnemyObject";
    static inline const std::string Puerta = "Door";
    static inline const std::string Dron = "Drone";
    static inline const std::string Fantasma = "Ghost";
    static inline const std::string Escalera = "Ladder";
    static inline const std::string ObjetoDeMaquina = "MachineObject";
    static inline const std::string Interactivo_C = "Interactive_C";
    static inline const std::string Estatico_F = "Static_F";
    static inline const std::string Hueso = "Bone";
    static inline const std::string Candado = "Padlock";
    static inline const std::string BloquearDron = "BlockDrone";
    // The layer an examined model is drawn on, over the scene.
    static inline const std::string Examinar = "Interactive_C";
};
