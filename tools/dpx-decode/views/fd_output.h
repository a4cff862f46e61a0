// Standard output through one large buffer, written with one write(2)
// each time it fills.  The library's file buffer writes every piece of a
// kilobyte or more straight away: a system call for nearly every message
// of the readable view.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <vector>

namespace dpxdecode {

class FdOutput final : public std::streambuf {
public:
    // Becomes `stream`'s buffer until destroyed, writing to `fd`.
    FdOutput(std::ostream &stream, int fd, size_t size = size_t(1) << 18)
        : stream_(stream), fd_(fd), buf_(size), previous_(stream.rdbuf(this)) {
        setp(buf_.data(), buf_.data() + buf_.size());
    }
    ~FdOutput() override {
        stream_.flush();
        stream_.rdbuf(previous_);
    }
    FdOutput(const FdOutput &) = delete;
    FdOutput &operator=(const FdOutput &) = delete;

protected:
    int sync() override { return drain() ? 0 : -1; }
    int_type overflow(int_type c) override {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char *s, std::streamsize n) override {
        if (epptr() - pptr() < n) {
            // A piece larger than the whole buffer goes out on its own.
            if (!drain())
                return 0;
            if (epptr() - pptr() < n)
                return writeAll(s, size_t(n)) ? n : 0;
        }
        std::memcpy(pptr(), s, size_t(n));
        pbump(int(n));
        return n;
    }

private:
    bool drain() {
        const size_t n = size_t(pptr() - pbase());
        setp(buf_.data(), buf_.data() + buf_.size());
        return n == 0 || writeAll(buf_.data(), n);
    }
    bool writeAll(const char *p, size_t n) {
        while (n != 0) {
            const ssize_t k = write(fd_, p, n);
            if (k < 0 && errno == EINTR)
                continue;
            if (k <= 0)
                return false;
            p += k;
            n -= size_t(k);
        }
        return true;
    }

    std::ostream &stream_;
    int fd_;
    std::vector<char> buf_;
    std::streambuf *previous_;
};

} // namespace dpxdecode
