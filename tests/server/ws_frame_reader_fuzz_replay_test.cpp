// Runs the frame reader's fuzz entry in the ordinary test build: the seed corpus, then
// deterministic mutations of it, so the sanitizer build exercises the same paths as the fuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

int WsFrameReaderFuzzInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> LoadCorpus() {
    std::vector<std::string> corpus;
    const std::filesystem::path root = std::filesystem::path(GALLOP_WS_FUZZ_CORPUS);
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        std::ifstream file(entry.path(), std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return corpus;
}

void RunInput(const std::string& input) {
    WsFrameReaderFuzzInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(WsFrameReaderFuzzReplayTest, SeedsAndTheirMutationsRunClean) {
    const std::vector<std::string> corpus = LoadCorpus();
    ASSERT_FALSE(corpus.empty());
    for (const std::string& seed : corpus) {
        RunInput(seed);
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
                    input.insert(at, 1, "\x80\x81\x88\x89\x8A\x7E\x7F\x00"[random() % 8]);
                    break;
                default:
                    input += corpus[random() % corpus.size()];
                    break;
            }
        }
        RunInput(input);
    }
}

}  // namespace
