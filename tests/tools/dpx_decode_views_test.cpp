// dpx-decode's views for people and for indexing, end to end: the readable
// field tree, the summary and statistics, JSON values and key texts, the
// bulk-index documents and the global-title digits of captured addresses.
// Exact output for a few messages; over every sample, invariants that tie
// each view to what the decoded-field and key-field passes reported.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../../tools/dpx-decode/carriers/sccp.h"
#include "../../tools/dpx-decode/names/asn1_names.h"
#include "fields/field_index.h"
#include "support/dpx_decode_run.h"

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;
using dpxtest::Outcome;
using dpxtest::quote;
using dpxtest::run;

const std::string kSamples = DPX_SOURCE_DIR "/samples/";
const std::string kCapture = kSamples + "callflow-m3ua.pcap";

std::string allSampleFiles() {
    std::string files;
    for (const char *f : {"messages.txt", "call_control.txt", "charging.txt", "components.txt", "dialogue.txt",
                          "malformed.txt", "results.txt"})
        files += quote(kSamples + f) + " ";
    return files;
}

// Messages of a text output, each as its lines without the header and the
// closing blank line.
std::vector<Lines> messages(const Outcome &r) {
    std::vector<Lines> out;
    for (const std::string &l : r.lines()) {
        if (l.rfind("message ", 0) == 0)
            out.emplace_back();
        else if (!l.empty() && !out.empty() && l.rfind("file ", 0) != 0) // a line naming the next file
            out.back().push_back(l);
    }
    return out;
}

std::string trimmed(const std::string &s) { return s.substr(std::min(s.find_first_not_of(' '), s.size())); }

enum class Kind { Value, Tag, Structure };

Kind kindOf(uint32_t id) {
    const size_t i = camel::fieldIndex(id);
    if (id == camel::fid::kEndOfContents)
        return Kind::Structure;
    if (i == camel::kFieldCount)
        return Kind::Value;
    switch (camel::kFields[i].render) {
    case camel::Render::Tag:
        return Kind::Tag;
    case camel::Render::LenHeader:
    case camel::Render::LenBlock:
        return Kind::Structure;
    default:
        return Kind::Value;
    }
}

// A values-view line of a value: the label, the standard's name in
// parentheses where it differs, ": " and the value, which a unit or a
// code's name may follow.
bool showsValue(const std::string &line, const std::string &label, const std::string &shown) {
    if (line.rfind(label, 0) != 0)
        return false;
    std::string rest = line.substr(label.size());
    if (rest.rfind(label.empty() ? "(" : " (", 0) == 0)
        rest = rest.substr(rest.find(')') + 1);
    if (rest.size() != line.size()) {
        if (rest.rfind(": ", 0) != 0)
            return false;
        rest = rest.substr(2);
    }
    return rest == shown || rest.rfind(shown + " ", 0) == 0;
}

// A values-view line of an element: its name, perhaps the standard's in
// parentheses; an object identifier's with its dotted value.
bool showsElement(const std::string &line, const std::string &name, bool objectIdentifier) {
    if (objectIdentifier)
        return line.rfind(name + " (", 0) == 0 || line.rfind(name + ": ", 0) == 0;
    return line == name || (line.rfind(name + " (", 0) == 0 && line.back() == ')' && line.find(": ") == std::string::npos);
}

std::string valueOf(const json &f) {
    const std::string text = f["text"];
    return text.substr(text.find('=') + 1);
}

