/*
 * Fills the chat lists from a settings asset and throws when one of them is empty, so a ChatData
 * that is returned has at least one item in each. The short Read takes the texture library from
 * the current app and hands over to the other, which does the reading.
 */
#include "rooms/chat_data.h"

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/render/texture_library.h"

namespace gallop::rooms {
namespace {

std::vector<std::string> NonEmpty(const engine::AssetReader& reader, const std::string& field) {
    auto names = reader.Get<std::vector<std::string>>(field);
    if (names.empty()) {
        throw engine::AssetError(reader.FieldPath(field) + ": empty");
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
    // The fallback is true, as in the struct, so an asset without this field keeps the spam guard
    // on.
    data.SpamRestricted = reader.Get<bool>("SpamRestricted", true);
    data.chatTextTerms = NonEmpty(reader, "chatTextTerms");
    data.lobbyChatTerms = NonEmpty(reader, "lobbyChatTerms");
    data.chatEmojiSprites = library.ReadSprites(reader, "chatEmojiSprites");
    if (data.chatEmojiSprites.empty()) {
        throw engine::AssetError(reader.FieldPath("chatEmojiSprites") + ": empty");
    }
    return data;
}

}  // namespace gallop::rooms
