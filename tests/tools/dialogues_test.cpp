// Dialogue grouping and the message filters on hand-made message facts:
// pre-arranged ends, the time-out, the limit on open dialogues; filter
// expressions and their errors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogues/tracker.h"
#include "facts/catalogue.h"
#include "filter/match.h"

namespace {

using namespace dpxdecode::dialogues;
using dpxdecode::MessageFilter;

End end(uint32_t pc) { return End{true, pc, true, 146}; }

struct Msg {
    MessageType type;
    const char *otid, *dtid;
    uint32_t fromPc, toPc;
    int64_t ms;
    std::vector<int32_t> ops = {};
};

MessageFacts facts(const Msg &m, uint64_t index) {
    MessageFacts f;
    f.index = index;
    f.hasOrigin = true;
    f.frame = index + 1;
    f.seconds = 1767225600 + m.ms / 1000;
    f.nanoseconds = uint32_t(m.ms % 1000) * 1000000u;
    f.from = end(m.fromPc);
    f.to = end(m.toPc);
    f.type = m.type;
    f.otid = m.otid;
    f.dtid = m.dtid;
    for (int32_t op : m.ops) {
        dpxdecode::facts::Component &c = f.add(dpxdecode::facts::ComponentKind::Invoke);
        c.invokeId = 1;
        c.operation = {1066, op};
    }
    return f;
}

// What the tracker wrote out, one line per dialogue:
// "outcome/closedBy frames direction-letters" (B: Begin not seen).
std::vector<std::string> track(const std::vector<Msg> &msgs, TrackerLimits limits = {}) {
    std::vector<std::string> out;
    DialogueTracker t(limits, [&](const Dialogue &d) {
        std::string s = std::string(outcomeName(d.outcome)) + '/' + closedByName(d.closedBy) + ' ';
        for (const DialogueMessage &m : d.messages)
            s += std::to_string(m.facts.frame) + (m.forward ? '>' : '<');
        if (!d.beginSeen)
            s += " B";
        out.push_back(s);
    });
    for (size_t i = 0; i < msgs.size(); ++i) {
        MessageFacts f = facts(msgs[i], i);
        t.add(f, false);
    }
    t.finish();
    return out;
}

constexpr auto B = MessageType::Begin, C = MessageType::Continue, E = MessageType::End;

// How dialogues end when no End or Abort says so, and an End alone (the
// ends by End and Abort, reused ids and missing Begins are checked on
// generated call flows by follow_check).
TEST(Dialogues, EndsWithoutAnEndOrAbort) {
    struct Case {
        const char *what;
        std::vector<Msg> msgs;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"pre-arranged end: the id given out again",
         {{B, "0a", "", 1, 2, 0}, {C, "0b", "0a", 2, 1, 5}, {B, "0a", "", 1, 2, 9}},
         {"ended/prearranged 1>2<", "open/captureEnd 3>"}},
        {"pre-arranged end: silence after a release",
         {{B, "0a", "", 1, 2, 0}, {C, "0b", "0a", 2, 1, 5, {22}}, {B, "77", "", 5, 6, 70000}},
         {"ended/prearranged 1>2<", "open/captureEnd 3>"}},
        {"silent past the time-out",
         {{B, "0a", "", 1, 2, 0}, {C, "0b", "0a", 2, 1, 5, {31}}, {B, "77", "", 5, 6, 60006}},
         {"open/timeout 1>2<", "open/captureEnd 3>"}},
        {"not yet silent for the time-out", {{B, "0a", "", 1, 2, 0}, {C, "0b", "0a", 2, 1, 5}, {C, "0a", "0b", 1, 2, 60004}},
         {"open/captureEnd 1>2<3>"}},
        {"End alone", {{E, "", "0a", 2, 1, 0}}, {"ended/end 1< B"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(track(c.msgs), c.want) << c.what;
}

TEST(Dialogues, OpenDialoguesAreBounded) {
    TrackerLimits limits;
    limits.maxOpen = 100;
    limits.maxMessages = 2;
    size_t written = 0, evicted = 0, kept = 0;
    uint64_t dropped = 0;
    DialogueTracker t(limits, [&](const Dialogue &d) {
        ++written;
        evicted += d.closedBy == ClosedBy::Evicted;
        kept += d.messages.size();
        dropped += d.droppedMessages;
    });
    for (uint32_t i = 0; i < 1000; ++i) {
        const std::string tid = std::to_string(i);
        MessageFacts f = facts({B, tid.c_str(), "", 1, 2, i}, i);
        t.add(f, false);
        ASSERT_LE(t.openCount(), 100u);
    }
    // One dialogue of five messages keeps two and counts the rest.
    for (uint32_t i = 0; i < 4; ++i) {
        MessageFacts f = facts({C, "x", "999", 2, 1, 1000 + i}, 1000 + i);
        t.add(f, false);
    }
    t.finish();
    EXPECT_EQ(written, 1000u);
    EXPECT_EQ(evicted, 900u);
    EXPECT_EQ(kept, 1001u);
    EXPECT_EQ(dropped, 3u);
}

// The filters name fields and values as the loaded module's catalogue does.
class Filters : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dpxdecode::Module module;
        module.getTable = &dp_DLLGetTable;
        ASSERT_TRUE(dpxdecode::loadCatalogue(module));
    }

    // A Continue with an Invoke of Initial DP (its facts) and of
    // RequestReportBCSMEvent, then a Return Error.
    static MessageFacts message() {
        MessageFacts f = facts({C, "10000001", "80000001", 100, 200, 0, {0, 23}}, 0);
        dpxdecode::facts::Component &idp = f.components()[0];
        idp.imsi = "262011234567890";
        idp.called = "4912345";
        idp.calling = "491720000001";
        idp.serviceKey = 1256;
        idp.cause = {1480, 17};
        idp.events.push_back({1557, 7});
        dpxdecode::facts::Component &e = f.add(dpxdecode::facts::ComponentKind::Error);
        e.invokeId = 2;
        e.error = {1070, 7};
        return f;
    }

    static bool selects(const std::vector<std::string> &exprs, const MessageFacts &f, const dpxdecode::MdOut &md) {
        MessageFilter filter;
        std::string error;
        EXPECT_TRUE(filter.parse(exprs, error)) << exprs[0] << ": " << error;
        return filter.matches(f, &md);
    }
};

TEST_F(Filters, ExpressionsSelectByFactsAndLabels) {
    const MessageFacts f = message();
    dpxdecode::MdOut md;
    dpxdecode::DecodedOut serviceKey{};
    serviceKey.text = "  Service Key=1256";
    serviceKey.textLength = 18;
    serviceKey.label = "Service Key";
    serviceKey.labelLength = 11;
    serviceKey.fieldId = 1611;
    serviceKey.value = 1256;
    md.fields = std::span(&serviceKey, 1);

    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"imsi=262011234567890"}, true},
        {{"imsi~26201"}, true},
        {{"imsi=26201"}, false},
        {{"imsi=1,262011234567890"}, true}, // any of a list
        {{"imsi=1,2"}, false},
        {{"imsi!=1,2"}, true},
        {{"imsi!=262011234567890"}, false},
        {{"charge!=5"}, true}, // no charge number: none of the values
        {{"msisdn=491720000001"}, true},
        {{"calling~4917", "called~49"}, true},
        {{"called~49", "charge~49"}, false}, // all of a group must hold
        {{"charge~49", "or", "called~49"}, true}, // one group of several
        {{"charge~49", "or", "type=begin"}, false},
        {{"operation=initialDP"}, true},
        {{"operation=Initial DP", "op=23"}, true},
        {{"operation=connect,releaseCall"}, false},
        {{"operation=connect,requestReportBCSMEvent"}, true},
        {{"op~initialDP"}, true},
        {{"error=missingParameter"}, true},
        {{"error=7"}, true},
        {{"error"}, true},
        {{"flags"}, false},
        {{"cause=17", "serviceKey=1256"}, true},
        {{"cause=User Busy"}, true},
        {{"cause~user"}, true},
        {{"cause~Normal"}, false},
        {{"event=7"}, true},
        {{"event=O. Answer"}, true},
        {{"event~o. answer"}, true},
        {{"event=O. Disconnect"}, false},
        {{"tid=80000001"}, true},
        {{"otid=80000001"}, false},
        {{"pc=200", "ssn=146"}, true},
        {{"opc=200"}, false},
        {{"type=continue"}, true},
        {{"type!=begin,end"}, true},
        {{"Service Key=1256"}, true},
        {{"service key~12"}, true},
        {{"Service Key=7"}, false},
    };
    for (const auto &[exprs, want] : cases)
        EXPECT_EQ(selects(exprs, f, md), want) << exprs[0] << (exprs.size() > 1 ? " " + exprs[1] : "");

    MessageFacts clean = facts({B, "01", "", 1, 2, 0, {0}}, 0);
    clean.errorFlags = 4;
    EXPECT_FALSE(selects({"error"}, clean, md));
    EXPECT_TRUE(selects({"flags"}, clean, md));
    clean.type = MessageType::Abort;
    EXPECT_TRUE(selects({"error"}, clean, md));
}

TEST_F(Filters, WhatNamesNothingKnownIsRefusedOnOneLineListingTheNames) {
    for (const char *bad : {"imsi", "=5", "colour=blue", "operation=frobnicate", "error=noSuchError",
                            "cause=abc", "event=Nothing Like It", "imsi=12x4", "type=hello", "operation=300x",
                            "flags=1", "or"}) {
        MessageFilter filter;
        std::string error;
        EXPECT_FALSE(filter.parse({bad}, error)) << bad;
        EXPECT_NE(error.find("--match"), std::string::npos) << bad;
        EXPECT_NE(error.find("imsi, msisdn"), std::string::npos) << bad;
        EXPECT_EQ(error.find('\n'), std::string::npos) << bad;
    }
}

} // namespace
