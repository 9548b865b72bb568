/*
 * Builds readers for nested JSON values, each carrying the path that its errors will name. Child
 * and Items check a field's presence and type first, then extend the path. The readers refer to
 * the parsed document without copying it, so it must outlive them.
 */
#include "engine/assets/asset_reader.h"

namespace gallop::engine::inline assets {

std::string AssetReader::FieldPath(std::string_view field) const {
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

AssetReader AssetReader::Child(std::string_view field) const {
    const nlohmann::json& child = node.is_object() && node.contains(field)
                                      ? node.at(std::string(field))
                                      : throw AssetError(FieldPath(field) + ": missing");
    if (!child.is_object()) {
        throw AssetError(FieldPath(field) + ": expected an object, found " + child.type_name());
    }
    return AssetReader(child, FieldPath(field));
}

std::vector<AssetReader> AssetReader::Items(std::string_view field) const {
    if (!Has(field)) {
        throw AssetError(FieldPath(field) + ": missing");
    }
    const nlohmann::json& array = node.at(std::string(field));
    if (!array.is_array()) {
        throw AssetError(FieldPath(field) + ": expected an array, found " + array.type_name());
    }
    std::vector<AssetReader> items;
    items.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        // The index becomes part of the path: the third element of "rows" is "rows[2]", and its
        // field "name" is reported as "rows[2].name".
        items.emplace_back(array[i], FieldPath(field) + "[" + std::to_string(i) + "]");
    }
    return items;
}

}  // namespace gallop::engine::assets
