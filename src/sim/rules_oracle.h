#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace gallop::sim {

// Answers rules questions about any position, one JSON line in, one JSON line out:
//   in:  {"board":[96 ints], "playTeams":[teams], "team":t, "dice":[d1,d2]}
//   out: {"moves":[[piece,movementType,from,to],...], "best":[...] or null,
//         "after":[96 ints] or null, "eval":[4], "score":[4], "win":[4], "order":[...],
//         "expected":[4]}
// A line that cannot be answered gets {"error":"..."} saying why, and the next line is read.
class RulesOracle {
  public:
    std::string Answer(std::string_view line) const;

    // Answers every line of `in` on `out`, flushing after each so a caller can converse.
    void Run(std::istream& in, std::ostream& out) const;
};

}  // namespace gallop::sim
