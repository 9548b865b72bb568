#pragma once

#include <cstddef>
#include <string_view>

namespace gallop::server {

// Checks on client-supplied text before the server keeps or relays it.
class TextRules {
  public:
    // Valid UTF-8, no control characters, at most maxCodePoints code points, and at least
    // minCodePoints.
    static bool IsDisplayText(std::string_view text, std::size_t minCodePoints,
                              std::size_t maxCodePoints);
    // ASCII letters, digits and '_', 1..maxLength long (remote-call method names).
    static bool IsIdentifier(std::string_view text, std::size_t maxLength);
    // The deepest nesting of arrays and objects in a JSON text, strings skipped. Runs before
    // parsing so a deeply nested frame never reaches the parser.
    static std::size_t JsonDepth(std::string_view text);
};

}  // namespace gallop::server
