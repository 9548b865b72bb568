/*
 * Builds WebSocket frames byte by byte, pushes them into a WsFrameReader and compares the events
 * that come out with the expected ones. Bytes go in through Prepare, a copy into the returned
 * space and Commit, or through Append; events come out by calling Next until it gives NONE. An
 * event's views last only until the next call on the reader, so the helpers turn each event into
 * an owning value before asking for more. The table tests make a fresh reader per case, because a
 * failed or closed reader does not go back to work. The reader's constructor argument is the limit
 * on a message's size in bytes.
 */
#include "server/ws_frame_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "server/ws_opcode.h"

namespace gallop::server {
namespace {

using Kind = WsFrameReader::EventKind;

using enum WsOpcode;

// SHORTEST lets Frame pick the form from the length. The other two force a form, so a 5-byte
// payload can be sent with a 16-bit or a 64-bit length. BITS16 writes only the low 16 bits, so it
// must not be forced for a length above 65535.
enum class LengthForm { SHORTEST, BITS16, BITS64 };

// The defaults describe a whole, valid client frame, so a test names only the field it wants to
// bend. Designated initializers must follow the order of declaration, as in {.fin = false, .key =
// 0xFFFFFFFF}, so reordering the fields can break the callers.
struct FrameOptions {
    bool fin = true;
    std::uint8_t rsv = 0;  // the three reserved bits, RSV1 highest
    LengthForm length = LengthForm::SHORTEST;
    // False leaves out both the key bytes and the XOR of the payload; the reader has to refuse
    // such a frame with 1002.
    bool masked = true;
    // The most significant byte goes first on the wire, so this key masks payload byte 0 with 0x37
    // and byte 1 with 0xFA.
    std::uint32_t key = 0x37FA213D;
    // Declares this length instead of the payload's (the header of a frame still to come).
    std::uint64_t declared = UINT64_MAX;
};

// A client frame as a browser would send it: masked with `key`.
std::string Frame(WsOpcode opcode, std::string_view payload, FrameOptions options = {}) {
    std::string out;
    // FIN is bit 7, the reserved bits are 6 to 4 and the opcode fills the low four. A final TEXT
    // frame (opcode 1) with rsv 4 gives 0x80 | 0x40 | 0x01 = 0xC1.
    out += static_cast<char>((options.fin ? 0x80 : 0) | ((options.rsv & 7) << 4) |
                             static_cast<std::uint8_t>(opcode));
    // UINT64_MAX stands for "not set", so it is the one length a test cannot declare. A declared
    // length changes only the number in the header; the payload is still appended as given.
    const std::uint64_t length = options.declared != UINT64_MAX ? options.declared : payload.size();
    const char maskBit = options.masked ? char(0x80) : char(0);
    LengthForm form = options.length;
    // Resolves SHORTEST to a real form: 125 stays in the 7-bit field, 126 and 65535 take 16 bits,
    // 65536 takes 64. If the form is still SHORTEST afterwards, the length is below the two marker
    // values 126 and 127.
    if (form == LengthForm::SHORTEST) {
        form = length <= 125      ? LengthForm::SHORTEST
               : length <= 0xFFFF ? LengthForm::BITS16
                                  : LengthForm::BITS64;
    }
    if (form == LengthForm::SHORTEST) {
        out += static_cast<char>(maskBit | static_cast<char>(length));
    } else if (form == LengthForm::BITS16) {
        // The marker 126 announces a 16-bit length, high byte first: 300 is 0x012C and goes out as
        // 01 2C.
        out += static_cast<char>(maskBit | 126);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(length);
    } else {
        // The marker 127 announces eight length bytes, highest first, which is why the shift runs
        // down from 56: 65536 goes out as 00 00 00 00 00 01 00 00.
        out += static_cast<char>(maskBit | 127);
        for (int shift = 56; shift >= 0; shift -= 8) {
            out += static_cast<char>(length >> shift);
        }
    }
    const char key[4] = {static_cast<char>(options.key >> 24), static_cast<char>(options.key >> 16),
                         static_cast<char>(options.key >> 8), static_cast<char>(options.key)};
    // The key is the last part of the header, so a frame with an empty payload ends in its four
    // key bytes. The oversized-message test counts on that when it cuts them off.
    if (options.masked) {
        out.append(key, 4);
    }
    // The key index starts at 0 for each frame, so every fragment of a message is masked from the
    // first key byte again, wherever the previous fragment stopped.
    for (std::size_t i = 0; i < payload.size(); ++i) {
        out += options.masked ? static_cast<char>(payload[i] ^ key[i % 4]) : payload[i];
    }
    return out;
}

// The code goes first, high byte before low: 1000 is 0x03E8 and is sent as 03 E8. These two bytes
// count towards the 125 a control frame may carry, so a valid reason has at most 123 bytes.
std::string CloseFrame(std::uint16_t code, std::string_view reason) {
    std::string payload;
    payload += static_cast<char>(code >> 8);
    payload += static_cast<char>(code);
    payload += reason;
    return Frame(CLOSE, payload);
}

// An event with its views copied out, so it outlives the reader's next call.
struct Seen {
    Kind kind;
    bool text;
    std::string payload;
    std::uint16_t code;
    // Compares kind, text, payload and code. The event's `why` is not copied, so the failure test
    // has to read it from the event itself.
    bool operator==(const Seen&) const = default;
};

// GoogleTest prints mismatches with this. It gives the payload's size instead of its bytes, since
// some payloads here are 100000 bytes long and binary.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "{kind " << static_cast<int>(seen.kind) << ", text " << seen.text << ", "
               << seen.payload.size() << " bytes, code " << seen.code << "}";
}

Seen Copy(const WsFrameReader::Event& event) {
    return Seen{event.kind, event.text, std::string(event.payload), event.code};
}

// Empty input makes no call on the reader, so a case with nothing to send first leaves it
// untouched. A failed ASSERT returns from this helper only; the calling test goes on.
void Feed(WsFrameReader& reader, std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    const auto space = reader.Prepare(bytes.size());
    ASSERT_GE(space.size(), bytes.size());
    std::memcpy(space.data(), bytes.data(), bytes.size());
    reader.Commit(bytes.size());
}

// Collects events until the reader has no more to give. It must also stop at FAILED, because a
// failed reader repeats that event on every call and the loop would not end. It stops after CLOSE
// too, which leaves the following Next for the test to check.
std::vector<Seen> Drain(WsFrameReader& reader) {
    std::vector<Seen> seen;
    for (;;) {
        const auto event = reader.Next();
        if (event.kind == Kind::NONE) {
            return seen;
        }
        seen.push_back(Copy(event));
        if (event.kind == Kind::FAILED || event.kind == Kind::CLOSE) {
            return seen;
        }
    }
}

// Text cycles through a to z, so it is valid UTF-8. Binary starts 0x07, 0x8A and, as 131 is odd,
// passes through all 256 byte values before repeating. Neighbouring bytes differ in both, so bytes
// lost or shifted by a few places show up in a comparison.
std::string Pattern(std::size_t size, bool text) {
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        out[i] = text ? static_cast<char>('a' + i % 26) : static_cast<char>(i * 131 + 7);
    }
    return out;
}

