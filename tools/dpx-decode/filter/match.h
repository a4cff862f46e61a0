// --match EXPR: which messages to show.
//
//   NAME=VALUE[,VALUE...]   equal to any of the values
//   NAME~PREFIX[,PREFIX...] starts with any of them
//   NAME!=VALUE[,VALUE...]  equal to none of them (also when the message
//                           has no such value)
//   error                   has a Return Error, a Reject or an abort
//   flags                   the decoder set an error flag
//   or                      (an expression of its own) starts another group
//
// The expressions of a group must all hold; a message is selected when
// any group holds.  NAME is one of the message's facts (imsi, msisdn,
// calling, called, charge, operation, error, cause, event, serviceKey,
// tid, otid, dtid, ssn, pc, opc, dpc, type, flags) or the label of any
// decoded field ("Service Key=7"; blanks at the ends and case do not
// count).  Operations, errors, causes and events are given by number or
// by name (the module's names and the ASN.1 names alike: "initialDP",
// "Initial DP", "cause=User Busy", "cause~Normal", "event=O. Answer").
// Everything is compared with the message's facts and the numbers the
// module built for its fields, never with a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "facts/facts.h"

namespace dpxdecode {

class MessageFilter {
public:
    // Parses every expression; on the first one that names nothing known or
    // has a value that cannot be, returns false with the reason (one line,
    // listing the names) in `error`.
    bool parse(const std::vector<std::string> &expressions, std::string &error);
    // The names of the facts a condition may test (NAME in NAME=VALUE),
    // for error messages and the help.
    static std::vector<std::string_view> names();

    bool empty() const { return groups_.empty(); }
    // True when some condition reads decoded fields by label (the host must
    // then keep every field).
    bool readsLabels() const { return readsLabels_; }

    // `md` may be null: label conditions then fail.
    bool matches(const facts::Message &m, const MdOut *md) const;

    enum class What : uint8_t {
        Imsi, Calling, Called, Charge, Operation, Error, AnyError, Flags, Cause, Event, ServiceKey,
        Tid, Otid, Dtid, Ssn, Pc, Opc, Dpc, Type, Label
    };
    enum class Op : uint8_t { Equal, Prefix, NotEqual };
    // One value a condition compares with.
    struct Value {
        std::string text;        // normalised: lower case (digits, ids, labels) or folded (names)
        int64_t number = -1;     // as a number, where it is one
        std::vector<facts::Code> codes; // codes a name stands for (field 0: any field)
    };
    struct Condition {
        What what = What::Label;
        Op op = Op::Equal;
        std::vector<Value> values;
        std::vector<uint32_t> fields; // a label condition's field ids
    };

private:
    bool holdsAny(const Condition &c, const facts::Message &m, const MdOut *md) const;
    std::vector<std::vector<Condition>> groups_;
    bool readsLabels_ = false;
};

} // namespace dpxdecode
