/*
 * Tallies decoded messages by type, CAP version, component name per kind, service key, cause,
 * single event and error flag. write prints these with the capture's frame and skip counts, either
 * as one JSON object under "stats" or as text lines. add runs once per message, and write reads
 * each map in key order.
 */
#include "statistics.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "output.h"
#include "summary.h"

namespace dpxdecode {

void Statistics::add(const facts::Message &m) {
    ++messages_;
    // Messages of unknown type are tallied under "(none)"; a CAP version of 0 is not counted.
    ++types_[m.type == facts::MessageType::Unknown ? "(none)" : facts::typeName(m.type)];
    if (m.capVersion != 0)
        ++versions_[std::to_string(m.capVersion)];
    for (const facts::Component &c : m.components()) {
        const std::string_view name = componentName(c);
        std::map<std::string, uint64_t> *const byKind[] = {&operations_, &results_, &errors_, &rejects_};
        // byKind is indexed by the kind's numeric value, so its order must follow ComponentKind's
        // enumerators. An empty name counts as "(not decoded)".
        ++(*byKind[size_t(c.kind)])[name.empty() ? std::string("(not decoded)") : std::string(name)];
        if (c.serviceKey != facts::kNone)
            ++serviceKeys_[std::to_string(c.serviceKey)];
        // Each of the three causes that is present is counted on its own, under its name.
        for (const facts::Code *cause : {&c.cause, &c.failureCause, &c.rpCause})
            if (cause->present())
                ++causes_[std::string(facts::name(*cause))];
        // A list of several is what is armed, not what happened.
        if (c.events.size() == 1)
            ++events_[std::string(facts::name(c.events[0]))];
    }
    // Walks each bit of the 32-bit mask until the shift overflows to 0. Every set bit is counted
    // separately, so flags 0b101 add one to two entries.
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
        if (m.errorFlags & bit)
            ++flags_[describeErrorFlags(bit)];
}

void Statistics::write(std::ostream &os, const InputReport &input, bool json) const {
    std::map<std::string, uint64_t> skipped;
    // Index 0 is left out, and reasons with a zero count are omitted.
    for (size_t i = 1; i < capture::kSkipCount; ++i)
        if (input.skips[i] != 0)
            skipped[capture::skipName(capture::Skip(i))] = input.skips[i];
    const struct {
        const char *json, *text;
        const std::map<std::string, uint64_t> *counts;
    } groups[] = {{"types", "message type", &types_},
                  {"cap_versions", "CAP version", &versions_},
                  {"operations", "operation", &operations_},
                  {"results", "result", &results_},
                  {"errors", "error", &errors_},
                  {"rejects", "reject", &rejects_},
                  {"service_keys", "service key", &serviceKeys_},
                  {"causes", "cause", &causes_},
                  {"events", "event", &events_},
                  {"flags", "error flag", &flags_},
                  {"skipped", "skipped", &skipped}};
    if (json) {
        nlohmann::ordered_json j{{"frames", input.frames}, {"messages", messages_}};
        for (const auto &g : groups)
            j[g.json] = *g.counts;
        os << nlohmann::ordered_json{{"stats", std::move(j)}}.dump(-1, ' ', false,
                                                                  nlohmann::json::error_handler_t::replace)
           << '\n';
        return;
    }
    os << "stats: " << input.frames << " frames, " << messages_ << " messages\n";
    for (const auto &g : groups)
        for (const auto &[name, count] : *g.counts)
            os << g.text << ' ' << name << ": " << count << '\n';
}

} // namespace dpxdecode
