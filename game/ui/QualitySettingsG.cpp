/*
 * Handles two settings kept in the preferences, the quality preset and the draw distance. Guardar
 * only stores a preset; Synchr reads it back, sets the engine's level and raises the events bound
 * to it. The draw distance passes the same validity test when it is changed and when it is read
 * back at start, so neither path gives the camera a far plane at or before its near one.
 */
#include "game/ui/QualitySettingsG.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_Preferencias.h"

void QualitySettingsG::Guardar(int preset) {
    // The field is set along with the store, so both hold the same preset when Synchr next reads
    // it.
    quailityIndex = preset;
    auto& prefs = eng::Preferences::Get();
    prefs.SetInt(ES_Preferencias::Calidad, preset);
    prefs.Save();
    eng::Trace::Record("quality", {{"preset", preset}, {"action", "stored"}});
}

void QualitySettingsG::Synchr() {
    auto& prefs = eng::Preferences::Get();
    // With nothing stored, the preset already in the field is applied.
    if (prefs.HasKey(ES_Preferencias::Calidad)) quailityIndex = prefs.GetInt(ES_Preferencias::Calidad, quailityIndex);
    // Each preset's events, in the order they are raised; Ultra alone skips OnNoultra.
    std::vector<eng::Event*> eventos;
    switch (quailityIndex) {
        case 0:
            eventos = {&OnNoultra, &OnLowSup};
            break;
        case 1:
            eventos = {&OnNoultra, &OnLow};
            break;
        case 3:
            eventos = {&OnNoultra, &OnMed};
            break;
        case 4:
            eventos = {&OnNoultra, &OnHigh};
            break;
        case 5:
            eventos = {&Onultra};
            break;
        default:
            // Any number without a case, 2 included, leaves before the engine's level is set or an
            // event is raised.
            return;
    }
    // The level is set before the events, so what the listeners do comes after it.
    eng::Application::Get().SetQualityLevel(quailityIndex);
    eng::Trace::Record("quality", {{"preset", quailityIndex}, {"action", "applied"}});
    for (eng::Event* e : eventos) e->Invoke();
}

bool RenderDistanceSettiger::Valida(float dist) const {
    // With no camera bound the limit is 0, and any positive finite distance passes.
    float cerca = CameraPlayer ? CameraPlayer->nearClipPlane : 0.0f;
    // The comparison is strict: with a near plane at 0.3, 0.3 is refused and 0.31 accepted. The
    // finite test is needed for infinity, which would pass the comparison.
    return std::isfinite(dist) && dist > cerca;
}

void RenderDistanceSettiger::valueRenderDist(float dist) {
    if (!Valida(dist)) {
        eng::Log::Warn(object()->path(), ": RenderDistanceSettiger: render distance ", dist,
                       " refused (it must be a number beyond the near clip plane)");
        // A refused distance leaves the camera, the field and the store as they were.
        return;
    }
    // Without a camera the distance is still stored, and Start gives it to the camera when one is
    // bound.
    if (CameraPlayer) CameraPlayer->farClipPlane = dist;
    ValueDist = dist;
    auto& prefs = eng::Preferences::Get();
    prefs.SetFloat(ES_Preferencias::DistanciaDeDibujo, dist);
    prefs.Save();
    eng::Trace::Record("render_distance", {{"distance", eng::Trace::Round(dist)}});
}

void RenderDistanceSettiger::Start() {
    auto& prefs = eng::Preferences::Get();
    if (!prefs.HasKey(ES_Preferencias::DistanciaDeDibujo)) return;
    float dist = prefs.GetFloat(ES_Preferencias::DistanciaDeDibujo, ValueDist);
    // A hand-edited store could hold anything: the scene's values stay then.
    if (!Valida(dist)) {
        eng::Log::Warn(object()->path(), ": RenderDistanceSettiger: stored render distance ", dist, " ignored");
        return;
    }
    if (CameraPlayer) CameraPlayer->farClipPlane = dist;
    // Set without raising the slider's change, so a change bound to valueRenderDist does not store
    // again the value just read.
    if (sliderRenderDist) sliderRenderDist->SetValueWithoutNotify(dist);
}

ENG_REGISTER(QualitySettingsG) {
    r.field("quailityIndex", &QualitySettingsG::quailityIndex);
    r.field("Onultra", &QualitySettingsG::Onultra);
    r.field("OnNoultra", &QualitySettingsG::OnNoultra);
    r.field("OnLow", &QualitySettingsG::OnLow);
    r.field("OnMed", &QualitySettingsG::OnMed);
    r.field("OnLowSup", &QualitySettingsG::OnLowSup);
    r.field("OnHigh", &QualitySettingsG::OnHigh);
    r.method("SuperLow", &QualitySettingsG::SuperLow);
    r.method("Low", &QualitySettingsG::Low);
    r.method("Middle", &QualitySettingsG::Middle);
    r.method("High", &QualitySettingsG::High);
    r.method("Ultra", &QualitySettingsG::Ultra);
    r.method("Synchr", &QualitySettingsG::Synchr);
}

ENG_REGISTER(RenderDistanceSettiger) {
    r.field("sliderRenderDist", &RenderDistanceSettiger::sliderRenderDist);
    r.field("CameraPlayer", &RenderDistanceSettiger::CameraPlayer);
    r.field("ValueDist", &RenderDistanceSettiger::ValueDist);
    r.method("valueRenderDist", &RenderDistanceSettiger::valueRenderDist);
}
