/*
 * Keeps a scroll bar, a resting position and the sizes of the pages in step. In each Update the
 * page positions are rebuilt first, then a running glide moves the bar, then bar and resting
 * position are matched, and last the pages and images are scaled around the centred one.
 * scroll_pos is the shared state: a drag or a clicked button sets it, paginaCentrada turns it into
 * a page, and DificInfoEvents reads it to choose its event.
 */
#include "game/ui/swipe.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace {
constexpr float kEscalaImagenCentrada = 1.2f;
constexpr float kEscalaOtras = 0.8f;

// Moves x and y a share of the way to s; the pages are flat (depth scale 0).
void EscalarHacia(eng::Transform* t, float s) {
    // A fixed share per frame: from 1 toward 0.8, x goes to 0.98, then 0.962, nearing the target
    // without a jump.
    glm::vec3 e = t->localScale();
    e.x += (s - e.x) * swipe::kSeguirPagina;
    e.y += (s - e.y) * swipe::kSeguirPagina;
    t->setLocalScale({e.x, e.y, 0});
}
}  // namespace

eng::Scrollbar* swipe::barra() const { return scrollbar ? scrollbar->GetComponent<eng::Scrollbar>() : nullptr; }

bool swipe::punteroPulsado() const {
    const auto& in = world().input();
    if (in.GetMouseButton(0)) return true;
    // A finger lifted in this frame no longer holds the carousel: a tap on a page button must
    // leave the glide's resting position alone.
    for (const auto& t : in.touches())
        if (t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled) return true;
    return false;
}

// Both ends of a window are excluded. With 5 pages distance is 0.25 and h 0.125, so 0.3 falls in
// page 1 (0.125 to 0.375), while exactly 0.125 belongs to no page and gives -1.
int swipe::paginaCentrada(float distance) const {
    const float h = distance / 2;
    for (size_t i = 0; i < pagePositions.size(); ++i)
        if (pagePositions[i] - h < scroll_pos && scroll_pos < pagePositions[i] + h) return static_cast<int>(i);
    return -1;
}

void swipe::Update() {
    eng::Transform* t = transform();
    const size_t n = t->childCount();
    if (n == 0) return;
    // One page fills the whole bar.
    const float d = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    pagePositions.resize(n);
    for (size_t i = 0; i < n; ++i) pagePositions[i] = static_cast<float>(i) * d;

    if (glidingToButton) {
        GecisiDuzenle(d, pagePositions, targetButton.get());
        time_ += eng::Time::deltaTime();
        if (time_ > kSegundosDeslizar) {
            // The snap below goes on pulling the bar afterwards, so a glide that ends short of its
            // page still settles there.
            glidingToButton = false;
            time_ = 0;
        }
    }

    eng::Scrollbar* bar = barra();
    const int centrada = paginaCentrada(d);
    if (bar) {
        // While held, the bar leads and the resting position copies it. Once released, the resting
        // position leads and the bar closes a tenth of its gap to the centred page, e.g. from 0.3
        // to 0.295 for a page at 0.25. With no centred page the bar stays put.
        if (punteroPulsado()) {
            scroll_pos = bar->value();
        } else if (centrada >= 0) {
            const float v = bar->value();
            bar->setValue(v + (pagePositions[centrada] - v) * kSeguirPagina);
        }
    }

    // The centred page by the resting position of this frame (a drag may have moved it).
    const int pagina = paginaCentrada(d);
    eng::Transform* imagenes = imageContent ? imageContent->transform() : nullptr;
    for (size_t i = 0; i < n; ++i) {
        const bool esta = static_cast<int>(i) == pagina;
        // There may be fewer images than pages; a page without one is still scaled.
        eng::Transform* img = imagenes && i < imagenes->childCount() ? imagenes->GetChild(i) : nullptr;
        EscalarHacia(t->GetChild(i), esta ? scaleImages : kEscalaOtras);
        if (!img) continue;
        EscalarHacia(img, esta ? kEscalaImagenCentrada : kEscalaOtras);
        const size_t color = esta ? 1 : 0;
        // A colour missing from the list leaves the image's colour as it was.
        if (auto* g = img->object()->GetComponent<eng::Graphic>(); g && color < colors.size()) g->color = colors[color];
    }
    if (pagina >= 0) eng::Log::Debug("carousel: centred page ", pagina);
}