Seen Message(std::string payload, bool text = true) {
    return Seen{Kind::MESSAGE, text, std::move(payload), 0};
}
// Pings and pongs are expected with `text` true and code 0; a different value in either field
// would fail the comparison.
Seen Control(Kind kind, std::string payload) {
    return Seen{kind, true, std::move(payload), 0};
}

// The sizes sit on both sides of each change of form: 125 and 126, then 65535 and 65536. The limit
// of 1 << 20 is far above them, so size is not a reason to fail here. No bytes may be left over,
// which shows that header and payload were consumed exactly.
TEST(WsFrameReaderTest, ReadsSingleMessagesOfEveryLengthForm) {
    struct Case {
        std::size_t size;
        LengthForm form;
    };
    const Case cases[] = {
        {0, LengthForm::SHORTEST},
        {1, LengthForm::SHORTEST},
        {125, LengthForm::SHORTEST},
        {126, LengthForm::SHORTEST},
        {127, LengthForm::SHORTEST},
        {65535, LengthForm::SHORTEST},
        {65536, LengthForm::SHORTEST},
        {70001, LengthForm::SHORTEST},
        // Longer forms than needed are legal.
        {5, LengthForm::BITS16},
        {5, LengthForm::BITS64},
        {300, LengthForm::BITS64},
    };
    for (const bool text : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "size " << c.size << " form "
                                            << static_cast<int>(c.form) << " text " << text);
            WsFrameReader reader(1 << 20);
            const std::string payload = Pattern(c.size, text);
            Feed(reader, Frame(text ? TEXT : BINARY, payload, {.length = c.form}));
            EXPECT_EQ(Drain(reader), std::vector<Seen>{Message(payload, text)});
            EXPECT_EQ(reader.BufferedBytes(), 0u);
        }
    }
}

