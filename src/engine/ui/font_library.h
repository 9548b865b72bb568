#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gallop::engine::ui {

class Font;

// The fonts of one app, kept in its shared state (see Current). The default faces are found
// through fontconfig ("sans-serif", regular and bold); when fontconfig finds nothing usable
// the font file setting is used, which defaults to the DejaVu Sans files of Debian. A face
// that cannot be loaded at all is logged once and texts measure and draw nothing.
class FontLibrary {
  public:
    static constexpr std::string_view LOG_TAG = "FontLibrary";

    static constexpr const char* SHARED_STATE_NAME = "engine.ui.FontLibrary";
    static constexpr const char* DEFAULT_FONT_FILE =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DEFAULT_BOLD_FONT_FILE =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // The library of the current app.
    static FontLibrary& Current();

    // The fallback files used when fontconfig finds no face. Takes effect for faces not yet
    // loaded.
    void SetFontFiles(std::filesystem::path regular, std::filesystem::path bold);
    // Skips fontconfig and loads the setting's files only (reproducible layouts in tests).
    void SetUseFontconfig(bool use) { useFontconfig = use; }

    // Null when no face could be loaded.
    Font* Default();
    Font* DefaultBold();
    // Loads a face from a file; null (and logged) when it cannot be opened.
    Font* Load(const std::filesystem::path& file);
    Font* ById(std::uint32_t id) const;

    // The file fontconfig picks for a pattern such as "sans-serif:bold"; empty when none.
    static std::filesystem::path FindWithFontconfig(const std::string& pattern);

  private:
    Font* Resolve(bool bold);

    std::filesystem::path regularFile = DEFAULT_FONT_FILE;
    std::filesystem::path boldFile = DEFAULT_BOLD_FONT_FILE;
    bool useFontconfig = true;
    bool regularTried = false;
    bool boldTried = false;
    Font* regular = nullptr;
    Font* bold = nullptr;
    std::vector<std::unique_ptr<Font>> fonts;
};

}  // namespace gallop::engine::ui
