#pragma once

#include <filesystem>
#include <vector>

namespace gallop::engine::inline assets {

// Where a program's data assets live when no --assets flag names them: found from the
// program's own file, never from the working directory, so a program started anywhere reads
// the same assets. An installed program reads <prefix>/share/gallop/assets (next to its bin/);
// a program of the build tree reads the source tree's assets.
class AssetRoot {
  public:
    // The table every asset root holds; a program cannot start without it.
    static constexpr const char* TERMS_TABLE = "localization/terms.csv";

    // This process's executable (/proc/self/exe); empty when the system does not say.
    static std::filesystem::path Executable();
    // The places a program at `executable` looks, in order: the installed layout, then the
    // source assets when the program lies in the build tree.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executable);
    // The first candidate that holds a terms table; with none, the last candidate, so the start
    // check names the table the program would have read.
    static std::filesystem::path Find(const std::filesystem::path& executable);
    static bool HoldsTermsTable(const std::filesystem::path& root);
};

}  // namespace gallop::engine::assets
