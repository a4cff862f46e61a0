// Test harness: runs the four passes over one message through the real
// entry points, with the stand-in host recording what a host would see.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dpx_camel.h"
#include "dpx_standin_host.h"
#include "fields/field_ids.h"

namespace camel {
struct MemberTable;
}

namespace camel::test {

using Bytes = std::vector<uint8_t>;

// Hex digits to bytes, read as dpx-decode reads a line: blanks and colons
// are ignored, `#` starts a comment.
Bytes hexBytes(std::string_view hex);

// Every message of the bundled samples/*.txt files (one a line, `#`
// comments), in file and line order.
std::vector<Bytes> sampleMessages();

struct Span {
    uint32_t first, last, value;
    bool operator==(const Span &) const = default;
};

// One field as the decoded-field pass reported it.
struct Field {
    uint32_t id;
    std::string label;
    std::string text;
    uint32_t selector;
    std::vector<Span> spans;
};

// One field as the display pass reported it.
struct Shown {
    uint32_t displayId;
    std::string text;
};

// One key entry found present in the key buffer.
struct Key {
    uint32_t index;
    Bytes value;       // as stored: 1 byte, 2 bytes, or the packed bytes
    uint32_t bits;     // 8, 16, or the slot's bit length
    bool overflow;
};

// How a pass ended.
struct PassEnd {
    int result = -1;
    uint32_t remainingBits = 0;
    uint32_t errorFlags = 0;
    uint32_t cursor = 0;
};

struct Decoded {
    PassEnd md, display, view, keys;
    std::vector<Field> fields;
    std::vector<Shown> shown;
    int32_t status = 0;         // the message-view pass's request status
    LayerInfoEntry layer{};     // the decoded-field pass's layer entry
    std::vector<Key> keyEntries;

    // The decoded-field texts in order, for compact assertions.
    std::vector<std::string> texts() const;
    const Field *find(uint32_t id) const; // first field with this id
    const Key *key(uint32_t index) const;
    // The index and value of every key entry present.
    std::vector<std::pair<uint32_t, Bytes>> keyValues() const;
};

// The four passes a test runs over a message: the entry points, or a walk
// of the test's own (walk_passes.h).
struct Passes {
    virtual ~Passes() = default;
    virtual int md(PreDecodeRequest *rq) const = 0;
    virtual int display(PreDecodeRequest *rq) const = 0;
    virtual int view(PreDecodeRequest *rq) const = 0;
    virtual int keys(KeyFieldRequest *rq) const = 0;
};

// Runs all four passes (each on a freshly prepared state) and checks the
// cross-pass invariant: the same result, cursor, remaining bits and error
// flags at the end of every pass, the display pass reporting the same
// fields in the same order as the decoded-field pass, the message-view
// status matching the flags.  Failures are reported through gtest.
Decoded decode(const Bytes &message);
Decoded decode(const Bytes &message, const Passes &passes);
inline Decoded decode(std::string_view hex) { return decode(hexBytes(hex)); }

// Runs all four passes like decode(), but each pass walks the member table
// `table` from the message's first octet (with the scratch values reset, as
// an entry point resets them) instead of decoding a TCAP message; with
// `windowBits` not 0 the walk runs inside a window of that many bits.  Lets
// a type unit be tested before any argument carries it.
Decoded walk(const Bytes &message, const MemberTable &table, uint32_t windowBits = 0);

// Runs the key-field pass only, with a given key room; the key buffer is
// returned so a test can look at the raw bytes.
struct KeyRun {
    int32_t result;
    PassEnd end;
    Bytes buffer;
    uint16_t dataOffset;
    std::vector<Key> entries;
};
KeyRun runKeys(const Bytes &message, uint16_t room);

// Makes pu_Realloc fail at every call a pass reaches on this message (the
// state's arrays start at capacity 1 so that growth happens) and checks,
// for every pass and every n, that the pass returns 0 with the flag of the
// array that failed, writes no layer entry end and does not advance the
// layer index.  Returns the number of failure points exercised.
uint32_t checkReallocFailures(const Bytes &message);
// The same for a member table walked as walk() walks it.
uint32_t checkReallocFailures(const Bytes &message, const MemberTable &table);

// Makes pu_access_point_name fail and checks that the decoded-field and
// display passes end with 0 without closing their layer entry, and that
// the message-view and key-field passes (which render no name) return 1.
// Returns the number of passes that ended with 0.
uint32_t checkAccessPointNameFailure(const Bytes &message);

// The decoded-field texts of a message joined by newlines.
std::string textDump(const Decoded &d);

// ---- Building messages and reading them back -----------------------------------
// Messages are put together from BER pieces, each given as bytes or as hex
// text, so that a test shows only what it varies.

struct Octets {
    Bytes bytes;
    Octets() = default;
    Octets(Bytes b) : bytes(std::move(b)) {}
    Octets(const char *hex) : bytes(hexBytes(hex)) {}
    Octets(const std::string &hex) : bytes(hexBytes(hex)) {}
};

// The parts one after the other.
Bytes cat(std::initializer_list<Octets> parts);

// A BER element (its identifier one octet, or given as hex) with a definite
// length (short or long form), or with the indefinite form closed by
// end-of-contents.
Bytes tlv(const Octets &tag, const Octets &content);
inline Bytes tlv(uint8_t tag, const Octets &content) { return tlv(Octets(Bytes{tag}), content); }
Bytes indef(uint8_t tag, const Octets &content);

// A Begin (originating id 01) or an End (destination id 01) around the
// portions.
inline Bytes beginMessage(const Octets &portions) { return tlv(0x62, cat({"48 01 01", portions})); }
inline Bytes endMessage(const Octets &portions) { return tlv(0x64, cat({"49 01 01", portions})); }

// A Begin carrying one Invoke (id 1) of operation `op` with the argument
// octets, or with an argument SEQUENCE of the given members.
Bytes invoke(uint8_t op, const Octets &argument);
inline Bytes invokeSequence(uint8_t op, const Octets &members) { return invoke(op, tlv(0x30, members)); }

// The decoded-field texts from the first field with id `fieldId` on (none
// when there is no such field).
std::vector<std::string> textsFrom(const Decoded &d, uint32_t fieldId);

// The display text of the first field with id `fieldId` ("?" when none).
std::string shownOf(const Decoded &d, uint32_t fieldId);

// The decoded-field texts after the first field with id `fieldId` (
// none when there is no such field).
std::vector<std::string> textsAfter(const Decoded &d, uint32_t fieldId);

// The texts of an Invoke's argument: those after its operation code.
inline std::vector<std::string> argumentTexts(const Decoded &d) { return textsAfter(
    d, fid::kOperationIdInvoke); }

// An Invoke of `op` with the argument octets, and what decoding it shows:
// the argument's texts and the error flags.  checkArgument() decodes it and
// compares, the message read to its end.
struct ArgumentCase {
    const char *name;
    uint8_t op;
    std::string argument;
    std::vector<std::string> texts;
    uint32_t flags = 0;
};
void checkArgument(const ArgumentCase &c);

// The same with an argument SEQUENCE of the given members, its texts
// compared from the first field with id `from` on.
struct MemberCase {
    const char *name;
    uint8_t op;
    Octets members;
    uint32_t from;
    std::vector<std::string> texts;
    uint32_t flags = 0;
};
void checkMembers(const MemberCase &c);

} // namespace camel::test
