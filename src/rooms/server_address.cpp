/*
 * Turns typed text into a host and a port, and back. Parse splits the text, then gives the host to
 * IsValidHost and the port to ParsePort; each refusal leaves through Refuse as
 * std::invalid_argument. IsValidHost picks its rules from the characters alone: a colon means
 * IPv6, nothing but digits and dots means IPv4, the rest is a host name. No name is looked up, as
 * inet_pton only reads the text.
 */
#include "rooms/server_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <stdexcept>

namespace gallop::rooms {
namespace {

[[noreturn]] void Refuse(std::string_view text, const std::string& why) {
    throw std::invalid_argument("'" + std::string(text) + "' is not a server address: " + why +
                                " (expected HOST:PORT, e.g. 192.168.1.20:7350)");
}

bool Alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A coarse first filter, so Parse can report a wrong character apart from a badly formed host. The
// dot passes for IPv6 because such an address may end in IPv4 form, as in ::ffff:10.0.0.1.
bool HostCharacter(char c, bool v6) {
    const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9');
    return v6 ? hex || c == ':' || c == '.' : Alnum(c) || c == '.' || c == '-';
}

bool ValidLabel(std::string_view label) {
    return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(), [](char c) { return Alnum(c) || c == '-'; });
}

}  // namespace

ServerAddress ServerAddress::Parse(std::string_view text) {
    std::string_view host;
    std::string_view port;
    bool v6 = false;
    if (text.find("://") != std::string_view::npos) {
        Refuse(text, "write it without a scheme such as ws://");
    }
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) {
            Refuse(text, "the '[' of an IPv6 host is not closed");
        }
        host = text.substr(1, close - 1);
        // In "[::1]:7350" close is 4, so the host is the 3 characters from 1 and the port starts
        // at 6. With nothing after the colon, substr gives an empty port, refused below.
        if (close + 1 >= text.size() || text[close + 1] != ':') {
            Refuse(text, "no port after the host");
        }
        port = text.substr(close + 2);
        v6 = true;
    } else {
        const std::size_t colon = text.rfind(':');
        if (colon == std::string_view::npos) {
            Refuse(text, "no port");
        }
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (host.find(':') != std::string_view::npos) {
            Refuse(text, "an IPv6 host goes in brackets, e.g. [::1]:7350");
        }
    }
    if (host.empty()) {
        Refuse(text, "no host");
    }
    if (!std::all_of(host.begin(), host.end(), [v6](char c) { return HostCharacter(c, v6); })) {
        Refuse(text, "the host has a character no host name has");
    }
    if (!IsValidHost(host)) {
        Refuse(text, v6 ? "the host is not an IPv6 address"
                        : "the host is neither a host name nor an IPv4 address");
    }
    // ParsePort makes these checks too, but answers nullopt for both "abc" and "70000"; testing
    // here first gives each its own message.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        Refuse(text, "the port is not a number");
    }
    const std::optional<std::uint16_t> number = ParsePort(port);
    if (!number) {
        Refuse(text, "the port is not between 1 and 65535");
    }
    return ServerAddress{std::string(host), *number};
}

bool ServerAddress::IsValidHost(std::string_view host) {
    const std::string text(host);
    if (text.find(':') != std::string::npos) {
        in6_addr v6{};
        return inet_pton(AF_INET6, text.c_str(), &v6) == 1;
    }
    // All digits and dots: meant as an IPv4 address, so it must be one (not 999.1.1.1).
    if (!text.empty() && std::all_of(text.begin(), text.end(),
                                     [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
        in_addr v4{};
        return inet_pton(AF_INET, text.c_str(), &v4) == 1;
    }
    if (text.empty() || text.size() > 253) {
        return false;
    }
    std::string_view rest = host;
    // The text is not empty here, so back() is valid. Only one dot goes: "example.." still ends in
    // an empty label and fails.
    if (rest.back() == '.') {
        rest.remove_suffix(1);  // the root's dot of a fully written name
    }
    while (true) {
        const std::size_t dot = rest.find('.');
        if (!ValidLabel(rest.substr(0, dot))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(dot + 1);
    }
}

std::optional<std::uint16_t> ServerAddress::ParsePort(std::string_view text) {
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Five digits make at most 99999, so stoi cannot overflow. The range is tested before
    // narrowing, since 70000 would wrap to 4464.
    const int number = std::stoi(std::string(text));
    if (number < 1 || number > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(number);
}

std::string ServerAddress::ToString() const {
    const bool v6 = Host.find(':') != std::string::npos;
    return (v6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port);
}

bool ServerAddress::IsLoopback() const {
    return Host == "localhost" || Host == "::1" || Host.rfind("127.", 0) == 0;
}

}  // namespace gallop::rooms
