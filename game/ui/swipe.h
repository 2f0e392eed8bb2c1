// The level carousel: its pages (the children of its own transform) sit on a horizontal scroll
// bar; the carousel follows the drag while a pointer is held, snaps to the page nearest to where
// it was let go, glides to a page whose button was clicked, and enlarges the centred page.
// DificInfoEvents raises one information event per frame by the carousel's resting position.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

class swipe : public eng::Component {
public:
    static constexpr float kSeguirPagina = 0.1f;      // share of the way to the page per frame
    static constexpr float kSegundosDeslizar = 1.0f;  // longest glide to a clicked page

    std::vector<glm::vec4> colors;  // 0: the other pages' images, 1: the centred one's
    eng::Ref<eng::SceneObject> scrollbar;
    eng::Ref<eng::SceneObject> imageContent;  // its children are the pages' images, in order
    float scroll_pos = 0;                     // where the carousel rests, 0..1
    std::vector<float> pagePositions;         // rebuilt every frame
    bool glidingToButton = false;
    float time_ = 0;
    eng::Ref<eng::Button> targetButton;
    int btnNumber = 0;
    float scaleImages = 1;  // scale of the centred page

    // The page button's object: glides to that page.
    void WhichBtnClicked(eng::SceneObject* btn);
    // One frame of the glide toward page btnNumber.
    void GecisiDuzenle(float distance, const std::vector<float>& positions, eng::Button* btn);

private:
    void Update() override;
    eng::Scrollbar* barra() const;
    bool punteroPulsado() const;
    // The page whose half-page window holds the resting position, or -1.
    int paginaCentrada(float distance) const;
};

class DificInfoEvents : public eng::Component {
public:
    eng::Ref<swipe> swipe_;
    eng::Event Pract, Easy, normal, hard, extreme, impossible;

private:
    void Update() override;
};
