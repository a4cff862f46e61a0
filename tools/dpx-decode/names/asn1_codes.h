// CAMEL operation and error codes under their ASN.1 names (3GPP TS 29.078:
// initialDP, eventReportBCSM, missingParameter, ...), the names analysts
// search for and other analyzers show.  One table for the filters, the
// statistics and the readable tree, taken from the operation and error
// lists the module is built from (include/camel_operations.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "camel_operations.h"

namespace dpxdecode::names {

struct CodeName {
    int32_t code;
    const char *name;
};

namespace detail {

// The rows in the order of their codes (the lists' order is the module's
// comparison order).
template <size_t N>
constexpr std::array<CodeName, N> byCode(std::array<CodeName, N> rows) {
    std::sort(rows.begin(), rows.end(), [](const CodeName &a, const CodeName &b) { return a.code < b.code; });
    return rows;
}

#define DPX_ASN1_OPERATION_(code, name, asn1Name, ...) CodeName{code, asn1Name},
#define DPX_ASN1_OTHER_OPERATION_(code, asn1Name) CodeName{code, asn1Name},
#define DPX_ASN1_ERROR_(code, name, asn1Name, ...) CodeName{code, asn1Name},
inline constexpr std::array kOperationRows{
    CAMEL_OPERATIONS(DPX_ASN1_OPERATION_) CAMEL_OTHER_OPERATIONS(DPX_ASN1_OTHER_OPERATION_)};
inline constexpr std::array kErrorRows{CAMEL_ERRORS(DPX_ASN1_ERROR_)};
#undef DPX_ASN1_OPERATION_
#undef DPX_ASN1_OTHER_OPERATION_
#undef DPX_ASN1_ERROR_

// The rows of a std::array as a plain array, which the tables are (callers
// take them as const CodeName (&)[N]).
template <const auto &Rows, typename Indexes>
struct PlainArray;
template <const auto &Rows, size_t... I>
struct PlainArray<Rows, std::index_sequence<I...>> {
    static constexpr CodeName rows[] = {Rows[I]...};
};
template <const auto &Rows>
inline constexpr const CodeName (&plainArray)[Rows.size()] =
    PlainArray<Rows, std::make_index_sequence<Rows.size()>>::rows;

inline constexpr auto kOperationsByCode = byCode(kOperationRows);
inline constexpr auto kErrorsByCode = byCode(kErrorRows);

} // namespace detail

// Operation and error codes with their ASN.1 names, in the order of their
// codes, from the one list of operations and errors (camel_operations.h).
inline constexpr const auto &kOperations = detail::plainArray<detail::kOperationsByCode>;
inline constexpr const auto &kErrors = detail::plainArray<detail::kErrorsByCode>;

// The name of `code` in `table`; null for a code it does not list.
constexpr const char *findCode(std::span<const CodeName> table, int32_t code) {
    for (const CodeName &c : table)
        if (c.code == code)
            return c.name;
    return nullptr;
}

// The name of `code` in `table`, or the code in decimal.
inline std::string codeName(std::span<const CodeName> table, int32_t code) {
    const char *name = findCode(table, code);
    return name != nullptr ? std::string(name) : std::to_string(code);
}

inline constexpr const char *operationName(int32_t code) { return findCode(kOperations, code); }
inline constexpr const char *errorName(int32_t code) { return findCode(kErrors, code); }

} // namespace dpxdecode::names