// An indefinite component portion holds its components up to its
// end-of-contents; a code without a name shows its number; flags close a
// message.
TEST(DpxDecodeViews, ReadableViewOfAMessage) {
    const Outcome r = run("--hex 652548040102030449040A0B0C0D6C80A106020101020137A203020102A3060201030201090000 "
                          "--hex '62 07 48 05 01 02 03 04 05'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, R"(message 0: 652548040102030449040A0B0C0D6C80A106020101020137A203020102A3060201030201090000
MT: Continue
Originating Transaction Id (otid): 01020304
Destination Transaction Id (dtid): 0a0b0c0d
Component Portion (components)
  Invoke
    Invoke Id: 1
    Operation Code Tag: Local Operation Code
    Operation ID(Invoke): Activity Test
  Return Result (Last)
    Invoke Id: 2
  Return Error
    Invoke Id: 3
    Error Code Tag: Local Error Code
    Error Code: (9)

message 1: 620748050102030405
MT: Begin
Originating Transaction Id (otid): 01020304
errors: left-over bits skipped

)");
}

// Over every sample: --fields all shows each reported field once, in
// order, nested so that a line is at most one level deeper than the one
// before; the values view shows every value field of the decoded-field
// pass once, in order, and nothing else but the names of elements, except
// the folded ones and an object identifier's arcs, shown as one value.
TEST(DpxDecodeViews, TreesShowWhatTheDecodedFieldPassReported) {
    const std::string files = allSampleFiles();
    const Outcome js = run("--format json --pass md " + files);
    const Outcome all = run("--fields all " + files);
    const Outcome values = run(files);
    const Outcome list = run("--fields list --pass md " + files);
    ASSERT_EQ(js.status, 0) << js.err;
    const std::vector<json> objects = js.objects();
    const std::vector<Lines> allTrees = messages(all), valueTrees = messages(values), lists = messages(list);
    ASSERT_EQ(allTrees.size(), objects.size());
    ASSERT_EQ(valueTrees.size(), objects.size());
    ASSERT_EQ(lists.size(), objects.size());
    size_t folded = 0;
    for (size_t m = 0; m < objects.size(); ++m) {
        SCOPED_TRACE(objects[m]["hex"].get<std::string>());
        const json &fields = objects[m]["md"]["fields"];
        const Lines &a = allTrees[m], &v = valueTrees[m];
        const bool flagged = objects[m]["md"]["errorFlags"] != 0;
        ASSERT_EQ(a.size(), fields.size() + (flagged ? 1 : 0));
        ASSERT_EQ(lists[m].size(), fields.size());
        size_t depth = 0, next = 0;
        // The depth of an object identifier shown as one value: the fields
        // deeper down are its arcs.
        size_t arcsUnder = SIZE_MAX;
        for (size_t i = 0; i < fields.size(); ++i) {
            const json &f = fields[i];
            const Kind kind = kindOf(f["id"]);
            const std::string label = trimmed(f["label"]);
            const std::string value = valueOf(f);
            EXPECT_EQ(f["value"], value);
            EXPECT_EQ(lists[m][i], f["text"]);
            EXPECT_EQ(trimmed(a[i]), label.empty() ? value : label + ": " + value);
            const size_t d = (a[i].size() - trimmed(a[i]).size()) / 2;
            EXPECT_LE(d, depth + 1) << a[i];
            depth = d;
            const bool arcs = arcsUnder != SIZE_MAX && d > arcsUnder;
            if (!arcs)
                arcsUnder = SIZE_MAX;
            switch (kind) {
            case Kind::Value: {
                if (arcs || dpxdecode::names::foldedField(f["id"])) {
                    ++folded;
                    break;
                }
                ASSERT_LT(next, v.size()) << label;
                const std::string shown = value.empty() && f["spans"].size() == 1
                                              ? "(" + std::to_string(f["spans"][0][2].get<uint32_t>()) + ")"
                                              : value;
                EXPECT_TRUE(showsValue(trimmed(v[next]), label, shown)) << v[next] << " for " << label << ": " << shown;
                ++next;
                break;
            }
            case Kind::Tag: {
                // The element's name, unless it holds one value only.
                const std::string name =
                    label.size() > 4 && label.substr(label.size() - 4) == " Tag" ? label.substr(0, label.size() - 4)
                                                                                 : label;
                const bool oid = dpxdecode::names::isObjectIdentifier(f["id"]);
                if (next < v.size() && showsElement(trimmed(v[next]), name, oid)) {
                    if (oid && v[next].find(": ") != std::string::npos)
                        arcsUnder = d;
                    ++next;
                }
                ++folded;
                break;
            }
            case Kind::Structure:
                ++folded;
                break;
            }
        }
        if (flagged) {
            ASSERT_LT(next, v.size());
            EXPECT_EQ(v[next++].rfind("errors: ", 0), 0u);
        }
        EXPECT_EQ(next, v.size()) << "lines the decoded-field pass did not report";
    }
    EXPECT_GT(folded, objects.size() * 4); // the samples have tags and lengths to fold
}

TEST(DpxDecodeViews, SummaryNamesErrorsSubscribersAndTimes) {
    const Outcome r = run("--summary " + quote(kCapture));
    ASSERT_EQ(r.status, 0) << r.err;
    const Lines l = r.lines();
    ASSERT_GE(l.size(), 8u);
    EXPECT_EQ(l[0], "frame 4 2026-01-01T00:00:00.003000Z pc 1>2 ssn 146>146 gt ->- Begin otid=10000000 dtid=- "
                    "CAP v3 | invoke 1 initialDP sk=1256 imsi=262012301289161 called=49542205879 "
                    "calling=491589062762 event=Collected Info.");
    EXPECT_EQ(l[7], "frame 8 2026-01-01T00:00:00.007000Z pc 2>1 ssn 146>146 gt ->- End otid=- dtid=10000002 | "
                    "error 1 parameterOutOfRange");
    EXPECT_EQ(l[10], "frame 10 2026-01-01T00:00:00.009000Z pc 2>1 ssn 146>146 gt ->- End otid=- dtid=10000001 | "
                     "invoke 4 releaseCall cause=User Busy (17)");

    // The same times in each form, the first message being the base of the
    // relative ones.
    for (const auto &[form, first, second] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"utc", "2026-01-01T00:00:00.003000Z", "2026-01-01T00:00:00.004000Z"},
             {"epoch", "1767225600.003000000", "1767225600.004000000"},
             {"relative", "0.000000", "0.001000"}}) {
        const Lines t = run("--summary --time " + form + " " + quote(kCapture)).lines();
        ASSERT_GE(t.size(), 2u);
        EXPECT_EQ(t[0].substr(0, 8 + first.size()), "frame 4 " + first) << form;
        EXPECT_EQ(t[1].substr(0, 8 + second.size()), "frame 5 " + second) << form;
        const Lines text = run("--pass view --time " + form + " " + quote(kCapture)).lines();
        EXPECT_EQ(text[0].rfind("frame 4 at " + first + ": opc 1, dpc 2, called SSN 146, calling SSN 146, "
                                                         "called GT -, calling GT -",
                                0),
                  0u)
            << text[0];
    }

    // JSON: one object a message, the statistics by name.
    const Outcome j = run("--summary --stats --format json " + quote(kCapture));
    ASSERT_EQ(j.status, 0) << j.err;
    const std::vector<json> o = j.objects();
    ASSERT_EQ(o.size(), l.size() + 1);
    EXPECT_EQ(o[0]["time"], "2026-01-01T00:00:00.003000Z");
    EXPECT_EQ(o[0]["cap_version"], 3);
    EXPECT_EQ(o[0]["called_gt"], nullptr);
    EXPECT_EQ(o[0]["components"][0]["imsi"], "262012301289161");
    EXPECT_EQ(o[0]["components"][0]["service_key"], 1256);
    EXPECT_EQ(o[7]["components"][0]["error"], "parameterOutOfRange");
    EXPECT_EQ(o[7]["components"][0]["error_code"], 8);
    const json &stats = o.back()["stats"];
    EXPECT_EQ(stats["errors"], json::parse(R"({"missingParameter":1,"parameterOutOfRange":1})"));
    EXPECT_EQ(stats["operations"]["initialDP"], 7);
    EXPECT_EQ(stats["causes"]["User Busy (17)"], 3);
}

