#pragma once

namespace gallop::engine {
inline namespace scene {
class Camera;
}
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Canvas;
}
namespace gallop::game_ui {
class ArrowPointers;
class KickMarkers;
class PlayerHuds;
class PopupGameTurn;
}  // namespace gallop::game_ui
namespace gallop::rooms {
class ChatSpawner;
}

namespace gallop::content {

// The game screen's player cards, turn banner, pointers, kick markers and chat bubbles: the
// templates they are made of, and the layer that holds them on the game screen's canvas.
//
// Templates: "UI/Game/PlayerHud" (PlayerHud), "UI/Game/ArrowPointer" (an arrow with the
// animator states "Show", bouncing, and "Hide"), "UI/Game/KickMarker", "UI/Game/ChatBubble"
// (ChatBubble and SpeechBubble) and "UI/Popups/PopupChatWheel" (PopupChatWheel).
class GameHud {
  public:
    static constexpr const char* PLAYER_HUD = "UI/Game/PlayerHud";
    static constexpr const char* ARROW_POINTER = "UI/Game/ArrowPointer";
    static constexpr const char* KICK_MARKER = "UI/Game/KickMarker";
    static constexpr const char* CHAT_BUBBLE = "UI/Game/ChatBubble";
    static constexpr const char* CHAT_WHEEL = "UI/Popups/PopupChatWheel";

    // Canvas units of the card at the reference resolution (1080 x 1920).
    static constexpr float CARD_WIDTH = 320.0f;
    static constexpr float CARD_HEIGHT = 132.0f;

    static void BuildPlayerHud(engine::SceneObject& root);
    static void BuildArrowPointer(engine::SceneObject& root);
    static void BuildKickMarker(engine::SceneObject& root);
    static void BuildChatBubble(engine::SceneObject& root);
    static void BuildChatWheel(engine::SceneObject& root);

    struct Layer {
        game_ui::PlayerHuds* PlayerHuds = nullptr;
        game_ui::KickMarkers* KickMarkers = nullptr;
        game_ui::ArrowPointers* ArrowPointers = nullptr;
        rooms::ChatSpawner* ChatSpawner = nullptr;
        game_ui::PopupGameTurn* PopupGameTurn = nullptr;
    };
    // Fills `parent` (a rectangle covering the canvas, its origin at the canvas's centre)
    // with "PlayerHuds", "KickMarkers", "ArrowPointers", "ChatBubbles" and "PopupGameTurn",
    // in drawing order, wired to the world camera and the canvas. Paints the sprites first
    // when the app has none yet.
    static Layer BuildLayer(engine::SceneObject& parent, engine::Camera* worldCamera,
                            engine::ui::Canvas* canvas);
};

}  // namespace gallop::content
