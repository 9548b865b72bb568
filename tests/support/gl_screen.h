#pragma once

// What the GL screen tests share: the two phone screens they draw on, the app they draw, the
// frames they write and where the layout put a part.

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "support/capture_backend.h"
#include "support/fixed_step_backend.h"
#include "support/png_frame.h"

namespace gallop::test_support {

// A phone screen a test is drawn on; its name ends the test's name and the PNGs' names.
struct Screen {
    const char* name;
    glm::ivec2 size;
};

inline std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return info.param.name;
}

// A portrait phone and a landscape one.
inline auto PhoneScreens() {
    return ::testing::Values(Screen{"portrait", {720, 1280}}, Screen{"landscape", {1280, 720}});
}

// The app of a screen test, in Vietnamese, drawn at a fixed step into a hidden window of the
// given size, with its data in dataDirectory (emptied first); backend is set to its backend.
inline std::unique_ptr<engine::App> OpenScreenApp(glm::ivec2 size, double step,
                                                  const std::filesystem::path& dataDirectory,
                                                  FixedStepBackend*& backend) {
    auto created = std::make_unique<FixedStepBackend>(OpenHiddenGlWindow(size), step);
    backend = created.get();
    engine::AppConfig config;
    config.backend = std::move(created);
    config.assetsRoot = GALLOP_ASSETS_DIR;
    config.language = "vi";
    config.dataDirectory = dataDirectory;
    std::filesystem::remove_all(config.dataDirectory);
    return std::make_unique<engine::App>(std::move(config));
}

// Where a part lies on the screen, in pixels from the bottom-left.
struct ScreenRect {
    glm::vec2 min;
    glm::vec2 max;
};

// The screen rect of the UI object at path; a failure (and an empty rect) if there is none.
inline ScreenRect ScreenRectOf(const std::string& path) {
    engine::SceneObject* object = engine::SceneObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (object == nullptr) {
        return {};
    }
    const auto corners = object->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
}

// Every named part lies inside a screen of `size` (half a pixel of slack) and no two overlap.
inline void ExpectInsideAndApart(const std::vector<std::string>& parts, glm::vec2 size) {
    std::vector<ScreenRect> boxes;
    for (const std::string& part : parts) {
        const ScreenRect box = ScreenRectOf(part);
        EXPECT_TRUE(box.min.x >= -0.5f && box.min.y >= -0.5f && box.max.x <= size.x + 0.5f &&
                    box.max.y <= size.y + 0.5f)
            << part;
        boxes.push_back(box);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const bool overlap =
                boxes[i].min.x < boxes[j].max.x - 0.5f && boxes[j].min.x < boxes[i].max.x - 0.5f &&
                boxes[i].min.y < boxes[j].max.y - 0.5f && boxes[j].min.y < boxes[i].max.y - 0.5f;
            EXPECT_FALSE(overlap) << parts[i] << " and " << parts[j];
        }
    }
}

// Lets the app settle a frame, then draws the next one into "<what>_<screen>.png" in the
// test's frames folder; null if no PNG was written.
inline std::unique_ptr<PngFrame> CaptureScreen(engine::App& app, FixedStepBackend& backend,
                                               const std::string& what, const std::string& screen) {
    const auto dir = std::filesystem::path(GALLOP_FRAMES_DIR);
    std::filesystem::create_directories(dir);
    const auto file = dir / (what + "_" + screen + ".png");
    app.Step();
    if (!backend.CaptureFrame(app, file)) {
        return nullptr;
    }
    return std::make_unique<PngFrame>(file);
}

}  // namespace gallop::test_support
