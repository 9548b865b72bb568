/*
 * Finds the asset directory from the location of the executable. Candidates lists the installed
 * location and, for a program inside the build tree, the source assets; Find takes the first that
 * holds the terms table.
 */
#include "engine/assets/asset_root.h"

#include <algorithm>
#include <system_error>

#include "gallop/build_paths.h"

namespace gallop::engine::inline assets {

namespace {

// True when `path` is `directory` or lies below it (both made absolute, symlinks resolved).
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& directory) {
    // An unresolvable path counts as outside; weakly_canonical itself accepts a tail that does not
    // exist.
    std::error_code error;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(path, error);
    if (error) {
        return false;
    }
    const std::filesystem::path outer = std::filesystem::weakly_canonical(directory, error);
    if (error) {
        return false;
    }
    // Compares component by component: "/a/build" contains "/a/build/bin/x" because all of its
    // parts match, but not "/a/build2/x", which a plain string prefix test would accept.
    const auto [outerEnd, innerAt] =
        std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return outerEnd == outer.end();
}

}  // namespace

std::filesystem::path AssetRoot::Executable() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

std::vector<std::filesystem::path> AssetRoot::Candidates(const std::filesystem::path& executable) {
    const std::filesystem::path directory = executable.parent_path();
    std::vector<std::filesystem::path> candidates{
        (directory / build_paths::INSTALLED_ASSETS_FROM_BINDIR).lexically_normal()};
    if (IsWithin(executable, build_paths::BUILD_DIR)) {
        candidates.emplace_back(build_paths::SOURCE_ASSETS_DIR);
    }
    return candidates;
}

std::filesystem::path AssetRoot::Find(const std::filesystem::path& executable) {
    const std::vector<std::filesystem::path> candidates = Candidates(executable);
    for (const std::filesystem::path& candidate : candidates) {
        if (HoldsTermsTable(candidate)) {
            return candidate;
        }
    }
    // The installed location is added unconditionally, so the list is never empty and back() is
    // valid.
    return candidates.back();
}

bool AssetRoot::HoldsTermsTable(const std::filesystem::path& root) {
    // Filesystem errors count as "no table" instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(root / TERMS_TABLE, error);
}

}  // namespace gallop::engine::assets
