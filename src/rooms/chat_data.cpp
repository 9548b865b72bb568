#include "rooms/chat_data.h"

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/render/texture_library.h"

namespace gallop::rooms {
namespace {

std::string Where(const engine::AssetReader& reader, const std::string& field) {
    return (reader.Path().empty() ? std::string() : reader.Path() + ".") + field;
}

std::vector<std::string> NonEmpty(const engine::AssetReader& reader, const std::string& field) {
    auto names = reader.Get<std::vector<std::string>>(field);
    if (names.empty()) {
        throw engine::AssetError(Where(reader, field) + ": empty");
    }
    return names;
}

}  // namespace

ChatData ChatData::Read(const engine::AssetReader& reader) {
    return Read(reader, engine::App::Require().SharedState().Get<engine::TextureLibrary>(
                            engine::TextureLibrary::NAME));
}

ChatData ChatData::Read(const engine::AssetReader& reader, const engine::TextureLibrary& library) {
    ChatData data;
    data.SpamRestricted = reader.Get<bool>("SpamRestricted", true);
    data.chatTextTerms = NonEmpty(reader, "chatTextTerms");
    data.lobbyChatTerms = NonEmpty(reader, "lobbyChatTerms");
    const auto emojis = NonEmpty(reader, "chatEmojiSprites");
    for (std::size_t i = 0; i < emojis.size(); ++i) {
        auto sprite = library.Sprite(emojis[i]);
        if (!sprite) {
            throw engine::AssetError(Where(reader, "chatEmojiSprites") + "[" + std::to_string(i) +
                                     "]: no sprite named '" + emojis[i] + "'");
        }
        data.chatEmojiSprites.push_back(std::move(sprite));
    }
    return data;
}

}  // namespace gallop::rooms
