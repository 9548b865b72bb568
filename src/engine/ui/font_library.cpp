/*
 * Finds, loads and owns the app's fonts. Default and DefaultBold each call Resolve once and keep
 * the answer; Resolve tries fontconfig, then the configured file, both through Load. Fonts are
 * added but not removed, so the pointers handed out stay valid as long as the library.
 */
#include "engine/ui/font_library.h"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/base/log.h"
#include "engine/ui/font.h"

namespace gallop::engine::ui {

// The constructor and destructor are defined here, where Font is complete, as the vector of
// unique_ptr requires.
FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Current() {
    return App::Require().SharedState().Get<FontLibrary>(SHARED_STATE_NAME);
}

void FontLibrary::SetFontFiles(std::filesystem::path regularPath, std::filesystem::path boldPath) {
    regularFile = std::move(regularPath);
    boldFile = std::move(boldPath);
}

std::filesystem::path FontLibrary::FindWithFontconfig(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return {};
    std::filesystem::path result;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (query != nullptr) {
        // Both substitutions have to run before FcFontMatch, which expects a query with its
        // defaults filled in.
        FcConfigSubstitute(config, query, FcMatchPattern);
        FcDefaultSubstitute(query);
        FcResult matchResult = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, query, &matchResult);
        if (match != nullptr) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                // Copies the name, since the string belongs to the match and goes with it below.
                result = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(query);
    }
    FcConfigDestroy(config);
    return result;
}

Font* FontLibrary::Load(const std::filesystem::path& file) {
    // Paths are compared as written, so two spellings of one file load two fonts.
    for (const auto& font : fonts) {
        if (font->File() == file)
            return font.get();
    }
    try {
        // Ids start at 1, so the font with id 3 sits at index 2, and ById(0) gives null. If the
        // constructor throws, nothing is added and the id is free for the next font.
        fonts.push_back(std::make_unique<Font>(static_cast<std::uint32_t>(fonts.size() + 1), file));
        return fonts.back().get();
    } catch (const std::runtime_error& error) {
        Log::Error(LOG_TAG, error.what());
        return nullptr;
    }
}

Font* FontLibrary::ById(std::uint32_t id) const {
    return id >= 1 && id <= fonts.size() ? fonts[id - 1].get() : nullptr;
}

Font* FontLibrary::Resolve(bool wantBold) {
    Font* found = nullptr;
    if (useFontconfig) {
        const std::filesystem::path file =
            FindWithFontconfig(wantBold ? "sans-serif:bold" : "sans-serif");
        if (!file.empty())
            found = Load(file);
    }
    // Reached also when fontconfig named a file that Load couldn't open.
    if (found == nullptr)
        found = Load(wantBold ? boldFile : regularFile);
    if (found == nullptr) {
        Log::ErrorOnce("FontLibrary.none", LOG_TAG, "no usable font: texts will not show");
    }
    return found;
}

Font* FontLibrary::Default() {
    if (!regularTried) {
        // Set before the attempt, so a failure is remembered as well and later calls don't search
        // again.
        regularTried = true;
        regular = Resolve(false);
    }
    return regular;
}

Font* FontLibrary::DefaultBold() {
    if (!boldTried) {
        boldTried = true;
        bold = Resolve(true);
        if (bold == nullptr)
            bold = Default();  // bold text still shows, in the regular face
    }
    return bold;
}

}  // namespace gallop::engine::ui