// The bytes C0 80 are refused with 1007 in a TEXT frame by the failure test below, so this shows
// the check depends on the message type.
TEST(WsFrameReaderTest, BinaryMessagesNeedNotBeUtf8) {
    WsFrameReader reader(1024);
    Feed(reader, Frame(BINARY, "\xC0\x80\xFF"));
    EXPECT_EQ(Drain(reader), std::vector<Seen>{Message("\xC0\x80\xFF", false)});
}

// The same stream must give the same events however the network splits it.
TEST(WsFrameReaderTest, GivesTheSameEventsForEverySplitOfTheStream) {
    const std::string big = Pattern(3000, true);
    // Mixes what a split could upset: key 0, which leaves the payload as it is, key 0xFFFFFFFF,
    // which flips every bit, a PONG between fragments, a 16-bit length and an empty message at the
    // end. The PONG is expected before "Hello there", because that message is complete only with
    // its last fragment.
    const std::string stream =
        Frame(TEXT, "{\"op\":\"hello\"}") + Frame(PING, "are you there") +
        Frame(BINARY, "\x01\x02", {.key = 0}) + Frame(TEXT, "Hel", {.fin = false}) +
        Frame(PONG, "") + Frame(CONTINUATION, "lo", {.fin = false, .key = 0xFFFFFFFF}) +
        Frame(CONTINUATION, " there", {}) + Frame(TEXT, big) + Frame(TEXT, "");
    const std::vector<Seen> expected = {
        Message("{\"op\":\"hello\"}"),
        Control(Kind::PING, "are you there"),
        Message("\x01\x02", false),
        Control(Kind::PONG, ""),
        Message("Hello there"),
        Message(big),
        Message(""),
    };
    // The stream is 3096 bytes long, so a chunk of 1000 gives pieces of 1000, 1000, 1000 and 96.
    // Chunk 1 cuts inside every header, length and key.
    for (const std::size_t chunk :
         {stream.size(), std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{1000}}) {
        for (const bool appendFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << "chunk " << chunk << " append " << appendFirst);
            WsFrameReader reader(1 << 16);
            std::vector<Seen> seen;
            for (std::size_t at = 0; at < stream.size(); at += chunk) {
                const std::string_view part = std::string_view(stream).substr(at, chunk);
                if (appendFirst && at == 0) {
                    reader.Append(part);  // what the handshake read past its request
                } else {
                    Feed(reader, part);
                }
                // Draining after every piece makes the reader stop and resume with partial frames;
                // feeding everything first would test only one long read.
                for (const Seen& event : Drain(reader)) {
                    seen.push_back(event);
                }
            }
            EXPECT_EQ(seen, expected);
            EXPECT_EQ(reader.BufferedBytes(), 0u);
        }
    }
}

