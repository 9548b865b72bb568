/*
 * Reads the shipped PieceResources.json and checks that its animation curves fit the values stored
 * beside them. Each hop curve is evaluated over its own duration and compared with the resting
 * height from the same file, so changing a duration or the height without the curve fails here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/assets/asset_reader.h"

namespace gallop::content {
namespace {

TEST(SettingsAssetsTest, PieceHopCurvesStartAndEndOnTheRestingHeight) {
    std::ifstream file(std::filesystem::path(GALLOP_ASSETS_DIR) / "PieceResources.json");
    ASSERT_TRUE(file.good());
    const nlohmann::json json = nlohmann::json::parse(file);
    const engine::AssetReader reader(json, "PieceResources.json");
    const float rest = reader.Get<float>("initPieceModelLocalY");
    const std::pair<const char*, const char*> hops[] = {
        {"pieceYMoveCurve", "MoveStepDuration"},
        {"pieceYActivateCurve", "ActivateDuration"},
        {"pieceYReturnHomeCurve", "ReturnHomeDuration"},
    };
    // Carried from one hop to the next, so the order of the array above matters: each peak must be
    // strictly higher than the one before.
    float previousPeak = 0.0f;
    for (const auto& [curveName, durationName] : hops) {
        SCOPED_TRACE(curveName);
        const auto curve = engine::AnimationCurve::FromAsset(reader.Child(curveName));
        const float duration = reader.Get<float>(durationName);
        EXPECT_NEAR(curve.Evaluate(0.0f), rest, 1e-4f);
        // Checked apart from the loop below, because adding up rounded steps may stop just short
        // of the full duration.
        EXPECT_NEAR(curve.Evaluate(duration), rest, 1e-4f);
        float peak = 0.0f;
        for (float t = 0.0f; t <= duration; t += duration / 50.0f) {
            EXPECT_GE(curve.Evaluate(t), rest - 1e-3f) << t;
            peak = std::max(peak, curve.Evaluate(t));
        }
        // Longer hops fly higher: a step, then the jump out of the yard, then the flight home.
        EXPECT_GT(peak, previousPeak);
        previousPeak = peak;
    }
    const auto wobble = engine::AnimationCurve::FromAsset(reader.Child("pieceShakeCurve"));
    // The shake has to be back at zero by 0.2 seconds.
    EXPECT_NEAR(wobble.Evaluate(0.2f), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace gallop::content
