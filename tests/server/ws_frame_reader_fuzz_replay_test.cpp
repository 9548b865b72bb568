#include "server/fuzz_replay.h"

int WsFrameReaderFuzzInput(const std::uint8_t* data, std::size_t size);

namespace {

TEST(WsFrameReaderFuzzReplayTest, SeedsAndTheirMutationsRunClean) {
    using namespace std::string_view_literals;
    // Header bytes: FIN with each opcode, and the length escapes.
    gallop::server::testing::ReplayCorpus(
        GALLOP_WS_FUZZ_CORPUS, "\x80\x81\x88\x89\x8A\x7E\x7F\x00"sv, &WsFrameReaderFuzzInput);
}

}  // namespace
