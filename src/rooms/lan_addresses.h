#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gallop::rooms {

// The addresses of this computer that a friend on the same network can connect to.
class LanAddresses {
  public:
    // The IPv4 addresses of the interfaces that are up, loopback left out, in the system's
    // order without repeats.
    static std::vector<std::string> IPv4();
    // "HOST:PORT" for each of them, or the loopback address alone when there is none (this
    // computer is then reachable only from itself).
    static std::vector<std::string> ShareAddresses(std::uint16_t port);
};

}  // namespace gallop::rooms
