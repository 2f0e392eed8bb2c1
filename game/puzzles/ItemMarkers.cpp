/*
 * Registers each marker class with its base as the only entry, since none of them adds a field or
 * method of its own; the chain runs through ItemMarker to IT_Recogible.
 */
#include "game/puzzles/ItemMarkers.h"

ENG_REGISTER(ItemMarker) { r.base<IT_Recogible>(); }
ENG_REGISTER(Crank_Item) { r.base<ItemMarker>(); }
ENG_REGISTER(LeverControl_Item) { r.base<ItemMarker>(); }
ENG_REGISTER(QuillethBook_Item) { r.base<ItemMarker>(); }
ENG_REGISTER(VentKey_Item) { r.base<ItemMarker>(); }
ENG_REGISTER(CuttingPliers_Item) { r.base<ItemMarker>(); }
ENG_REGISTER(Wire_Item) { r.base<ItemMarker>(); }
ENG_REGISTER(VS5_StartKey) { r.base<ItemMarker>(); }
ENG_REGISTER(PUZZLE_SwimmingPoolKey) { r.base<ItemMarker>(); }
ENG_REGISTER(Stone_Item) { r.base<ItemMarker>(); }
ENG_REGISTER(WeaponKey_Item) { r.base<ItemMarker>(); }
ENG_REGISTER(Useless_Item) { r.base<ItemMarker>(); }
