// --stats srt: response times measured inside each dialogue (the categories
// other analyzers use, under their names, and the pairs an IN engineer asks
// about), in total and optionally per SCF or service key; dialogue
// durations; and counts per operation, error, release cause, event type and
// service key.  Fed with dialogues as the dialogue layer closes them.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialogues/tracker.h"

namespace dpxdecode::views {

// How --stats srt groups the response times besides the total: by the
// SCF's address (global title, else point code and SSN) or by service key.
enum class SrtGrouping : uint8_t { None, Scf, ServiceKey };

// count, min, max, mean and nearest-rank percentiles of a set of times, and
// the frames that ended the smallest and the largest (0: not from a capture).
struct TimeSummary {
    uint64_t count = 0;
    double min = 0, max = 0, mean = 0, p50 = 0, p90 = 0, p95 = 0, p99 = 0; // seconds
    uint64_t minFrame = 0, maxFrame = 0;
};

// The times of one category.  The median and the percentiles need every
// time: they are kept as 8-byte nanoseconds (a million answered calls, some
// six times each, hold about 50 MB); the frames only for the smallest and
// the largest (the earliest frame among equal times).
class TimeSet {
public:
    void add(int64_t ns, uint64_t frame);
    void add(const TimeSet &other);
    uint64_t count() const { return ns_.size(); }
    TimeSummary summary() const;

private:
    void keep(int64_t minNs, uint64_t minFrame, int64_t maxNs, uint64_t maxFrame);
    std::vector<int64_t> ns_;
    int64_t min_ = 0, max_ = 0;
    uint64_t minFrame_ = 0, maxFrame_ = 0;
};

// Every response time measured in one dialogue, as (category, nanoseconds)
// in the order of the categories, into `out` (cleared first).
void dialogueResponseTimes(const dialogues::Dialogue &d, std::vector<std::pair<const char *, int64_t>> &out);

class ResponseTimes {
public:
    explicit ResponseTimes(SrtGrouping by = SrtGrouping::None);
    void add(const dialogues::Dialogue &d);
    // Text: a table of the categories measured at least once (count, min,
    // max, mean, median, p95, frames of the min and max), one more per group,
    // then the dialogue durations and the counts.  JSON: one object, the
    // same numbers (and p90, p99) under snake_case names.
    void write(std::ostream &os, bool json) const;

private:
    // value -> (name, count)
    using Counts = std::map<int64_t, std::pair<std::string, uint64_t>>;
    struct Group {
        std::string title;            // "SCF pc 2 ssn 146", "service key 7"
        nlohmann::ordered_json names; // the group's members in JSON
        uint64_t dialogues = 0;
        std::vector<TimeSet> times; // by category
    };
    SrtGrouping by_;
    // Keyed by (service key, SCF address): sorted by key number, then address.
    std::map<std::pair<int64_t, std::string>, Group> groups_;
    std::vector<TimeSet> durations_; // by outcome
    Counts operations_, errors_, releaseCauses_, eventTypes_, serviceKeys_;
    uint64_t dialogues_ = 0;
};

} // namespace dpxdecode::views
