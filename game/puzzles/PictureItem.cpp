/*
 * Adds to a pickable item the record of having been taken, an event for it, and a way to fix the
 * piece to a parent.
 */
#include "game/puzzles/PictureItem.h"

void PieceItem::Start() {
    IT_Recogible::Start();
    VisibleParaMano(true);
}

void PieceItem::Recoger(const std::string& objetoBrazo) {
    IT_Recogible::Recoger(objetoBrazo);
    // The event goes out before the flag is set, so during the first pickup `takeOneTime` still
    // reads false.
    onTakeItem.Invoke();
    takeOneTime = true;
}

void PieceItem::pieceOnParent() {
    if (!parentt) return;
    eng::Transform* t = transform();
    // The local position and unit rotation (w first) are then written outright; scale is not
    // touched here.
    t->SetParent(parentt.get(), false);
    t->setLocalPosition(glm::vec3(0));
    t->setLocalRotation(glm::quat(1, 0, 0, 0));
}

ENG_REGISTER(PieceItem) {
    r.base<IT_Recogible>();
    r.field("numeroTrozo", &PieceItem::numeroTrozo);
    r.field("onTakeItem", &PieceItem::onTakeItem);
    r.field("parentt", &PieceItem::parentt);
    r.field("takeOneTime", &PieceItem::takeOneTime);
    r.method("pieceOnParent", &PieceItem::pieceOnParent);
}
