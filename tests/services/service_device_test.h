#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "services/services_manifest.h"

namespace gallop::services {

// One device with its own assets and data directory, with the services registered.
struct ServiceDeviceTest : ::testing::Test {
    engine::TempDir dir;
    std::unique_ptr<engine::TestDriver> device;

    // Writes the service's settings asset first; empty settings leave the asset out.
    void BootDevice(const std::string& settingsAsset, const std::string& settings) {
        if (!settings.empty()) {
            dir.Write("assets/" + settingsAsset, settings);
        }
        engine::AppConfig config;
        config.assetsRoot = dir.Path() / "assets";
        config.dataDirectory = dir.Path() / "data";
        config.version = "2.3.1";
        device = std::make_unique<engine::TestDriver>(std::move(config));
        ServicesManifest::Register(device->GetApp());
    }
};

}  // namespace gallop::services
