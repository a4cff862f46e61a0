// Output text put together in one reused buffer and written at once,
// rather than a stream insertion per value.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dpxdecode {

// The buffer only grows; a piece of known size is written into room made
// for it in one step.
struct Text {
    std::vector<char> buf = std::vector<char>(1 << 16);
    char *data = buf.data();
    size_t capacity = buf.size();
    size_t n = 0;

    // Room for `k` more characters, at the end of the text.
    char *room(size_t k) {
        if (capacity - n < k) [[unlikely]]
            grow(k);
        return data + n;
    }
    void grow(size_t k) {
        buf.resize(std::max(capacity * 2, n + k));
        data = buf.data();
        capacity = buf.size();
    }
    void put(const char *v, size_t k) {
        std::memcpy(room(k), v, k);
        n += k;
    }
    Text &operator<<(std::string_view v) {
        put(v.data(), v.size());
        return *this;
    }
    Text &operator<<(const char *v) { return *this << std::string_view(v); }
    Text &operator<<(char v) {
        *room(1) = v;
        ++n;
        return *this;
    }
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    Text &operator<<(T v) {
        char *at = room(24);
        n += size_t(std::to_chars(at, at + 24, v).ptr - at);
        return *this;
    }
    std::string_view view() const { return {data, n}; }
};

} // namespace dpxdecode
