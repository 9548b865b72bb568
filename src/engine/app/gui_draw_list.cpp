/*
 * Records overlay requests as self-contained commands and hands out a sorted copy for drawing.
 * Each command takes the depth set at the time of its call, so a later SetDepth affects only the
 * commands after it.
 */
#include "engine/app/gui_draw_list.h"

#include <algorithm>

namespace gallop::engine::inline app {

void GuiDrawList::DrawRect(const Rect& rect, const Color& color) {
    GuiCommand command;
    command.kind = GuiCommand::Kind::RECT;
    command.rect = rect;
    command.color = color;
    command.depth = depth;
    commands.push_back(std::move(command));
}

void GuiDrawList::DrawTexture(const Rect& rect, std::string texture, const Color& tint) {
    GuiCommand command;
    command.kind = GuiCommand::Kind::TEXTURE;
    command.rect = rect;
    command.color = tint;
    command.texture = std::move(texture);
    command.depth = depth;
    commands.push_back(std::move(command));
}

void GuiDrawList::Label(const Rect& rect, std::string text, const Color& color) {
    GuiCommand command;
    command.kind = GuiCommand::Kind::LABEL;
    command.rect = rect;
    command.color = color;
    command.text = std::move(text);
    command.depth = depth;
    commands.push_back(std::move(command));
}

std::vector<GuiCommand> GuiDrawList::SortedForDrawing() const {
    std::vector<GuiCommand> sorted = commands;
    // Stability keeps call order among equal depths: A at 0, B at 5 and C at 0 come out as B, A,
    // C, leaving C on top. The stored list stays in call order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GuiCommand& a, const GuiCommand& b) { return a.depth > b.depth; });
    return sorted;
}

}  // namespace gallop::engine::app
