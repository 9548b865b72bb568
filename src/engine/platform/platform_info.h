#pragma once

#include <optional>
#include <string>

#include "engine/platform/runtime_platform.h"
#include "engine/platform/url_opener.h"

namespace gallop::engine::inline platform {

// What the app knows about where it runs. The platform can be overridden so that tests reach
// every platform branch of the game on any machine.
class PlatformInfo {
  public:
    PlatformInfo(std::string productName, std::string version, bool developmentBuild);

    // The platform compiled for, unless overridden.
    RuntimePlatform Current() const;
    static RuntimePlatform Compiled();
    void SetOverride(std::optional<RuntimePlatform> platform) { overridden = platform; }

    bool IsMobile() const;
    bool IsEditor() const;
    const std::string& ProductName() const { return productName; }
    const std::string& Version() const { return version; }
    bool IsDevelopmentBuild() const { return developmentBuild; }
    // True from the app's first frame until it is asked to quit.
    bool IsPlaying() const { return playing; }
    void SetPlaying(bool value) { playing = value; }

    UrlOpener& Urls() { return urls; }

  private:
    std::string productName;
    std::string version;
    bool developmentBuild;
    bool playing = false;
    std::optional<RuntimePlatform> overridden;
    UrlOpener urls;
};

}  // namespace gallop::engine::platform