// With nothing else reading the decoded fields, the host is told to keep
// only those the summary and the statistics read.  Over every sample, with
// one and with two workers, they must come out as they do from every field
// (kept because the fields are shown as well).
TEST(DpxDecodeViews, SummaryFromItsOwnFieldsEqualsSummaryFromEveryField) {
    std::string inputs = allSampleFiles() + quote(kCapture);
    for (const char *f : {"gprs.txt", "sms.txt", "callflow.hex"})
        inputs += " " + quote(kSamples + f);
    const Outcome every = run("--summary --stats --format json --pass md " + inputs);
    ASSERT_EQ(every.status, 0) << every.err;
    std::vector<json> want;
    for (const json &o : every.objects())
        if (!o.contains("hex"))
            want.push_back(o);
    ASSERT_GT(want.size(), 100u);
    for (const std::string jobs : {"1", "2"}) {
        const Outcome own = run("--summary --stats --format json --jobs " + jobs + " " + inputs);
        ASSERT_EQ(own.status, 0) << own.err;
        EXPECT_EQ(own.objects(), want) << "--jobs " << jobs;
    }
}

// Every key entry's text against the decoded-field pass: digits and
// transaction ids as the field shows them, codes as the field's number.
TEST(DpxDecodeViews, KeyTextsCarryTheKeyFieldValues) {
    const std::string files = allSampleFiles() + quote(kCapture);
    const Outcome js = run("--format json --pass md,keys " + files);
    ASSERT_EQ(js.status, 0) << js.err;
    const std::vector<json> objects = js.objects();
    std::map<uint32_t, size_t> checked;
    for (size_t m = 0; m < objects.size(); ++m) {
        const json &o = objects[m];
        SCOPED_TRACE(o["hex"].get<std::string>());
        for (const json &e : o["keys"]["entries"]) {
            if (e.contains("overflow"))
                continue;
            const uint32_t entry = e["index"];
            // The last field that set this entry.
            const json *field = nullptr;
            for (const json &f : o["md"]["fields"]) {
                const size_t i = camel::fieldIndex(f["id"]);
                if (i < camel::kFieldCount && camel::kFields[i].keyEntry == int(entry))
                    field = &f;
            }
            ASSERT_NE(field, nullptr) << entry;
            // An octet key read from one span is a code; one read from two
            // half-octet spans (a two-digit MNC) is digits.
            if (camel::kFields[camel::fieldIndex((*field)["id"])].keyForm == camel::KeyForm::Octet &&
                (*field)["spans"].size() == 1) {
                const uint32_t code = (*field)["spans"][0][2].get<uint32_t>() & 0xFF;
                EXPECT_EQ(e["text"], std::to_string(code));
            } else {
                EXPECT_EQ(e["text"], valueOf(*field)) << entry;
            }
            ++checked[entry];
        }
    }
    // Codes, digits and transaction ids were all met.
    for (const uint32_t entry : {0u, 4u, 5u, 8u, 10u, 15u, 17u, 23u, 26u, 29u})
        EXPECT_GT(checked[entry], 0u) << entry;
}

