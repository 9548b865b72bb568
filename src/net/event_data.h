#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace gallop::net {

// A raised event as it arrives: its byte code, content and the sender's actor number (0
// when the service raised it).
struct EventData {
    std::uint8_t Code = 0;
    nlohmann::json CustomData;
    int Sender = 0;
};

}  // namespace gallop::net
