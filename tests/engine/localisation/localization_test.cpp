/*
 * Checks the CSV parser, then the localizer built on it: how an app picks its language, fills in
 * parameters and falls back when a text, term or table is missing. The fixture writes a small
 * terms table to a temporary directory and apps are created with that as their assets root. The
 * static Localization calls take no app and work on the one made current by AppScope, so a scope
 * must be in place before they are used.
 */
#include "engine/localisation/localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/assets/csv_reader.h"
#include "engine/log_capture.h"
#include "engine/temp_dir.h"

namespace gallop::engine {
namespace {

TEST(CsvReaderTest, QuotedFieldsLineEndsAndByteOrderMark) {
    // The byte order mark must be dropped, or the first header cell would not equal "term". The
    // blank line gives no row, which leaves five, while "d," keeps its empty second field. Inside
    // quotes a comma or line break is plain text, and a doubled quote stands for one.
    const auto rows = CsvReader::Parse(
        "\xEF\xBB\xBFterm,en\r\n"
        "a,\"one, two\"\n"
        "b,\"say \"\"hi\"\"\"\n"
        "c,\"line\nbreak\"\n"
        "\n"
        "d,\n");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (CsvReader::Row{"term", "en"}));
    EXPECT_EQ(rows[1][1], "one, two");
    EXPECT_EQ(rows[2][1], "say \"hi\"");
    EXPECT_EQ(rows[3][1], "line\nbreak");
    EXPECT_EQ(rows[4], (CsvReader::Row{"d", ""}));
    // A quote still open at the end of the input throws instead of returning a partial table.
    EXPECT_THROW(CsvReader::Parse("a,\"open\nb,c"), std::runtime_error);
}

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ROUND ends in a comma, so its pt-BR text is empty; the fallback tests depend on that.
        dir.Write("localization/terms.csv",
                  "term,en,fr,pt-BR\n"
                  "WIN_TITLE,{[NAME]} wins!,{[NAME]} gagne !,{[NAME]} venceu!\n"
                  "ROUND,Round {[N]} of {[TOTAL]},Manche {[N]} sur {[TOTAL]},\n");
        ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    }
    void TearDown() override { ::unsetenv("LC_ALL"); }

    // An empty language leaves the choice to the locale, which SetUp makes French.
    std::unique_ptr<App> MakeApp(std::string language = {}) {
        AppConfig config;
        config.assetsRoot = dir.Path();
        config.language = std::move(language);
        return std::make_unique<App>(std::move(config));
    }

    TempDir dir;
};

TEST_F(LocalizationTest, LanguageFromSettingLocaleOrFirstColumn) {
    struct Case {
        const char* setting;
        const char* locale;
        const char* expected;
    };
    const Case cases[] = {
        {"", "fr_FR.UTF-8", "fr"},     // the locale's language
        {"", "pt_BR.UTF-8", "pt-BR"},  // region first
        {"", "de_DE", "en"},           // unknown: first language
        {"", "C", "en"},
        {"pt-br", "fr_FR", "pt-BR"},  // a setting wins, any case
    };
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.locale, 1);
        // The locale is set before the app is built because the language choice depends on it. The
        // result is spelled as in the table header, so "pt-br" is reported as "pt-BR".
        auto app = MakeApp(c.setting);
        AppScope scope(*app);
        EXPECT_EQ(Localization::CurrentLanguage(), c.expected) << c.setting << " " << c.locale;
    }
}

TEST_F(LocalizationTest, ParametersAreReplacedAndEmptyTextsFallBackToTheFirstLanguage) {
    auto app = MakeApp();
    AppScope scope(*app);
    EXPECT_EQ(Localization::Get("WIN_TITLE", {{"NAME", "Zoé"}}), "Zoé gagne !");
    ASSERT_TRUE(Localization::SetLanguage("pt-BR"));
    // ROUND is empty in pt-BR, so the English text is used, and its parameters are still filled
    // in.
    EXPECT_EQ(Localization::Get("ROUND", {{"N", "2"}, {"TOTAL", "9"}}), "Round 2 of 9");
    // Replacement is a single pass. Both {[A]} markers become the text "{[B]}", which is not
    // scanned again, and the original {[B]} stays as written because no value is given for it.
    EXPECT_EQ(Localizer::ApplyParameters("{[A]}{[A]} {[B]}", {{"A", "{[B]}"}}), "{[B]}{[B]} {[B]}");
}

// Content painted for every language reads each column without touching the current one.
TEST_F(LocalizationTest, TextsOfAnotherLanguageLeaveTheCurrentOneAlone) {
    auto app = MakeApp();
    AppScope scope(*app);
    Localizer& localizer = app->GetLocalizer();
    // Language names match in any case here too. An empty text and an unknown language such as
    // "xx" both give the first column's text, with markers left in place.
    EXPECT_EQ(localizer.GetInLanguage("WIN_TITLE", "EN"), "{[NAME]} wins!");
    EXPECT_EQ(localizer.GetInLanguage("ROUND", "pt-BR"), "Round {[N]} of {[TOTAL]}");
    EXPECT_EQ(localizer.GetInLanguage("ROUND", "xx"), "Round {[N]} of {[TOTAL]}");
    EXPECT_EQ(Localization::CurrentLanguage(), "fr");
    EXPECT_EQ(Localization::Get("WIN_TITLE"), "{[NAME]} gagne !");
}

TEST_F(LocalizationTest, MissingTermReturnsItselfAndIsLoggedOnce) {
    auto app = MakeApp();
    AppScope scope(*app);
    LogCapture warnings(*app);
    EXPECT_EQ(Localization::Get("NO_SUCH_TERM"), "NO_SUCH_TERM");
    // The second lookup returns the term again but must not add a warning, so a label read each
    // frame can't flood the log.
    EXPECT_EQ(Localization::Get("NO_SUCH_TERM"), "NO_SUCH_TERM");
    EXPECT_EQ(warnings.lines.size(), 1u);
    // An unknown language is refused with false, and the current one stays.
    EXPECT_FALSE(Localization::SetLanguage("xx"));
    EXPECT_EQ(Localization::CurrentLanguage(), "fr");
}

TEST_F(LocalizationTest, MissingOrMalformedTableIsLoggedAndTermsComeBackAsThemselves) {
    dir.Write("localization/terms.csv", "term,en\nA,\"unterminated\n");
    auto app = MakeApp();
    AppScope scope(*app);
    // Attached before the first lookup, so an error logged while the terms are fetched is caught.
    LogCapture errors(*app, LogLevel::ERROR);
    EXPECT_EQ(Localization::Get("A"), "A");
    EXPECT_TRUE(errors.Contains("unterminated quoted field from line 2"));
    AppConfig config;
    config.assetsRoot = dir.Path() / "nowhere";
    App other(std::move(config));
    // This inner scope makes the second app current, so the same static Get now reads from it.
    AppScope otherScope(other);
    LogCapture otherErrors(other, LogLevel::ERROR);
    EXPECT_EQ(Localization::Get("A"), "A");
    EXPECT_TRUE(otherErrors.Contains("no terms table"));
}

}  // namespace
}  // namespace gallop::engine
