/*
 * Splits comma-separated text into rows of fields in one pass over the characters. A quoted flag
 * decides whether commas and line breaks are content or separators. For example, the line a,"b""c"
 * gives two fields, a and b"c.
 */
#include "engine/assets/csv_reader.h"

#include <stdexcept>

namespace gallop::engine::inline assets {

std::vector<CsvReader::Row> CsvReader::Parse(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    int quoteLine = 0;
    auto endField = [&] {
        row.push_back(std::move(field));
        // A moved-from string has unspecified contents, so it is cleared before the next field is
        // collected.
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        // A blank line is no record.
        if (!(row.size() == 1 && row[0].empty())) {
            rows.push_back(std::move(row));
        }
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Two quotes in a row stand for one literal quote, and the second is skipped; a
                // single one ends the quoted part.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes are kept as content but still counted, so later line
                // numbers stay right.
                if (c == '\n') {
                    ++line;
                }
                field.push_back(c);
            }
            continue;
        }
        switch (c) {
            case '"':
                if (!fieldStarted && field.empty()) {
                    quoted = true;
                    // Remembers where the field opened, because by the end of the text the line
                    // counter may be far past it.
                    quoteLine = line;
                    fieldStarted = true;
                } else {
                    field.push_back(c);  // a stray quote inside a bare field is kept
                }
                break;
            case ',':
                endField();
                break;
            case '\r':
                // Steps over the LF of a CRLF pair, so the pair ends one record and counts as one
                // line; a lone CR does the same.
                if (i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
                [[fallthrough]];
            case '\n':
                ++line;
                endRow();
                break;
            default:
                field.push_back(c);
                fieldStarted = true;
        }
    }
    if (quoted) {
        throw std::runtime_error("unterminated quoted field from line " +
                                 std::to_string(quoteLine));
    }
    // Ends a last record that has no line break. For "a," the row already holds one field, so an
    // empty second one is added; after a final line break nothing is pending and no row appears.
    if (fieldStarted || !field.empty() || !row.empty()) {
        endRow();
    }
    return rows;
}

}  // namespace gallop::engine::assets
