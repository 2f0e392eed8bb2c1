/*
 * Starts eleven sounds before a frame runs and counts, from the trace records, how many the pool
 * plays or drops. The pool's ten sources are then inspected directly for their playback settings.
 * A range given with one sound stays on its source, while a source that was given none keeps 7.
 * After 120 frames, two seconds, the sounds have ended and source 0 is used again.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ST_Audio.h"

TEST(SoundPool, TheEleventhSoundInAFrameIsDroppedAndRangeSticks) {
    eng::World w;
    w.assets().setRoot(TEST_CONTENT_DIR);
    auto clip = w.assets().Load<eng::AudioClip>("sounds/door_open.wav");
    auto* pool = w.CreateObject("pool")->AddComponent<ST_Audio>();
    int played = 0, dropped = 0;
    eng::Trace::SetListener([&](const nlohmann::json& j) {
        if (j["type"] == "pool_sound") ++played;
        if (j["type"] == "pool_sound_dropped") ++dropped;
    });
    pool->ReproducirAudioEnPosicionRa(clip, {1, 0, 0}, 0.3f, "Global", 5.0f);
    for (int i = 0; i < 10; ++i) pool->ReproducirAudioEnPosicion(clip, {0, 0, 0}, 0.3f, "Global");
    // The listener refers to the two local counters, so it is removed before they go out of scope.
    eng::Trace::SetListener(nullptr);
    EXPECT_EQ(played, 10);
    EXPECT_EQ(dropped, 1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(pool->fuente(i)->isPlaying());
        EXPECT_FLOAT_EQ(pool->fuente(i)->spatialBlend, 1.0f);
        EXPECT_EQ(pool->fuente(i)->rolloffMode, eng::AudioRolloff::Linear);
    }
    EXPECT_FLOAT_EQ(pool->fuente(0)->maxDistance, 5.0f) << "the ranged sound's source keeps its range";
    EXPECT_FLOAT_EQ(pool->fuente(1)->maxDistance, 7.0f);
    // Once the sounds end, the same source serves the next sound with its kept range.
    for (int i = 0; i < 120; ++i) w.Frame(1 / 60.f);
    pool->ReproducirAudioEnPosicion(clip, {0, 0, 0}, 0.3f, "Global");
    EXPECT_TRUE(pool->fuente(0)->isPlaying());
    EXPECT_FLOAT_EQ(pool->fuente(0)->maxDistance, 5.0f);
}
