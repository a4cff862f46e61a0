// --flow FILE.svg: a sequence diagram of the selected dialogues, one page
// per dialogue under an index page (docs/dpx-decode.md says why).  A page
// has one lane per node of its dialogue (point code and SSN), the switching
// side (gsmSSF, smsSSF, gprsSSF) left and the gsmSCF right; each message is
// an arrow labelled with its type and, one line each, its components with
// their key parameters (service key, event, cause, charging), wrapped to the
// room between the lanes.  Time runs down the page one row per message; a
// long silence is a marked gap; every row carries its time and frame.  The
// picture is 1400 px wide whatever the number of nodes.  Each page is an
// SVG view: FILE.svg#dialogue-12 opens dialogue 12, #index the index.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "dialogues/tracker.h"
#include "views/output.h"

namespace dpxdecode::views {

// Greedy word wrap to lines of at most `chars` characters (UTF-8 sequences
// counted as one); a word longer than a line is split.
std::vector<std::string> wrapText(const std::string &text, size_t chars);

class FlowPicture {
public:
    // Times are in `time`'s form (a UTC time without its date, which the
    // page's title holds).
    explicit FlowPicture(TimeFormatter &time, size_t maxMessages = 5000) : time_(time), maxMessages_(maxMessages) {}

    // Takes the dialogue's messages (up to the limit; the rest are counted).
    void add(const dialogues::Dialogue &d);
    void write(std::ostream &os) const;

    size_t omitted() const { return omitted_; }

private:
    struct Lane {
        bool scf;
        std::string role, node, gt;
    };
    struct Arrow {
        int64_t timeNs;
        bool hasTime;
        bool fromScf;
        size_t from, to; // lanes of the page
        std::string when, where; // time and frame (or message index)
        std::vector<std::string> label; // the type, then one item per component
        std::string detail;             // the tooltip
    };
    struct Page {
        uint64_t dialogue;
        std::string title, parties, index; // the page's two heading lines, its line in the index
        std::vector<Lane> lanes;
        std::vector<Arrow> arrows;
    };
    TimeFormatter &time_;
    size_t maxMessages_;
    size_t messages_ = 0;
    size_t omitted_ = 0;
    std::vector<Page> pages_;
};

} // namespace dpxdecode::views
