// The items the placement sockets want. Each is a plain pickable item whose class is its only
// meaning: a socket tests for exactly its class in the hand, so neither a subclass nor another
// marker is taken. The last five have no socket and behave as plain items.
#pragma once

#include "game/interaction/IT_Recogible.h"

// Shows the hand button for the item whenever it is switched on.
class ItemMarker : public IT_Recogible {
protected:
    void OnEnable() override { VisibleParaMano(true); }
};

class Crank_Item : public ItemMarker {};
class LeverControl_Item : public ItemMarker {};
class QuillethBook_Item : public ItemMarker {};
class VentKey_Item : public ItemMarker {};
class CuttingPliers_Item : public ItemMarker {};
class Wire_Item : public ItemMarker {};
class VS5_StartKey : public ItemMarker {};
class PUZZLE_SwimmingPoolKey : public ItemMarker {};
class Stone_Item : public ItemMarker {};
class WeaponKey_Item : public ItemMarker {};
class Useless_Item : public ItemMarker {};
