#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/dice_data.h"

namespace gallop::net {

// The dice of a refereed online match, drawn from a secret seed that the server commits to
// (by its SHA-256) before the first throw and reveals when the match ends, so that every
// device can check that no throw was chosen. Throw i of the match is a pure function of the
// seed and i (docs/protocol.md, "Fair dice").
class FairDice {
  public:
    static constexpr std::size_t SEED_BYTES = 32;
    using Seed = std::array<std::uint8_t, SEED_BYTES>;
    using Digest = std::array<std::uint8_t, 32>;

    struct Verification {
        bool ok = false;
        // The first throw that the seed does not reproduce, when that is the failure.
        std::optional<std::size_t> failedThrow;
        // Empty when ok.
        std::string reason;
    };

    // 32 bytes from the system's cryptographic generator; throws std::runtime_error when it
    // has none to give.
    static Seed NewSeed();
    static Digest Sha256(std::span<const std::uint8_t> data);

    // Lowercase hex, two digits a byte.
    static std::string Hex(std::span<const std::uint8_t> bytes);
    // Exactly 64 hex digits (either case); nothing for anything else.
    static std::optional<Seed> ParseHex(std::string_view text);

    // Lowercase hex of SHA-256(seed).
    static std::string Commitment(const Seed& seed);
    // Throw `index` (0 for the match's first) from the normal table, each of its 44 entries
    // equally likely.
    static core::DiceData Throw(const Seed& seed, std::uint64_t index);

    // Whether the seed matches the commitment and reproduces every throw, in order.
    static Verification Verify(std::string_view commitmentHex, std::string_view seedHex,
                               std::span<const core::DiceData> throws);
};

}  // namespace gallop::net
