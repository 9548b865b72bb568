// Plays a clip through the window backend's sound device into SDL's file-writing audio driver,
// then closes the app: the mixed samples must reach the device, and tearing the app down must
// stop the device's thread before the mixer it pulls from is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "content/sound_synth.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/audio/audio_source.h"
#include "engine/gl/gl_backend.h"
#include "engine/scene/scene_object.h"

namespace gallop::engine::gl {
namespace {

TEST(SoundDeviceTest, MixedSoundReachesTheDeviceAndTheAppClosesCleanly) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display: run through xvfb-run";
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "gallop-sound-device";
    std::filesystem::create_directories(dir);
    const std::filesystem::path output = dir / "device.raw";
    std::filesystem::remove(output);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);

    {
        GlBackend::Options options;
        options.windowSize = {320, 240};
        options.sound = true;
        options.hidden = true;
        auto created = std::make_unique<GlBackend>(options);
        AppConfig config;
        config.backend = std::move(created);
        config.dataDirectory = dir / "data";
        App app(std::move(config));
        const AppScope scope(app);
        auto* backend = dynamic_cast<GlBackend*>(&app.GetBackend());
        ASSERT_NE(backend, nullptr);
        ASSERT_TRUE(backend->SoundOpen());

        auto& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source.SetClip(content::SoundSynth::WinJingle());
        source.Play();
        // The device thread pulls in real time; give it a few buffers.
        for (int frame = 0; frame < 30; ++frame) {
            app.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }  // the app, its backend and the sound device go here, in that order

    std::ifstream in(output, std::ios::binary);
    std::vector<float> samples;
    float sample = 0.0f;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        samples.push_back(sample);
    }
    ASSERT_FALSE(samples.empty()) << "the device wrote nothing";
    float loudest = 0.0f;
    for (const float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    EXPECT_GT(loudest, 0.01f) << "only silence reached the device";
    EXPECT_LE(loudest, 1.0f) << "the mix clips";
}

}  // namespace
}  // namespace gallop::engine::gl