TEST(WsFrameReaderTest, ControlFramesBetweenFragmentsComeAtOnce) {
    WsFrameReader reader(1024);
    Feed(reader, Frame(BINARY, "ab", {.fin = false}));
    EXPECT_EQ(reader.Next().kind, Kind::NONE);
    Feed(reader, Frame(PING, "p1"));
    EXPECT_EQ(Drain(reader), std::vector<Seen>{Control(Kind::PING, "p1")});
    // An empty middle fragment is legal and adds nothing: "ab", "", "cd" and "e" make "abcde". The
    // message is binary because its first frame was; the continuations carry no type of their own.
    Feed(reader, Frame(CONTINUATION, "", {.fin = false}) +
                     Frame(CONTINUATION, "cd", {.fin = false}) + Frame(PONG, "p2") +
                     Frame(CONTINUATION, "e"));
    EXPECT_EQ(Drain(reader),
              (std::vector<Seen>{Control(Kind::PONG, "p2"), Message("abcde", false)}));
}

// A code point may be split between fragments, so the decoding state has to carry over from one
// frame to the next, and only the end of the message can show that a sequence was cut short. In
// the surrogate case ED is a valid lead byte, and it is the A0 in the next fragment that makes it
// wrong.
TEST(WsFrameReaderTest, ChecksUtf8OverTheWholeFragmentedMessage) {
    struct Case {
        std::vector<std::string> fragments;
        bool valid;
    };
    const Case cases[] = {
        {{"caf\xC3", "\xA9"}, true},            // é
        {{"\xE2", "\x82", "\xAC"}, true},       // € one byte per fragment
        {{"\xF0\x9F", "\x8E\xB2 dice"}, true},  // a four-byte code point
        {{"ok", "\xE2\x82"}, false},            // cut short at the end
        {{"a", "\x80"}, false},                 // a stray continuation byte
        {{"\xED", "\xA0\x80"}, false},          // a surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fragments " << c.fragments.size() << " " << c.valid);
        WsFrameReader reader(1024);
        std::string whole;
        for (std::size_t i = 0; i < c.fragments.size(); ++i) {
            const bool last = i + 1 == c.fragments.size();
            Feed(reader, Frame(i == 0 ? TEXT : CONTINUATION, c.fragments[i], {.fin = last}));
            whole += c.fragments[i];
        }
        const std::vector<Seen> seen = Drain(reader);
        // Fragments raise no events of their own, so a whole message gives one event, either the
        // message or the failure.
        ASSERT_EQ(seen.size(), 1u);
        if (c.valid) {
            EXPECT_EQ(seen[0], Message(whole));
        } else {
            EXPECT_EQ(seen[0].kind, Kind::FAILED);
            EXPECT_EQ(seen[0].code, 1007);
        }
    }
}

