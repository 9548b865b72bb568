#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.h"

namespace gallop::engine::inline assets {

// Reads the fields of a JSON data asset into a C++ struct, naming the field in every error:
//   Settings s; s.volume = reader.Get<float>("volume"); s.name = reader.Get("name", "x"s);
class AssetReader {
  public:
    AssetReader(const nlohmann::json& node, std::string path) : node(node), path(std::move(path)) {}

    bool Has(std::string_view field) const { return node.is_object() && node.contains(field); }

    // A required field; throws AssetError when absent or of the wrong type.
    template <class T>
    T Get(std::string_view field) const {
        if (!node.is_object()) {
            throw AssetError(Where() + ": expected an object, found " + node.type_name());
        }
        const auto found = node.find(field);
        if (found == node.end()) {
            throw AssetError(FieldPath(field) + ": missing");
        }
        return Convert<T>(*found, FieldPath(field));
    }

    // An optional field: absent (or null) gives the fallback; a wrong type still throws.
    template <class T>
    T Get(std::string_view field, T fallback) const {
        if (!Has(field) || node.at(std::string(field)).is_null()) {
            return fallback;
        }
        return Get<T>(field);
    }

    // A nested object.
    AssetReader Child(std::string_view field) const;
    // The objects of an array field.
    std::vector<AssetReader> Items(std::string_view field) const;

    const nlohmann::json& Json() const { return node; }
    const std::string& Path() const { return path; }
    // "path.field", or just the field at the root: how errors about a field name it.
    std::string FieldPath(std::string_view field) const;

  private:
    template <class T>
    static T Convert(const nlohmann::json& value, const std::string& where) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) {
                throw AssetError(where + ": expected a boolean, found " + value.type_name());
            }
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!value.is_number()) {
                throw AssetError(where + ": expected a number, found " + value.type_name());
            }
            if constexpr (std::is_integral_v<T>) {
                if (!value.is_number_integer()) {
                    throw AssetError(where + ": expected an integer, found " + value.dump());
                }
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) {
                throw AssetError(where + ": expected a string, found " + value.type_name());
            }
        }
        try {
            return value.get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw AssetError(where + ": " + e.what());
        }
    }

    std::string Where() const { return path.empty() ? std::string("(root)") : path; }

    const nlohmann::json& node;
    std::string path;
};

}  // namespace gallop::engine::assets