// Global-title digits of SCCP addresses: the indicator says what precedes
// the digits and whether an odd count leaves a filler.
TEST(DpxDecodeViews, GlobalTitleDigitsOfSccpAddresses) {
    namespace cap = dpxdecode::capture;
    const struct {
        const char *name;
        std::vector<uint8_t> called;
        bool ansi;
        const char *digits;
    } cases[] = {
        {"ITU GTI 4, odd", {0x12, 0x92, 0x00, 0x11, 0x04, 0x94, 0x21, 0x43, 0x05}, false, "4912345"},
        {"ITU GTI 4 after point code, even", {0x13, 0x01, 0x02, 0x92, 0x00, 0x12, 0x04, 0x94, 0x21}, false, "4912"},
        {"ITU GTI 1, odd", {0x06, 0x92, 0x84, 0x21, 0x03}, false, "123"},
        {"ITU GTI 2: every half-octet", {0x0A, 0x92, 0x07, 0x21, 0x43}, false, "1234"},
        {"ITU without global title", {0x42, 0x92}, false, ""},
        {"ANSI GTI 1, odd", {0x05, 0x92, 0x00, 0x11, 0x21, 0x03}, true, "123"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // UDT, class 0, pointers to called, calling and data.
        std::vector<uint8_t> m{0x09, 0x00, 0x03, uint8_t(3 + c.called.size()), uint8_t(5 + c.called.size()),
                               uint8_t(c.called.size())};
        m.insert(m.end(), c.called.begin(), c.called.end());
        // Calling: SSN only (the SSN indicator is bit 1 in ANSI, bit 2 in ITU).
        m.insert(m.end(), {0x02, uint8_t(c.ansi ? 0x41 : 0x42), 0x92, 0x02, 0x61, 0x00});
        const cap::SccpOut s = cap::parseSccp(cap::Bytes{m.data(), m.size()}, c.ansi);
        ASSERT_EQ(s.skip, cap::Skip::None);
        EXPECT_EQ(std::string(s.called.gt.digits, s.called.gt.size), c.digits);
        EXPECT_EQ(s.called.ssn, 0x92);
        EXPECT_EQ(s.calling.gt.size, 0);
        EXPECT_EQ(s.data.size, 2u);
    }
}

TEST(DpxDecodeViews, VersionNamesTheInterface) {
    const Outcome r = run("--version");
    EXPECT_EQ(r.status, 0) << r.err;
    const Lines l = r.lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].rfind("dpx-decode ", 0), 0u);
    EXPECT_EQ(l[2], "interface version QZ1.02.01");
}

} // namespace
