/*
 * Derives dice throws from a secret seed and checks them afterwards. NewSeed draws the seed and
 * Commitment gives the hash to publish; Throw hashes the seed with the throw's index and turns the
 * digest into a table entry. Verify takes the revealed seed, compares its hash with the commitment
 * and replays Throw for each position. Nothing is kept between throws, so both sides get the same
 * dice from the same seed and index.
 */
#include "net/fair_dice.h"

#include <limits>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "core/dice_roll_utils.h"

namespace gallop::net {
namespace {

constexpr std::uint64_t TABLE_SIZE = core::DiceRollUtils::NORMAL_TABLE_SIZE;
constexpr std::uint64_t WORD_MAX = std::numeric_limits<std::uint64_t>::max();
// 2^64 mod 44: the words from 2^64 minus this up are drawn again, so that every entry of the
// table keeps exactly the same chance.
constexpr std::uint64_t REMAINDER = (WORD_MAX % TABLE_SIZE + 1) % TABLE_SIZE;
static_assert(REMAINDER != 0);
// The remainder is 16, so the last accepted word is 2^64 - 17. That leaves 2^64 - 16 accepted
// words, a multiple of 44.
constexpr std::uint64_t LAST_ACCEPTED = WORD_MAX - REMAINDER;

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The algorithm is looked up once: fetching it again for every digest costs more than the
// digest of a throw itself. It is immutable and safe to share between threads.
const EVP_MD* Sha256Algorithm() {
    // A local static is initialised once even when threads race here. If the fetch throws, the
    // next call tries again.
    static const EVP_MD* const algorithm = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        if (fetched == nullptr) {
            throw std::runtime_error("FairDice: libcrypto has no SHA-256");
        }
        return fetched;
    }();
    return algorithm;
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which ParseHex tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

template <std::size_t N>
void PutBigEndian(std::uint64_t value, std::span<std::uint8_t, N> out) {
    for (std::size_t i = 0; i < N; ++i) {
        // The lowest byte goes last: 0x0102 in four bytes is 00 00 01 02.
        out[N - 1 - i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

FairDice::Seed FairDice::NewSeed() {
    Seed seed{};
    // RAND_bytes returns 1 on success; otherwise the seed must not be used, as it may still be all
    // zeros.
    if (RAND_bytes(seed.data(), static_cast<int>(seed.size())) != 1) {
        throw std::runtime_error("FairDice: the system's random generator failed");
    }
    return seed;
}

FairDice::Digest FairDice::Sha256(std::span<const std::uint8_t> data) {
    const std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    Digest digest{};
    unsigned int length = 0;
    // The chain stops at the first failing step, so a null context never reaches the digest calls.
    if (!context || EVP_DigestInit_ex(context.get(), Sha256Algorithm(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
        throw std::runtime_error("FairDice: SHA-256 failed");
    }
    return digest;
}

std::string FairDice::Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text.push_back(DIGITS[byte >> 4]);
        text.push_back(DIGITS[byte & 0x0F]);
    }
    return text;
}

std::optional<FairDice::Seed> FairDice::ParseHex(std::string_view text) {
    if (text.size() != SEED_BYTES * 2) {
        return std::nullopt;
    }
    Seed seed{};
    for (std::size_t i = 0; i < SEED_BYTES; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "7f" gives 7 * 16 + 15 = 127.
        seed[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return seed;
}

std::string FairDice::Commitment(const Seed& seed) {
    // The hash covers the 32 raw bytes, not their hex text.
    return Hex(Sha256(seed));
}

// The byte layout, the part of the digest used and the order of the table all decide the result;
// changing one of them changes the dice for existing seeds, and Verify would then reject recorded
// matches.
core::DiceData FairDice::Throw(const Seed& seed, std::uint64_t index) {
    // seed ‖ BE64(index) ‖ BE32(attempt)
    std::array<std::uint8_t, SEED_BYTES + 8 + 4> input{};
    std::copy(seed.begin(), seed.end(), input.begin());
    PutBigEndian(index, std::span<std::uint8_t, 8>(input.data() + SEED_BYTES, 8));
    // A retry changes the last four input bytes alone, which gives a fresh digest for the same
    // throw.
    for (std::uint32_t attempt = 0;; ++attempt) {
        PutBigEndian(attempt, std::span<std::uint8_t, 4>(input.data() + SEED_BYTES + 8, 4));
        const Digest digest = Sha256(input);
        std::uint64_t word = 0;
        // The first eight digest bytes form the word, highest byte first.
        for (std::size_t i = 0; i < 8; ++i) {
            word = (word << 8) | digest[i];
        }
        // A word of 100 picks entry 100 % 44 = 12.
        if (word <= LAST_ACCEPTED) {
            return core::DiceRollUtils::RawDiceDataNormal()[static_cast<std::size_t>(word %
                                                                                     TABLE_SIZE)];
        }
    }
}

FairDice::Verification FairDice::Verify(std::string_view commitmentHex, std::string_view seedHex,
                                        std::span<const core::DiceData> throws) {
    const auto seed = ParseHex(seedHex);
    if (!seed) {
        return {false, std::nullopt, "the seed is not 64 hex digits"};
    }
    const auto commitment = ParseHex(commitmentHex);
    if (!commitment) {
        return {false, std::nullopt, "the commitment is not 64 hex digits"};
    }
    // Comparing bytes rather than text makes the case of the hex digits irrelevant.
    if (Sha256(*seed) != *commitment) {
        return {false, std::nullopt, "the seed does not match the commitment"};
    }
    // A throw's position is its index, so a dropped throw shifts the later ones. An empty list
    // passes; MatchRecord::Verify can check the count as well.
    for (std::size_t i = 0; i < throws.size(); ++i) {
        const core::DiceData expected = Throw(*seed, i);
        if (throws[i] != expected) {
            return {false, i,
                    fmt::format("throw {} was {} where the seed gives {}", i, throws[i].ToString(),
                                expected.ToString())};
        }
    }
    return {true, std::nullopt, {}};
}

}  // namespace gallop::net
