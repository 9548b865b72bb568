#pragma once

#include <stdexcept>
#include <string>

namespace gallop::engine::inline assets {

// A data asset that cannot be read; the message names the field ("rows[2].name: ...").
class AssetError : public std::runtime_error {
  public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace gallop::engine::assets
