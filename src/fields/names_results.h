// Value names of Return Result (Last) and Return Error contents.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "camel_operations.h"
#include "fields/field_def.h"

namespace camel::names {

// The Return Result's operation code field names the operations whose row
// gives a result name, in this order (the order the value table serves
// them in).
inline constexpr uint32_t kResultNameOrder[] = {55, 70, 72, 76, 80, 48, 32};

namespace detail {
struct ResultName {
    uint32_t code;
    const char *name;
};
#define CAMEL_RESULT_NAME_(code, name, asn1Name, resultName, ...) {code, resultName},
inline constexpr ResultName kResultNames[] = {CAMEL_OPERATIONS(CAMEL_RESULT_NAME_)};
#undef CAMEL_RESULT_NAME_

consteval std::array<ValueName, std::size(kResultNameOrder)> resultOperationNames() {
    size_t named = 0;
    for (const ResultName &r : kResultNames)
        named += r.name != nullptr;
    if (named != std::size(kResultNameOrder))
        throw "kResultNameOrder lists other operations than those with a result name";
    std::array<ValueName, std::size(kResultNameOrder)> t{};
    for (size_t i = 0; i < t.size(); ++i) {
        for (const ResultName &r : kResultNames)
            if (r.code == kResultNameOrder[i] && r.name != nullptr)
                t[i] = ValueName{r.code, r.name};
        if (t[i].name == nullptr)
            throw "kResultNameOrder lists an operation without a result name";
    }
    return t;
}
} // namespace detail

inline constexpr auto kResultOperation = detail::resultOperationNames();

inline constexpr ValueName kReceivedInformation[] = {{0x80, "Digits Response Tag"}};

inline constexpr ValueName kErrorCodeTag[] = {{0x02, "Local Error Code"},
                                              {0x06, "Global Error Code"}};

// The error code field names each code the error table's row names.
#define CAMEL_ERROR_NAME_(code, name, ...) {code, name},
inline constexpr ValueName kErrorCode[] = {CAMEL_ERRORS(CAMEL_ERROR_NAME_)};
#undef CAMEL_ERROR_NAME_

inline constexpr ValueName kCancelProblem[] = {
    {0, "Unknown Operation"}, {1, "Too Late"}, {2, "Operation Not Cancellable"}};

inline constexpr ValueName kRequestedInfoError[] = {{1, "Unknown Requested Info"},
                                                    {2, "Requested Info Not Available"}};

inline constexpr ValueName kUnavailableNetworkResource[] = {
    {0, "Unavailableresources"},
    {1, "Component Failure"},
    {2, "Basic Call Processingexception"},
    {3, "Resource Status Failure"},
    {4, "End User Failure"},
};

inline constexpr ValueName kTaskRefused[] = {{0, "Generic"}, {1, "Unobtainable"}, {2, "Congestion"}};

} // namespace camel::names