TEST(WsFrameReaderTest, FailsOnEveryProtocolBreakAndStaysFailed) {
    std::string longControl(126, 'x');
    std::string topBitLength = Frame(BINARY, "", {.declared = 0x8000000000000001ull});
    struct Case {
        const char* name;
        std::string bytes;
        std::uint16_t code;
    };
    // The limit is 100 here, which also pins down which check wins. The 126-byte control frames
    // and the length with its top bit set are over the limit too, yet must give 1002 and not 1009.
    // In the last case 60 + 41 = 101 bytes exceed the limit only in sum.
    const Case cases[] = {
        {"rsv1", Frame(TEXT, "a", {.rsv = 4}), 1002},
        {"rsv2", Frame(TEXT, "a", {.rsv = 2}), 1002},
        {"rsv3", Frame(PING, "", {.rsv = 1}), 1002},
        {"opcode 3", Frame(static_cast<WsOpcode>(0x3), "a"), 1002},
        {"opcode 7", Frame(static_cast<WsOpcode>(0x7), "a"), 1002},
        {"opcode 11", Frame(static_cast<WsOpcode>(0xB), ""), 1002},
        {"opcode 15", Frame(static_cast<WsOpcode>(0xF), ""), 1002},
        {"unmasked", Frame(TEXT, "a", {.masked = false}), 1002},
        {"fragmented ping", Frame(PING, "a", {.fin = false}), 1002},
        {"fragmented close", Frame(CLOSE, "", {.fin = false}), 1002},
        {"long ping", Frame(PING, longControl), 1002},
        {"long close", Frame(CLOSE, longControl), 1002},
        {"long pong in 16 bits", Frame(PONG, longControl, {.length = LengthForm::BITS16}), 1002},
        {"64-bit length top bit", topBitLength, 1002},
        {"text inside fragments", Frame(TEXT, "a", {.fin = false}) + Frame(TEXT, "b"), 1002},
        {"binary inside fragments", Frame(TEXT, "a", {.fin = false}) + Frame(BINARY, "b"), 1002},
        {"stray continuation", Frame(CONTINUATION, "a"), 1002},
        {"continuation after the end", Frame(TEXT, "a") + Frame(CONTINUATION, "b"), 1002},
        {"overlong 2-byte", Frame(TEXT, "\xC0\x80"), 1007},
        {"overlong 2-byte C1", Frame(TEXT, "\xC1\xBF"), 1007},
        {"overlong 3-byte", Frame(TEXT, "\xE0\x80\x80"), 1007},
        {"overlong 4-byte", Frame(TEXT, "\xF0\x80\x80\x80"), 1007},
        {"surrogate", Frame(TEXT, "\xED\xBF\xBF"), 1007},
        {"above U+10FFFF", Frame(TEXT, "\xF4\x90\x80\x80"), 1007},
        {"F5 lead", Frame(TEXT, "\xF5\x80\x80\x80"), 1007},
        {"FF byte", Frame(TEXT, "abcdefgh\xFF"), 1007},
        {"lone continuation", Frame(TEXT, "\x80"), 1007},
        {"bad continuation", Frame(TEXT, "\xE2\x28\xA1"), 1007},
        {"truncated", Frame(TEXT, "abc\xE2\x82"), 1007},
        {"close with one byte", Frame(CLOSE, "\x03"), 1002},
        {"close 0", CloseFrame(0, ""), 1002},
        {"close 999", CloseFrame(999, ""), 1002},
        {"close 1004", CloseFrame(1004, ""), 1002},
        {"close 1005", CloseFrame(1005, ""), 1002},
        {"close 1006", CloseFrame(1006, ""), 1002},
        {"close 1015", CloseFrame(1015, ""), 1002},
        {"close 1016", CloseFrame(1016, ""), 1002},
        {"close 2999", CloseFrame(2999, ""), 1002},
        {"close 5000", CloseFrame(5000, ""), 1002},
        {"close 65535", CloseFrame(65535, ""), 1002},
        {"close reason not UTF-8", CloseFrame(1000, "bye\xC3"), 1007},
        {"too big", Frame(TEXT, std::string(101, 'a')), 1009},
        {"too big in fragments",
         Frame(BINARY, std::string(60, 'a'), {.fin = false}) + Frame(PING, "") +
             Frame(CONTINUATION, std::string(41, 'b')),
         1009},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WsFrameReader reader(100);
        Feed(reader, c.bytes);
        std::vector<Seen> seen = Drain(reader);
        ASSERT_FALSE(seen.empty());
        // Only the last event is checked, since some cases have valid events first, such as the
        // PING between the two oversized fragments.
        EXPECT_EQ(seen.back().kind, Kind::FAILED);
        EXPECT_EQ(seen.back().code, c.code);

        const auto first = reader.Next();
        EXPECT_FALSE(first.why.empty());
        // Valid input after the failure must change nothing: both ways of adding bytes are still
        // accepted, but the event stays the same and the bytes are dropped instead of piling up.
        Feed(reader, Frame(TEXT, "fine"));
        reader.Append(Frame(PING, ""));
        for (int i = 0; i < 2; ++i) {
            const auto again = reader.Next();
            EXPECT_EQ(again.kind, Kind::FAILED);
            EXPECT_EQ(again.code, c.code);
            EXPECT_EQ(again.why, first.why);
        }
        EXPECT_EQ(reader.BufferedBytes(), 0u);
    }
}

