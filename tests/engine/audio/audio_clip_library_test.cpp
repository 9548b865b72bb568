/*
 * Checks that a clip's maker runs at the first lookup, not when it is added, and that later
 * lookups share its result.
 */
#include "engine/audio/audio_clip_library.h"

#include <gtest/gtest.h>

namespace gallop::engine {
namespace {

TEST(AudioClipLibraryTest, MakesAClipOnFirstUseAndSharesIt) {
    AudioClipLibrary library;
    int made = 0;
    library.AddMaker("Sounds/Beep", [&made]() -> std::shared_ptr<const AudioClip> {
        ++made;
        return std::make_shared<AudioClip>("Beep", std::vector<float>(441, 0.0f), 44100);
    });
    EXPECT_TRUE(library.Contains("Sounds/Beep"));
    // Contains answers from the registered name alone, so nothing has been made yet.
    EXPECT_EQ(made, 0);
    const auto first = library.Find("Sounds/Beep");
    const auto second = library.Find("Sounds/Beep");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(library.Find("Sounds/Missing"), nullptr);
}

}  // namespace
}  // namespace gallop::engine