void swipe::WhichBtnClicked(eng::SceneObject* btn) {
    if (!btn) return;
    // The page buttons are siblings in page order: the index among them is the page.
    const int indice = btn->transform()->GetSiblingIndex();
    const size_t n = transform()->childCount();
    time_ = 0;
    targetButton = btn->GetComponent<eng::Button>();
    btnNumber = indice;
    glidingToButton = true;
    // The resting position jumps to the page at once, e.g. index 2 of 5 pages gives 0.5, so that
    // page starts to grow while the bar is still on its way.
    scroll_pos = n > 1 ? static_cast<float>(indice) / static_cast<float>(n - 1) : 0.0f;
}

void swipe::GecisiDuzenle(float distance, const std::vector<float>& positions, eng::Button*) {
    eng::Scrollbar* bar = barra();
    if (!bar || btnNumber < 0 || static_cast<size_t>(btnNumber) >= positions.size()) return;
    const float h = distance / 2;
    const float destino = positions[btnNumber];
    // Held to 1 at most, so a very long frame lands on the page instead of passing it.
    const float paso = std::clamp(eng::Time::deltaTime(), 0.0f, 1.0f);
    for (float p : positions)
        if (p - h < scroll_pos && scroll_pos < p + h) bar->setValue(bar->value() + (destino - bar->value()) * paso);
}

void DificInfoEvents::Update() {
    if (!swipe_) return;
    const float s = swipe_->scroll_pos;
    // Fixed ranges, bounds excluded; a position in a gap raises nothing.
    struct Tramo {
        float desde, hasta;
        eng::Event DificInfoEvents::*evento;
    };
    // The first range starts below 0 because the comparison is strict and a carousel at its first
    // page rests at 0. A position of 0.2 raises Easy on every frame it stays there; 0.245 raises
    // nothing.
    static constexpr Tramo kTramos[] = {
        {-0.04f, 0.07f, &DificInfoEvents::Pract},  {0.08f, 0.24f, &DificInfoEvents::Easy},
        {0.25f, 0.40f, &DificInfoEvents::normal},  {0.41f, 0.57f, &DificInfoEvents::hard},
        {0.58f, 0.74f, &DificInfoEvents::extreme}, {0.75f, 1.00f, &DificInfoEvents::impossible},
    };
    for (const Tramo& tr : kTramos)
        if (tr.desde < s && s < tr.hasta) {
            (this->*tr.evento).Invoke();
            return;
        }
}

ENG_REGISTER(swipe) {
    r.field("colors", &swipe::colors);
    r.field("scrollbar", &swipe::scrollbar);
    r.field("imageContent", &swipe::imageContent);
    r.field("scroll_pos", &swipe::scroll_pos);
    r.field("glidingToButton", &swipe::glidingToButton);
    r.field("time_", &swipe::time_);
    r.field("btnNumber", &swipe::btnNumber);
    r.field("scaleImages", &swipe::scaleImages);
    r.method("WhichBtnClicked", &swipe::WhichBtnClicked);
}

ENG_REGISTER(DificInfoEvents) {
    r.field("swipe_", &DificInfoEvents::swipe_);
    r.field("Pract", &DificInfoEvents::Pract);
    r.field("Easy", &DificInfoEvents::Easy);
    r.field("normal", &DificInfoEvents::normal);
    r.field("hard", &DificInfoEvents::hard);
    r.field("extreme", &DificInfoEvents::extreme);
    r.field("impossible", &DificInfoEvents::impossible);
}
