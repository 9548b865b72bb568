/*
 * Walks the system's interface list, writes the usable IPv4 addresses as text and joins them with
 * a port for sharing. A failed query gives an empty list, not an error, and ShareAddresses then
 * falls back to loopback.
 */
#include "rooms/lan_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <memory>

namespace gallop::rooms {

std::vector<std::string> LanAddresses::IPv4() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return addresses;
    }
    // The list has to be given back with freeifaddrs. The owner does so on every way out, a
    // throwing push_back included, and is made only once the query has succeeded.
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(list, &freeifaddrs);
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
            (entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        sockaddr_in address{};
        // The bytes are copied into a real sockaddr_in, which avoids reading the entry through a
        // pointer of another type.
        std::copy_n(reinterpret_cast<const unsigned char*>(entry->ifa_addr), sizeof address,
                    reinterpret_cast<unsigned char*>(&address));
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) == nullptr) {
            continue;
        }
        const std::string written = text;
        if (std::find(addresses.begin(), addresses.end(), written) == addresses.end()) {
            addresses.push_back(written);
        }
    }
    return addresses;
}

std::vector<std::string> LanAddresses::ShareAddresses(std::uint16_t port) {
    std::vector<std::string> hosts = IPv4();
    if (hosts.empty()) {
        hosts.push_back("127.0.0.1");
    }
    std::vector<std::string> shared;
    for (const std::string& host : hosts) {
        shared.push_back(host + ":" + std::to_string(port));
    }
    return shared;
}

}  // namespace gallop::rooms
