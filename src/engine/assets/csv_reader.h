#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gallop::engine::inline assets {

// Reads comma-separated text (RFC 4180): quoted fields may hold commas, line breaks and
// doubled quotes; CRLF and LF both end records; a leading UTF-8 byte order mark is skipped.
class CsvReader {
  public:
    using Row = std::vector<std::string>;

    // Throws std::runtime_error naming the line of an unterminated quoted field.
    static std::vector<Row> Parse(std::string_view text);
};

}  // namespace gallop::engine::assets
