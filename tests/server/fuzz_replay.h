#pragma once

// Runs a fuzz entry in the ordinary test build: the seed corpus, then deterministic
// mutations of it, so the sanitizer build exercises the same paths as the fuzzer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace gallop::server::testing {

using FuzzEntry = int (*)(const std::uint8_t* data, std::size_t size);

// `inserts`: the bytes a mutation may insert, the ones that mean something to the format.
inline void ReplayCorpus(const std::filesystem::path& root, std::string_view inserts,
                         FuzzEntry entry) {
    std::vector<std::string> corpus;
    for (const auto& file : std::filesystem::directory_iterator(root)) {
        std::ifstream in(file.path(), std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(corpus.empty()) << root;
    const auto run = [entry](const std::string& input) {
        entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    };
    for (const std::string& seed : corpus) {
        run(seed);
    }
    std::mt19937 random(2026);
    for (int round = 0; round < 3000; ++round) {
        std::string input = corpus[random() % corpus.size()];
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits && !input.empty(); ++e) {
            const std::size_t at = random() % input.size();
            switch (random() % 4) {
                case 0:
                    input[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    input.erase(at, 1 + random() % 4);
                    break;
                case 2:
                    input.insert(at, 1, inserts[random() % inserts.size()]);
                    break;
                default:
                    input += corpus[random() % corpus.size()];
                    break;
            }
        }
        run(input);
    }
}

}  // namespace gallop::server::testing
