/*
 * Exercises content that is registered by name and fetched later: scenes, templates, settings
 * assets read from JSON, manifests and shared state. Tests register builders or readers on an App,
 * then use the static Scenes, Resources and SceneObject calls while an AppScope for that App is
 * alive. A lookup or load that fails gives null or false and a log line, which LogCapture
 * collects, whereas a bad registration throws. Scene loads also depend on timing: a load asked for
 * outside a frame acts at once, and one asked for during a frame waits for its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/manifest.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/base/duplicate_registration.h"
#include "engine/log_capture.h"
#include "engine/scene/component.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scenes.h"
#include "engine/temp_dir.h"

namespace gallop::engine {
namespace {

// Records when the lifecycle calls happen. valueAtAwake stays -1 until Awake copies `value` into
// it, and `started` turns true in Start. Builders assign `value` after AddComponent returns, so
// both values agree only if Awake waits until the builder has finished.
class Marker : public Component {
  public:
    int value = 0;
    int valueAtAwake = -1;
    bool started = false;

  protected:
    void Awake() override { valueAtAwake = value; }
    void Start() override { started = true; }
};

class ScenesTest : public ::testing::Test {
  protected:
    // Registering only stores the builders; the objects are made when a test loads the scene.
    ScenesTest() {
        SceneManager& scenes = app.GetScenes();
        scenes.Register("MenuScene", [] {
            SceneObject& menu = SceneObject::Create("Menu");
            menu.AddComponent<Marker>().value = 1;
            SceneObject::Create("Panel", &menu);
        });
        scenes.Register("GameScene",
                        [] { SceneObject::Create("Board").AddComponent<Marker>().value = 2; });
    }

    // The order of these members matters: the scope and the capture both refer to the App, so they
    // are built after it and destroyed before it.
    App app;
    AppScope scope{app};
    LogCapture errors{app};
};

TEST_F(ScenesTest, LoadingReplacesTheActiveSceneButKeepsKeptObjects) {
    // No frame is running here, so the scene is active as soon as the call returns and its objects
    // can be found below.
    ASSERT_TRUE(Scenes::LoadScene("MenuScene"));
    SceneObject& service = SceneObject::Create("Service");
    SceneObject::KeepAcrossLoads(&service);
    // The Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain pointer would dangle.
    Ref<SceneObject> menu(SceneObject::Find("Menu"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->GetComponent<Marker>()->valueAtAwake, 1) << "Awake after the builder wired it";
    Scenes::LoadScene("GameScene");
    EXPECT_FALSE(menu);
    // The panel was a child of the menu and went with it.
    EXPECT_EQ(SceneObject::Find("Menu/Panel"), nullptr);
    EXPECT_NE(SceneObject::Find("Board"), nullptr);
    EXPECT_EQ(SceneObject::Find("Service"), &service);
    EXPECT_EQ(Scenes::ActiveSceneName(), "GameScene");
}

TEST_F(ScenesTest, LoadRequestedDuringAFrameActivatesAtItsEnd) {
    Scenes::LoadScene("MenuScene");
    class Loader : public Component {
      public:
        explicit Loader(bool& menuStillThere) : menuStillThere(menuStillThere) {}

      protected:
        void Update() override {
            Scenes::LoadScene("GameScene");
            // Still true after the request, because the swap waits for the end of the frame. A
            // scene replaced at once would destroy this component in the middle of its own Update.
            menuStillThere = SceneObject::Find("Menu") != nullptr;
        }

      private:
        bool& menuStillThere;  // the loader dies with the menu scene
    };
    bool menuStillThere = false;
    SceneObject::Find("Menu")->AddComponent<Loader>(menuStillThere);
    app.Step();
    EXPECT_TRUE(menuStillThere);
    EXPECT_EQ(Scenes::ActiveSceneName(), "GameScene");
    auto* board = SceneObject::Find("Board")->GetComponent<Marker>();
    // The board was built at the end of the step, after that frame's updates, so its Start has to
    // wait for the next step.
    EXPECT_FALSE(board->started);
    app.Step();
    EXPECT_TRUE(board->started);
}

TEST_F(ScenesTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Scenes::LoadScene("MenuScene");
    // Loading fills the first 90 percent in equal parts, so three frames give 0.3, 0.6 and 0.9.
    app.GetScenes().SetAsyncLoadFrames(3);
    auto operation = Scenes::LoadSceneAsync("GameScene");
    ASSERT_NE(operation, nullptr);
    // Without this the load would activate by itself once its frames had passed, and there would
    // be no hold to observe.
    operation->SetAllowSceneActivation(false);
    int completions = 0;
    // The callback runs after the scene is built, so it already finds the new scene's objects and
    // a finished operation.
    operation->OnCompleted([&](SceneLoadOperation& op) {
        ++completions;
        EXPECT_TRUE(op.IsDone());
        EXPECT_NE(SceneObject::Find("Board"), nullptr);
    });
    std::vector<float> progress;
    // Two steps more than the load needs, to show that the progress stays at 0.9 and the menu
    // stays active while activation is held back.
    for (int i = 0; i < 5; ++i) {
        app.Step();
        progress.push_back(operation->Progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(Scenes::ActiveSceneName(), "MenuScene");
    operation->SetAllowSceneActivation(true);
    // The loading frames are already spent, so one step is enough to activate the scene.
    app.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SceneObject::Find("Menu"), nullptr);
    int late = 0;
    // The operation is done, so no later step would call this; it has to run inside OnCompleted
    // itself.
    operation->OnCompleted([&](SceneLoadOperation&) { ++late; });
    EXPECT_EQ(late, 1) << "a callback attached after completion runs at once";
}

TEST_F(ScenesTest, AFailingBuilderIsLoggedAndTheLoadStillCompletes) {
    app.GetScenes().Register("Broken", [] {
        SceneObject::Create("Half");
        // Thrown after "Half" exists. A failed scene builder keeps what it made so far, and the
        // load still counts as done, so code waiting for the operation does not hang.
        throw std::runtime_error("missing board");
    });
    // With no SetAsyncLoadFrames call, a single step finishes the load.
    auto operation = Scenes::LoadSceneAsync("Broken");
    app.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(SceneObject::Find("Half"), nullptr);
    EXPECT_TRUE(errors.Contains("building scene 'Broken' failed: missing board"));
    app.Templates().Register("Bad", [](SceneObject&) { throw std::runtime_error("no mesh"); });
    // Unlike a scene, a failed template leaves nothing behind: the caller gets null and the
    // half-built root is gone.
    EXPECT_EQ(Resources::Instantiate("Bad"), nullptr);
    EXPECT_EQ(SceneObject::Find("Bad"), nullptr);
    EXPECT_TRUE(errors.Contains("template 'Bad' failed: no mesh"));
}

TEST_F(ScenesTest, RoutinesOfKeptObjectsRunOnAcrossLoadsAndLoadsQueue) {
    class Service : public Component {
      public:
        int ticks = 0;
        // Never returns by itself, so the tick count shows whether the routine survived both scene
        // loads.
        Routine Tick() {
            while (true) {
                Wait wait = Wait::RealSeconds(0.1f);
                co_await wait;
                ++ticks;
            }
        }
    };
    Scenes::LoadScene("MenuScene");
    SceneObject& common = SceneObject::Create("AppCommonBehavior");
    // Without this the first load would destroy the object together with its routine.
    SceneObject::KeepAcrossLoads(&common);
    auto& service = common.AddComponent<Service>();
    service.StartRoutine(service.Tick());
    // Both loads are requested before any step. The first activates in the next step, and the
    // second makes no progress until its turn comes.
    auto toGame = Scenes::LoadSceneAsync("GameScene");
    auto backToMenu = Scenes::LoadSceneAsync("MenuScene");
    app.Step();
    EXPECT_TRUE(toGame->IsDone());
    EXPECT_FALSE(backToMenu->IsDone()) << "one load activates per frame";
    EXPECT_FLOAT_EQ(backToMenu->Progress(), 0.0f);
    app.Step();
    EXPECT_TRUE(backToMenu->IsDone());
    EXPECT_EQ(Scenes::ActiveSceneName(), "MenuScene");
    // With the two steps above this makes 60. Ten ticks in 60 steps is one tick every six steps,
    // which fits a wait of 0.1 s at 60 steps a second.
    for (int i = 0; i < 58; ++i) {
        app.Step();
    }
    EXPECT_EQ(service.ticks, 10);
    EXPECT_EQ(SceneObject::Find("AppCommonBehavior"), &common);
}

// A refused async load gives no operation at all, so callers must check for null before using the
// result.
TEST_F(ScenesTest, UnknownSceneIsRefusedAndLogged) {
    EXPECT_FALSE(Scenes::LoadScene("Nowhere"));
    EXPECT_EQ(Scenes::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(errors.Contains("no scene named 'Nowhere'"));
}

TEST(TemplatesTest, InstantiateBuildsUnderTheParentAndMissingPathYieldsNothing) {
    App app;
    AppScope scope(app);
    LogCapture errors(app);
    // The builder receives a root that Instantiate has already made, and only fills it.
    app.Templates().Register("Popups/PopupConfirm", [](SceneObject& root) {
        root.AddComponent<Marker>().value = 5;
        SceneObject::Create("Button", &root);
    });
    SceneObject& canvas = SceneObject::Create("Canvas");
    SceneObject* popup = Resources::Instantiate("Popups/PopupConfirm", &canvas);
    ASSERT_NE(popup, nullptr);
    // The new object is named after the last part of the template's path, so "Popups/PopupConfirm"
    // becomes "PopupConfirm" under the canvas.
    EXPECT_EQ(popup->Path(), "Canvas/PopupConfirm");
    // The builder set the value after adding the component, so Awake ran once the builder was
    // done.
    EXPECT_EQ(popup->GetComponent<Marker>()->valueAtAwake, 5);
    EXPECT_NE(SceneObject::Find("Canvas/PopupConfirm/Button"), nullptr);
    EXPECT_EQ(Resources::Instantiate("Popups/Missing"), nullptr);
    EXPECT_TRUE(errors.Contains("no template at 'Popups/Missing'"));
    // An empty builder is refused when it is registered, not at the first Instantiate, and its
    // name stays free.
    EXPECT_THROW(app.Templates().Register("Popups/Empty", nullptr), std::invalid_argument);
    EXPECT_FALSE(app.Templates().Has("Popups/Empty"));
}

TEST(RegistrationTest, ANameRegisteredTwiceThrowsNamingItAndBothRegistrantsAndKeepsTheFirst) {
    // Each case hides one registry behind the same two functions, so the loop can hold all of them
    // to one rule.
    struct Case {
        const char* kind;
        // Registers the name for the registrant, building or reading `value`.
        std::function<void(App&, const std::string& registrant, int value)> add;
        // The value the registered name gives now.
        std::function<int(App&)> read;
    };
    const Case cases[] = {
        {"template",
         [](App& app, const std::string& registrant, int value) {
             app.Templates().Register(
                 "Board/TurnMarker",
                 [value](SceneObject& root) { root.AddComponent<Marker>().value = value; },
                 registrant);
         },
         [](App&) {
             return Resources::Instantiate("Board/TurnMarker")->GetComponent<Marker>()->value;
         }},
        {"settings asset",
         [](App& app, const std::string& registrant, int value) {
             app.Assets().Register<int>(
                 "Board/TurnMarker", [value](const AssetReader&) { return value; }, registrant);
         },
         [](App&) { return *Resources::Load<int>("Board/TurnMarker"); }},
        {"scene",
         [](App& app, const std::string& registrant, int value) {
             app.GetScenes().Register(
                 "Board/TurnMarker",
                 [value] { SceneObject::Create("Root").AddComponent<Marker>().value = value; },
                 registrant);
         },
         [](App&) {
             Scenes::LoadScene("Board/TurnMarker");
             return SceneObject::Find("Root")->GetComponent<Marker>()->value;
         }},
    };
    TempDir dir;
    // Only the settings asset needs this file. Its reader ignores the content, but a load fails
    // when there is no file to read.
    dir.Write("Board/TurnMarker.json", "{}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new App for each case, so the name is free in its registry when "content" claims it.
        App app;
        AppScope scope(app);
        app.Assets().SetRoot(dir.Path());
        c.add(app, "content", 1);
        try {
            c.add(app, "board", 2);
            ADD_FAILURE() << "the second registration was taken";
        } catch (const DuplicateRegistration& e) {
            EXPECT_EQ(e.Kind(), c.kind);
            EXPECT_EQ(e.Name(), "Board/TurnMarker");
            EXPECT_EQ(e.First(), "content");
            EXPECT_EQ(e.Second(), "board");
            EXPECT_EQ(std::string(e.what()),
                      std::string(c.kind) +
                          " 'Board/TurnMarker' is registered twice: first by 'content', then by "
                          "'board'");
        }
        // EXPECT_THROW also accepts types derived from the one it names, so this holds for any
        // kind of logic_error.
        EXPECT_THROW(c.add(app, "", 3), std::logic_error) << "an unnamed caller is refused too";
        // Reads 1 only if neither the second attempt, with 2, nor the unnamed one, with 3,
        // replaced the first.
        EXPECT_EQ(c.read(app), 1) << "the first registration stays";
    }
}

TEST(ManifestTest, RegistersEveryEntryUnderItsNameAndRefusesAClaimedName) {
    TempDir dir;
    dir.Write("BoardSettings.json", "{}");
    App app;
    AppScope scope(app);
    app.Assets().SetRoot(dir.Path());
    // The manifest's name is what the registries record as the registrant, so it appears in the
    // errors checked below.
    Manifest board("board");
    // These calls only list entries. Nothing reaches the App until Register.
    board.Template("Board/Piece", [](SceneObject& root) { SceneObject::Create("model", &root); })
        .Settings<int>("BoardSettings", [](const AssetReader&) { return 7; })
        .Scene("Board", [] { SceneObject::Create("Table"); })
        .Clip("Sounds/Knock", [] {
            return std::make_shared<const AudioClip>("Knock", std::vector<float>(64, 0.0f), 44100);
        });
    board.Register(app);
    ASSERT_NE(Resources::Instantiate("Board/Piece"), nullptr);
    EXPECT_NE(SceneObject::Find("Piece/model"), nullptr);
    EXPECT_EQ(*Resources::Load<int>("BoardSettings"), 7);
    EXPECT_TRUE(Scenes::LoadScene("Board"));
    EXPECT_NE(Resources::Shared<AudioClipLibrary>(AudioClipLibrary::NAME).Find("Sounds/Knock"),
              nullptr);

    // Registering one manifest twice, or two manifests that claim one name, is refused; the
    // error names the manifests.
    EXPECT_THROW(board.Register(app), DuplicateRegistration);
    // Each case claims one name that `board` already holds. `first` is the holder the error should
    // report.
    struct Case {
        const char* kind;
        std::function<void(Manifest&)> claim;
        std::string first;
    };
    const Case cases[] = {
        {"template", [](Manifest& m) { m.Template("Board/Piece", [](SceneObject&) {}); }, "board"},
        {"settings asset",
         [](Manifest& m) {
             m.Settings<int>("BoardSettings", [](const AssetReader&) { return 1; });
         },
         "board"},
        {"scene", [](Manifest& m) { m.Scene("Board", [] {}); }, "board"},
        // The clip library does not know who added a clip.
        {"sound clip", [](Manifest& m) { m.Clip("Sounds/Knock", [] { return nullptr; }); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A fresh manifest with a single entry, so the error can only be about that entry.
        Manifest content("content");
        c.claim(content);
        try {
            // Register throws, but the manifest keeps its own list, which is why claiming the name
            // again below fails before any App is involved.
            content.Register(app);
            ADD_FAILURE() << "a claimed name was taken";
        } catch (const DuplicateRegistration& e) {
            EXPECT_EQ(e.Kind(), c.kind);
            EXPECT_EQ(e.First(), c.first);
            EXPECT_EQ(e.Second(), "content");
        }
        // Listing a name twice in one manifest is refused as it is listed.
        EXPECT_THROW(c.claim(content), DuplicateRegistration);
    }
}

// One field for each kind of value the reader supports in these tests.
struct Settings {
    std::string name;
    int fps = 0;
    float volume = 1.0f;
    bool enabled = false;
    std::vector<int> levels;
    std::string nestedLabel;
};

// A Get without a default makes the field required: without "fps" the whole load fails with "fps:
// missing". A Get with a default lets the field be absent.
Settings ReadSettings(const AssetReader& r) {
    Settings s;
    s.name = r.Get<std::string>("name");
    s.fps = r.Get<int>("fps");
    // The default differs from the struct's own 1.0f, so a volume of 0.5 proves that the reader's
    // default was used.
    s.volume = r.Get<float>("volume", 0.5f);
    s.enabled = r.Get<bool>("enabled", false);
    s.levels = r.Get<std::vector<int>>("levels", {});
    // The object may be absent, but once it is there its label is required. Errors inside it carry
    // the dotted path, as in "nested.label".
    if (r.Has("nested")) {
        s.nestedLabel = r.Child("nested").Get<std::string>("label");
    }
    return s;
}

// Registers a set of names before any of their files exist, which works because files are read at
// the first load. Each test then writes the files it needs.
class AssetsTest : public ::testing::Test {
  protected:
    AssetsTest() {
        app.Assets().SetRoot(dir.Path());
        for (const char* name :
             {"AppCommonData", "WrongType", "Missing", "NotJson", "Nested", "Fraction", "Nope"}) {
            app.Assets().Register<Settings>(name, &ReadSettings, "test");
        }
    }

    // Declared before the App, so the directory outlives the store that reads from it.
    TempDir dir;
    App app;
    AppScope scope{app};
    LogCapture errors{app};
};

TEST_F(AssetsTest, LoadsOnceAndSharesTheStruct) {
    dir.Write("AppCommonData.json",
              R"({"name":"Gallop","fps":60,"levels":[1,2],"nested":{"label":"x"}})");
    auto first = Resources::Load<Settings>("AppCommonData");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Gallop");
    EXPECT_EQ(first->fps, 60);
    EXPECT_FLOAT_EQ(first->volume, 0.5f);
    EXPECT_EQ(first->levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(first->nestedLabel, "x");
    // A second read would now give "Changed" and another pointer.
    dir.Write("AppCommonData.json", R"({"name":"Changed","fps":1})");
    EXPECT_EQ(Resources::Load<Settings>("AppCommonData"), first) << "read once, then shared";
}

TEST_F(AssetsTest, BrokenAssetsYieldNoneWithAnErrorNamingFileAndField) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // Each text breaks one rule, and `expected` is the part of the message that names the field
    // and the problem. In "Fraction", 1.5 is a valid JSON number but does not fit an int field.
    const Case cases[] = {
        {"WrongType", R"({"name":"a","fps":"sixty"})", "fps: expected a number, found string"},
        {"Missing", R"({"name":"a"})", "fps: missing"},
        {"NotJson", R"({"name":)", "not valid JSON"},
        {"Nested", R"({"name":"a","fps":1,"nested":{"label":3}})",
         "nested.label: expected a string, found number"},
        {"Fraction", R"({"name":"a","fps":1.5})", "fps: expected an integer"},
    };
    for (const Case& c : cases) {
        dir.Write(std::string(c.name) + ".json", c.text);
        // The capture gathers lines across cases, and the checks below need exactly one from this
        // case.
        errors.lines.clear();
        EXPECT_EQ(Resources::Load<Settings>(c.name), nullptr) << c.name;
        ASSERT_EQ(errors.lines.size(), 1u) << c.name;
        EXPECT_NE(errors.lines[0].find(std::string(c.name) + ".json"), std::string::npos)
            << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.expected), std::string::npos) << errors.lines[0];
        // Asking again still gives null but adds no second line, so code that asks every frame
        // would not flood the log.
        EXPECT_EQ(Resources::Load<Settings>(c.name), nullptr);
        EXPECT_EQ(errors.lines.size(), 1u) << "reported once";
    }
}

TEST_F(AssetsTest, MissingFileUnregisteredNameAndOtherTypeAreRefused) {
    // "Nope" is registered by the fixture but has no file, while "Unlisted" was never registered,
    // so the two fail with different messages.
    EXPECT_EQ(Resources::Load<Settings>("Nope"), nullptr);
    EXPECT_TRUE(errors.Contains("asset 'Nope' not found"));
    EXPECT_EQ(Resources::Load<Settings>("Unlisted"), nullptr);
    EXPECT_TRUE(errors.Contains("no asset registered as 'Unlisted'"));
    dir.Write("AppCommonData.json", R"({"name":"Gallop","fps":60})");
    // The file is valid, but the name is bound to Settings, so asking for an int is refused. The
    // last load shows that this refusal does not spoil the asset for the right type.
    EXPECT_EQ(Resources::Load<int>("AppCommonData"), nullptr);
    EXPECT_TRUE(errors.Contains("asset 'AppCommonData' is registered as another type"));
    EXPECT_NE(Resources::Load<Settings>("AppCommonData"), nullptr);
}

TEST_F(AssetsTest, PreloadReadsAsTheRegisteredTypeAndLaterLoadsShareIt) {
    dir.Write("AppCommonData.json", R"({"name":"Gallop","fps":60})");
    // Preload gets only the name, so the type must come from the registration.
    EXPECT_TRUE(app.Assets().Preload("AppCommonData"));
    dir.Write("AppCommonData.json", R"({"name":"Changed","fps":1})");
    // The old name shows that this load used the preloaded struct and not the rewritten file.
    EXPECT_EQ(Resources::Load<Settings>("AppCommonData")->name, "Gallop");
    EXPECT_FALSE(app.Assets().Preload("Nope"));
    EXPECT_TRUE(errors.Contains("asset 'Nope' not found"));
    EXPECT_FALSE(app.Assets().Preload("Unlisted"));
    EXPECT_TRUE(errors.Contains("no asset registered as 'Unlisted'"));
}

TEST_F(AssetsTest, NamesThatLeaveTheRootAndEmptyReadersAreRefusedAtRegistration) {
    // The second name starts inside the root, but goes one level down and two up, so it ends above
    // it. An absolute path and an empty name are refused as well.
    for (const char* name : {"../secret", "Sub/../../secret", "/etc/passwd", ""}) {
        EXPECT_THROW(app.Assets().Register<Settings>(name, &ReadSettings), std::invalid_argument)
            << name;
        EXPECT_FALSE(app.Assets().Has(name)) << name;
    }
    EXPECT_THROW(app.Assets().Register<Settings>("Empty", nullptr), std::invalid_argument);
    // Subdirectories are fine as long as the path stays under the root.
    app.Assets().Register<Settings>("Sub/Nested", &ReadSettings);
    EXPECT_TRUE(app.Assets().Has("Sub/Nested"));
}

TEST(SharedStateTest, SharedStateOutlivesScenesAndIsOnePerName) {
    struct Session {
        int mode = 0;
    };
    App app;
    AppScope scope(app);
    // An empty scene is enough, since loading it still replaces the active scene.
    app.GetScenes().Register("A", [] {});
    // The first use of a name creates the object, and later calls return that same one.
    Resources::Shared<Session>("AppData").mode = 3;
    Scenes::LoadScene("A");
    EXPECT_EQ(Resources::Shared<Session>("AppData").mode, 3);
    EXPECT_EQ(&Resources::Shared<Session>("AppData"), &Resources::Shared<Session>("AppData"));
    // The name is bound to the type of its first use, so asking for another type throws instead of
    // treating the stored object as something else.
    EXPECT_THROW(Resources::Shared<int>("AppData"), std::logic_error);
}

}  // namespace
}  // namespace gallop::engine
