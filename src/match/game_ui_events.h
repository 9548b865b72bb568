#pragma once

#include "match/chat_type_enum.h"

namespace gallop::match {

// What the in-game UI asks of the game loop. Reached through GameState::GameManagerInvoker;
// GameUIManager::IGameUIEvents names the same interface.
class IGameUIEvents {
  public:
    virtual ~IGameUIEvents() = default;
    // The UI is ready: the loop may start.
    virtual void OnUIReady() = 0;
    // An offline restart was confirmed: the loop stops and the saved game goes.
    virtual void OnUIPrepareRestart() = 0;
    // After the restart ad: the board and the match start over.
    virtual void OnUIRestart() = 0;
    // Answered with IGameEvents::OnQuitReady.
    virtual void OnUIPrepareQuit() = 0;
    virtual void OnUIQuit() = 0;
    virtual void OnUIChat(ChatTypeEnum chatTypeEnum, int itemIndex) = 0;
};

}  // namespace gallop::match