TEST(WsFrameReaderTest, RefusesAnOversizedMessageFromItsHeaderAlone) {
    struct Case {
        const char* name;
        std::string before;  // whole frames already read
        std::string header;  // a header whose payload never comes
        bool fails;
    };
    // A continuation counts together with what came before: 600 + 401 = 1001 is refused and 600 +
    // 400 = 1000 is allowed. The largest 64-bit length has its top bit clear, so it is a legal
    // number and fails for its size with 1009, not with 1002.
    const Case cases[] = {
        {"one over", "", Frame(TEXT, "", {.declared = 1001}), true},
        {"huge", "", Frame(BINARY, "", {.declared = 1ull << 40}), true},
        {"largest 64-bit", "", Frame(BINARY, "", {.declared = 0x7FFFFFFFFFFFFFFFull}), true},
        {"exactly the limit", "", Frame(TEXT, "", {.declared = 1000}), false},
        {"continuation over", Frame(TEXT, std::string(600, 'a'), {.fin = false}),
         Frame(CONTINUATION, "", {.declared = 401}), true},
        {"continuation to the limit", Frame(TEXT, std::string(600, 'a'), {.fin = false}),
         Frame(CONTINUATION, "", {.declared = 400}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WsFrameReader reader(1000);
        Feed(reader, c.before);
        EXPECT_EQ(reader.Next().kind, Kind::NONE);
        // The mask key is not needed to decide: the bare length header is enough.
        const std::string header = c.header.substr(0, c.header.size() - 4);
        Feed(reader, header);
        const auto event = reader.Next();
        if (c.fails) {
            EXPECT_EQ(event.kind, Kind::FAILED);
            EXPECT_EQ(event.code, 1009);
        } else {
            EXPECT_EQ(event.kind, Kind::NONE);
            // A header without its key is not consumed yet. For a declared 1000 these are four
            // bytes: two fixed ones and the 16-bit length.
            EXPECT_EQ(reader.BufferedBytes(), header.size());
        }
    }
}

TEST(WsFrameReaderTest, ReadsTheCloseFrameAndIgnoresWhatFollows) {
    struct Case {
        std::string frame;
        std::uint16_t code;
        std::string reason;
    };
    // An empty close frame is reported as 1005, although a frame that carries 1005 is a protocol
    // error. The longest reason, 123 bytes, fills the frame to 125 with its code.
    const Case cases[] = {
        {Frame(CLOSE, ""), 1005, ""},
        {CloseFrame(1000, ""), 1000, ""},
        {CloseFrame(1001, "going away"), 1001, "going away"},
        {CloseFrame(1003, ""), 1003, ""},
        {CloseFrame(1007, ""), 1007, ""},
        {CloseFrame(1014, ""), 1014, ""},
        {CloseFrame(3000, "\xC3\xA9"), 3000, "\xC3\xA9"},
        {CloseFrame(4999, std::string(123, 'r')), 4999, std::string(123, 'r')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        WsFrameReader reader(1024);
        Feed(reader, c.frame + Frame(TEXT, "after"));
        const Seen close{Kind::CLOSE, true, c.reason, c.code};
        EXPECT_EQ(Drain(reader), std::vector<Seen>{close});
        // The second frame has a reserved opcode, which an open reader answers with FAILED. NONE
        // and an empty buffer show that input after the close is discarded without being parsed.
        Feed(reader, Frame(TEXT, "later") + Frame(static_cast<WsOpcode>(0x3), "would fail"));
        EXPECT_EQ(reader.Next().kind, Kind::NONE);
        EXPECT_EQ(reader.BufferedBytes(), 0u);
    }
}

// A view is only good until the next call: the caller copies it, and whatever was still
// unread must survive the buffer being compacted or grown.
TEST(WsFrameReaderTest, UnreadBytesSurviveCompactionAndGrowth) {
    for (const std::size_t prepare : {std::size_t{200}, std::size_t{20000}}) {
        SCOPED_TRACE(prepare);
        WsFrameReader reader(1 << 16);
        const std::string first = Pattern(3990, true);
        const std::string second = Pattern(500, false);
        const std::string secondFrame = Frame(BINARY, second);
        // The first frame takes 3990 + 8 = 3998 bytes, so head is 4096 - 3998 - 40 = 58, and the
        // feed ends 40 bytes short of 4096. Both values of `prepare` ask for more than those 40
        // bytes, and 20000 is more than 4096 as well.
        const std::size_t head = 4096 - (first.size() + 8) - 40;
        const std::string firstBytes = Frame(TEXT, first) + secondFrame.substr(0, head);
        Feed(reader, firstBytes);

        const auto event = reader.Next();
        ASSERT_EQ(event.kind, Kind::MESSAGE);
        // The copy has to come before Prepare, which may move or replace the memory that the
        // payload view points into.
        const std::string copied(event.payload);
        EXPECT_EQ(copied, first);
        // The delivered message no longer counts as buffered, even though its view is still in
        // use; only the start of the second frame does.
        EXPECT_EQ(reader.BufferedBytes(), head);

        const auto space = reader.Prepare(prepare);
        ASSERT_GE(space.size(), prepare);
        const std::string rest = secondFrame.substr(head);
        std::memcpy(space.data(), rest.data(), rest.size());
        reader.Commit(rest.size());
        EXPECT_EQ(Drain(reader), std::vector<Seen>{Message(second, false)});
        EXPECT_EQ(copied, first);
    }
}

TEST(WsFrameReaderTest, ReleasesIdleMemoryOnlyWhenNothingIsPending) {
    const std::size_t keep = 8192;
    const std::string big = Pattern(100000, false);
    const std::string bigFrame = Frame(BINARY, big);
    WsFrameReader reader(1 << 20);

    // Half a frame is pending: the buffer must stay.
    Feed(reader, bigFrame.substr(0, 60000));
    EXPECT_EQ(reader.BufferedBytes(), 60000u);
    // Nothing has been parsed yet, so all 60000 bytes are unread input. Dropping them to get down
    // to `keep` would lose the start of the frame.
    reader.ReleaseIdleMemory(keep);
    Feed(reader, bigFrame.substr(60000));
    EXPECT_EQ(Drain(reader), std::vector<Seen>{Message(big, false)});

    // The free space shows how large the buffer is once everything is read: it had to hold the
    // whole 100014-byte frame, and stays that size until the release. Prepare without Commit adds
    // no bytes, so it can be used to measure.
    EXPECT_GE(reader.Prepare(1).size(), big.size());
    reader.ReleaseIdleMemory(keep);
    EXPECT_LE(reader.Prepare(1).size(), keep);

    // A fragmented message is open: what it holds so far must stay.
    Feed(reader, Frame(BINARY, big.substr(0, 50000), {.fin = false}));
    EXPECT_EQ(reader.Next().kind, Kind::NONE);
    // Next has already taken the 50000 payload bytes out of the receive buffer. The buffer can
    // therefore shrink to `keep` while the open message keeps its first half.
    reader.ReleaseIdleMemory(keep);
    EXPECT_LE(reader.Prepare(1).size(), keep);
    Feed(reader, Frame(CONTINUATION, big.substr(50000)));
    EXPECT_EQ(Drain(reader), std::vector<Seen>{Message(big, false)});
    reader.ReleaseIdleMemory(keep);

    // A small buffer is kept, and the reader works on after a release.
    Feed(reader, Frame(TEXT, "small"));
    EXPECT_EQ(Drain(reader), std::vector<Seen>{Message("small")});
    // The buffer is already within `keep` after the last release, so another release must leave
    // the space unchanged.
    const std::size_t smallSpace = reader.Prepare(1).size();
    reader.ReleaseIdleMemory(keep);
    EXPECT_EQ(reader.Prepare(1).size(), smallSpace);
}

}  // namespace
}  // namespace gallop::server
