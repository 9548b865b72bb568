/*
 * Runs the server core's fuzz entry over a corpus as a GoogleTest case.
 */
#include "server/fuzz_replay.h"

// Defined in server_core_fuzz.cpp, which must be linked into this test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

TEST(ServerCoreFuzzReplayTest, SeedsAndTheirMutationsRunClean) {
    using namespace std::string_view_literals;
    gallop::server::testing::ReplayCorpus(GALLOP_FUZZ_CORPUS, "{}[]\",:\\0"sv,
                                          &LLVMFuzzerTestOneInput);
}

}  // namespace
