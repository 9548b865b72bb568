/*
 * Forwards static calls to the PlatformInfo of the current app, fetched again on each call, so no
 * state is kept here.
 */
#include "engine/platform/platform.h"

#include "engine/app/app.h"
#include "engine/platform/platform_info.h"

namespace gallop::engine::inline platform {

namespace {
PlatformInfo& Info() {
    return App::Require().GetPlatform();
}
}  // namespace

RuntimePlatform Platform::Current() {
    return Info().Current();
}
// An empty optional lifts the override; Current, IsMobile and IsEditor all follow it.
void Platform::SetOverride(std::optional<RuntimePlatform> platform) {
    Info().SetOverride(platform);
}
bool Platform::IsMobile() {
    return Info().IsMobile();
}
bool Platform::IsEditor() {
    return Info().IsEditor();
}
// The reference points into the app's PlatformInfo and must not be kept beyond its life.
const std::string& Platform::Version() {
    return Info().Version();
}
const std::string& Platform::ProductName() {
    return Info().ProductName();
}
bool Platform::IsDevelopmentBuild() {
    return Info().IsDevelopmentBuild();
}
bool Platform::IsPlaying() {
    return Info().IsPlaying();
}
bool Platform::OpenUrl(std::string_view url) {
    return Info().Urls().Open(url);
}

}  // namespace gallop::engine::platform
