#include "pool.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <new>
#include <type_traits>

#include "records.h"

namespace dpxdecode::parallel {
namespace {

constexpr size_t align8(size_t n) { return (n + 7) & ~size_t(7); }

// Who holds the batch in a slot.
enum SlotState : uint32_t {
    kHeld = 0,     // the ordered side: filling it, writing it out or decoding it
    kQueued = 1,   // waiting for a worker
    kDecoded = 2,  // a worker has put its output in the slot
    kClaimed = 16, // plus the worker's number: being decoded by it
};

// The head of a slot, written by the ordered side before the batch is
// queued and by the worker (done, outputUsed) before it is marked decoded;
// the state's release and acquire order the rest.
struct SlotHeader {
    std::atomic<uint32_t> state{kHeld};
    // The batch's number (its low 32 bits, compared as serial numbers: a
    // few times kMaxJobs batches are in flight at most), read by workers choosing
    // the oldest.
    std::atomic<uint32_t> batch{0};
    uint32_t count = 0; // messages in the input area
    uint32_t done = 0;  // the first `done` have their output in the output area
    uint64_t inputUsed = 0;
    uint64_t outputUsed = 0;
    int64_t baseSeconds = 0; // relative times count from here when baseKnown
    uint32_t baseNanoseconds = 0;
    uint32_t baseKnown = 0;
};
static_assert(std::atomic<uint32_t>::is_always_lock_free, "the slot state is shared between processes");
constexpr size_t kHeaderBytes = align8(sizeof(SlotHeader));

// A message in the input area: this head, the source name when it is not
// the one stored before it in the batch, the message's bytes.  A batch
// stores each source name once (a capture's messages all have one), and
// whoever reads a message views its name, origin and bytes where they lie.
struct InputHead {
    uint64_t index;
    uint64_t line;
    uint32_t size;       // the message's bytes
    uint32_t sourceHere; // bytes of source name after this head (0: named before)
    uint32_t sourceAt;   // where in the input area the source name is
    uint32_t sourceSize;
    uint32_t hasOrigin;
    CaptureOrigin origin; // carrier.tcap points at the bytes in the slot
};
static_assert(std::is_trivially_copyable_v<InputHead>);

// A message in the output area: this head, its text, its records (facts
// when following calls, then the summary when counted).
struct OutputHead {
    uint32_t textSize;
    uint32_t recordSize;
    uint32_t selected;
};

size_t inputBytes(const InputMessage &msg, bool withSource) {
    return align8(sizeof(InputHead) + (withSource ? msg.source.size() : 0) + msg.bytes.size());
}

const InputHead &headAt(const uint8_t *at) { return *std::launder(reinterpret_cast<const InputHead *>(at)); }

// The size in the area of the message at `at`.
size_t inputSize(const uint8_t *at) {
    const InputHead &head = headAt(at);
    return align8(sizeof(InputHead) + head.sourceHere + head.size);
}

// Views the message at `at` of the input area `area` in `msg`.
void readInput(const uint8_t *area, const uint8_t *at, InputMessage &msg, uint64_t &index) {
    const InputHead &head = headAt(at);
    index = head.index;
    msg.line = size_t(head.line);
    msg.source = std::string_view(reinterpret_cast<const char *>(area + head.sourceAt), head.sourceSize);
    msg.bytes = std::span<const uint8_t>(at + sizeof head + head.sourceHere, head.size);
    msg.capture = head.hasOrigin != 0 ? &head.origin : nullptr;
}

// One byte over a socket: a batch queued, or one decoded.  Never blocks
// the sender (a full socket holds wake-ups enough) and never raises
// SIGPIPE; false when the other side has gone.
bool sendToken(int fd) {
    const char token = 1;
    for (;;) {
        const ssize_t n = send(fd, &token, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n == 1 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)))
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        return false;
    }
}

// Waits for one byte; false at the end of the stream.
bool receiveToken(int fd) {
    for (;;) {
        char token = 0;
        const ssize_t n = recv(fd, &token, 1, 0);
        if (n == 1)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        return false;
    }
}

void closeFd(int &fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

} // namespace

struct WorkerPool::Slot {
    SlotHeader *header = nullptr;
    uint8_t *input = nullptr;
    uint8_t *output = nullptr;
    bool sent = false; // queued for the workers
    // The source name stored last in the input area, while filling.
    uint32_t sourceAt = 0;
    uint32_t sourceSize = 0;
    // A message too large for the input area travels alone and is decoded
    // on the ordered side.
    bool hasLarge = false;
    uint64_t largeIndex = 0;
    InputMessage large;
    std::string largeSource;
    std::vector<uint8_t> largeBytes;
    CaptureOrigin largeOrigin;
};

WorkerPool::WorkerPool(const Module &module, const DecodeSettings &settings, MessageDecoder &local,
                       OrderedSinks &sinks, unsigned workers)
    : module_(module), settings_(settings), local_(local), sinks_(sinks), workerCount_(workers),
      workers_(workers), slots_(size_t(workers + 1) * kSlotsPerDecoder) {
    const size_t slotBytes = kHeaderBytes + kInputBytes + kOutputBytes;
    sharedSize_ = slotBytes * slots_.size();
    void *p = mmap(nullptr, sharedSize_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) {
        // Without shared memory every batch is decoded here.
        std::cerr << "dpx-decode: --jobs: no shared memory (" << std::strerror(errno)
                  << "): decoding on one core\n";
        workerCount_ = 0;
        slots_.assign(1, Slot{});
        sharedSize_ = slotBytes;
        p = mmap(nullptr, sharedSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
    }
    shared_ = static_cast<uint8_t *>(p);
    for (size_t i = 0; i < slots_.size(); ++i) {
        uint8_t *base = shared_ + i * slotBytes;
        slots_[i].header = new (base) SlotHeader();
        slots_[i].input = base + kHeaderBytes;
        slots_[i].output = base + kHeaderBytes + kInputBytes;
    }
}

WorkerPool::~WorkerPool() {
    stopWorkers();
    if (shared_ != nullptr)
        munmap(shared_, sharedSize_);
}

WorkerPool::Slot &WorkerPool::slot(uint64_t batch) { return slots_[size_t(batch % slots_.size())]; }

void WorkerPool::add(const InputMessage &msg, uint64_t index) {
    // Without filters every message is shown, so the first one with a
    // capture time is the base of relative times.
    if (settings_.formatsTime(msg.capture) && !local_.timeBased() &&
        (settings_.filter == nullptr || settings_.filter->empty()))
        local_.setTimeBase(msg.capture->seconds, msg.capture->nanoseconds);
    Slot *s = &slot(filling_);
    // The source name is stored when it is not the one stored last.
    bool named = s->header->count == 0 || msg.source.size() != s->sourceSize ||
                 std::memcmp(s->input + s->sourceAt, msg.source.data(), msg.source.size()) != 0;
    size_t need = inputBytes(msg, named);
    const auto next = [&] {
        submit();
        s = &slot(filling_);
        named = true;
        need = inputBytes(msg, true);
    };
    // A batch that is full, or holds messages and has no room for this one,
    // is queued; a message too large for any batch travels alone, in the
    // batch after the one being filled (or in it, when it is empty).
    if (s->hasLarge || s->header->count == kBatchMessages ||
        (s->header->count != 0 && s->header->inputUsed + need > kInputBytes))
        next();
    if (need > kInputBytes) {
        s->hasLarge = true;
        s->largeIndex = index;
        s->largeSource.assign(msg.source);
        s->largeBytes.assign(msg.bytes.begin(), msg.bytes.end());
        if (msg.capture != nullptr) {
            s->largeOrigin = *msg.capture;
            s->largeOrigin.carrier.tcap = capture::Bytes{s->largeBytes.data(), s->largeBytes.size()};
        }
        s->large = InputMessage{s->largeSource, msg.line, s->largeBytes,
                                msg.capture != nullptr ? &s->largeOrigin : nullptr};
        return;
    }
    SlotHeader &h = *s->header;
    uint8_t *at = s->input + h.inputUsed;
    const size_t sourceHere = named ? msg.source.size() : 0;
    if (named) {
        s->sourceAt = uint32_t(h.inputUsed + sizeof(InputHead));
        s->sourceSize = uint32_t(msg.source.size());
        std::memcpy(at + sizeof(InputHead), msg.source.data(), sourceHere);
    }
    uint8_t *bytes = at + sizeof(InputHead) + sourceHere;
    if (!msg.bytes.empty())
        std::memcpy(bytes, msg.bytes.data(), msg.bytes.size());
    const CaptureOrigin *origin = msg.capture;
    InputHead *head = new (at) InputHead{index,
                                         msg.line,
                                         uint32_t(msg.bytes.size()),
                                         uint32_t(sourceHere),
                                         s->sourceAt,
                                         s->sourceSize,
                                         origin != nullptr,
                                         origin != nullptr ? *origin : CaptureOrigin{}};
    head->origin.carrier.tcap = capture::Bytes{bytes, msg.bytes.size()};
    h.inputUsed += need;
    ++h.count;
}

// Queues the batch being filled for the workers and starts the next one,
// writing out the batch whose slot it takes.
void WorkerPool::submit() {
    if (!started_) {
        started_ = true;
        startWorkers();
    }
    Slot &s = slot(filling_);
    SlotHeader &h = *s.header;
    h.done = 0;
    h.outputUsed = 0;
    h.baseKnown = local_.timeBased();
    h.baseSeconds = local_.baseSeconds();
    h.baseNanoseconds = local_.baseNanoseconds();
    h.batch.store(uint32_t(filling_), std::memory_order_relaxed);
    s.sent = alive_ != 0 && !s.hasLarge;
    if (s.sent) {
        h.state.store(kQueued, std::memory_order_release);
        // Wakes a free worker; should none be left, the batch is decoded
        // here when its turn comes.
        sendToken(work_[0]);
    }
    ++filling_;
    while (emitted_ + slots_.size() <= filling_)
        emit(emitted_++);
    Slot &n = slot(filling_);
    n.header->count = 0;
    n.header->inputUsed = 0;
    n.sent = false;
    n.hasLarge = false;
}

// Until the batch in `s` is decoded or nobody will decode it: how many of
// its messages a worker has written out.  A batch no worker has claimed is
// taken back and decoded here rather than waited for.
uint32_t WorkerPool::awaitBatch(Slot &s) {
    SlotHeader &h = *s.header;
    for (;;) {
        uint32_t state = h.state.load(std::memory_order_acquire);
        if (state == kQueued && h.state.compare_exchange_strong(state, kHeld, std::memory_order_acq_rel))
            return 0;
        if (state == kDecoded) {
            h.state.store(kHeld, std::memory_order_relaxed);
            return h.done;
        }
        if (state >= kClaimed && (state - kClaimed >= workers_.size() || workers_[state - kClaimed].fd < 0)) {
            h.state.store(kHeld, std::memory_order_relaxed); // its worker died
            return 0;
        }
        if (state != kQueued && !decodeNewestQueued())
            waitForWorkers(-1);
    }
}

// Sleeps until a worker has decoded a batch or ended (`timeout` in
// milliseconds; -1 without end), and retires the workers that ended.
void WorkerPool::waitForWorkers(int timeout) {
    pollfd fds[kMaxJobs];
    nfds_t n = 0;
    for (const Worker &w : workers_)
        if (w.fd >= 0)
            fds[n++] = pollfd{w.fd, POLLIN, 0};
    if (n == 0 || poll(fds, n, timeout) <= 0)
        return; // interrupted: the caller looks again
    size_t k = 0;
    for (Worker &w : workers_) {
        if (w.fd < 0)
            continue;
        const short events = fds[k++].revents;
        if (events == 0)
            continue;
        char tokens[64];
        if (recv(w.fd, tokens, sizeof tokens, MSG_DONTWAIT) == 0 || (events & (POLLHUP | POLLERR)) != 0)
            retire(w);
    }
}

void WorkerPool::emit(uint64_t batch) {
    Slot &s = slot(batch);
    const SlotHeader &h = *s.header;
    uint32_t done = s.sent ? awaitBatch(s) : 0;
    size_t in = 0, out = 0;
    for (uint32_t i = 0; i < h.count; ++i) {
        const uint8_t *at = s.input + in;
        in += inputSize(at);
        if (i < done) {
            OutputHead head{};
            if (h.outputUsed <= kOutputBytes && sizeof head <= h.outputUsed - out)
                std::memcpy(&head, s.output + out, sizeof head);
            const auto *text = reinterpret_cast<const char *>(s.output + out + sizeof head);
            const char *record = text + head.textSize;
            size_t pos = 0;
            const bool selected = head.selected != 0;
            const bool inside = h.outputUsed <= kOutputBytes && sizeof head <= h.outputUsed - out &&
                                uint64_t(head.textSize) + head.recordSize <= h.outputUsed - out - sizeof head;
            if (inside && (!settings_.shipsFacts() || getFacts(record, head.recordSize, pos, facts_))) {
                sinks_.take(settings_.shipsFacts() ? &facts_ : nullptr, selected, std::string_view(text, head.textSize));
                out += align8(sizeof head + head.textSize + head.recordSize);
                continue;
            }
            done = i; // unreadable: decoded here from this message on
        }
        uint64_t index = 0;
        readInput(s.input, at, message_, index);
        local_.decode(message_, index, true);
        sinks_.take(local_.facts(), local_.selected(), local_.text());
    }
    if (s.hasLarge) {
        local_.decode(s.large, s.largeIndex, true);
        sinks_.take(local_.facts(), local_.selected(), local_.text());
    }
}

void WorkerPool::finish() {
    const Slot &s = slot(filling_);
    if (s.header->count != 0 || s.hasLarge) {
        // One batch in all: decoded here, without starting workers.
        started_ = true;
        submit();
    }
    while (emitted_ < filling_)
        emit(emitted_++);
    stopWorkers();
}

void WorkerPool::startWorkers() {
    if (workerCount_ == 0)
        return;
    // One stream of wake-ups that every worker reads (one byte, one batch
    // to claim), and a socket of its own to each worker: its end says the
    // worker has gone, and carries a byte for every batch it has decoded.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, work_) != 0) {
        std::cerr << "dpx-decode: --jobs: cannot start workers: " << std::strerror(errno) << '\n';
        return;
    }
    for (unsigned i = 0; i < workerCount_; ++i) {
        int sv[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
            std::cerr << "dpx-decode: --jobs: cannot start worker " << i + 1 << ": " << std::strerror(errno) << '\n';
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            // The ordered side's ends: a worker's death must show, and the
            // end of the work stream reach every worker.
            for (Worker &w : workers_)
                closeFd(w.fd);
            closeFd(work_[0]);
            close(sv[0]);
            workers_[i].fd = sv[1];
            workerLoop(i);
        }
        close(sv[1]);
        if (pid < 0) {
            std::cerr << "dpx-decode: --jobs: cannot start worker " << i + 1 << ": " << std::strerror(errno) << '\n';
            close(sv[0]);
            break;
        }
        workers_[i] = Worker{pid, sv[0]};
        ++alive_;
    }
    closeFd(work_[1]);
}

// Decodes the batch in `slot` with `decoder` into the slot's output area,
// as far as it can (see Slot): a worker's share, or one the ordered side
// took on while waiting.
void WorkerPool::decodeInto(Slot &slot, MessageDecoder &decoder, std::string &record) {
    SlotHeader &h = *slot.header;
    if (h.baseKnown != 0 && !decoder.timeBased())
        decoder.setTimeBase(h.baseSeconds, h.baseNanoseconds);
    size_t in = 0, out = 0;
    uint32_t done = 0;
    for (; done < h.count; ++done) {
        uint64_t index = 0;
        const uint8_t *at = slot.input + in;
        in += inputSize(at);
        readInput(slot.input, at, message_, index);
        if (!decoder.decode(message_, index, false))
            break;
        record.clear();
        if (const facts::Message *f = decoder.facts())
            putFacts(record, *f);
        const std::string &text = decoder.text();
        const OutputHead head{uint32_t(text.size()), uint32_t(record.size()), decoder.selected() ? 1u : 0u};
        const size_t need = align8(sizeof head + text.size() + record.size());
        if (need > kOutputBytes - out)
            break;
        std::memcpy(slot.output + out, &head, sizeof head);
        std::memcpy(slot.output + out + sizeof head, text.data(), text.size());
        std::memcpy(slot.output + out + sizeof head + text.size(), record.data(), record.size());
        out += need;
    }
    h.done = done;
    h.outputUsed = out;
}

// While the batch to be written next is with a worker, the ordered side
// decodes the newest queued batch itself, leaving the older ones, which are
// written sooner, to the workers.  It leaves one queued batch for every
// worker still running, so that a worker finishing its batch goes straight
// on to the next rather than wait for the ordered side to queue one.
// False when it took none.
bool WorkerPool::decodeNewestQueued() {
    Slot *s = nullptr;
    unsigned queuedCount = 0;
    for (Slot &c : slots_)
        if (c.header->state.load(std::memory_order_acquire) == kQueued) {
            ++queuedCount;
            if (s == nullptr || int32_t(c.header->batch.load(std::memory_order_relaxed) -
                                        s->header->batch.load(std::memory_order_relaxed)) > 0)
                s = &c;
        }
    uint32_t queued = kQueued;
    if (s == nullptr || queuedCount <= alive_ || !s->header->state.compare_exchange_strong(queued, kHeld, std::memory_order_acq_rel))
        return false;
    decodeInto(*s, local_, record_);
    s->header->state.store(kDecoded, std::memory_order_relaxed);
    return true;
}

// A worker: claims the oldest queued batch at every wake-up and decodes it
// into its slot, until the work stream ends; leaves without running the
// destructors or flushing the streams it inherited.
void WorkerPool::workerLoop(unsigned self) {
    MessageDecoder decoder(module_, settings_);
    if (!decoder.ok())
        _exit(1);
    const int fd = workers_[self].fd;
    std::string record;
    while (receiveToken(work_[1])) {
        Slot *s = nullptr;
        for (;;) {
            s = nullptr;
            for (Slot &c : slots_)
                if (c.header->state.load(std::memory_order_acquire) == kQueued &&
                    (s == nullptr || int32_t(c.header->batch.load(std::memory_order_relaxed) -
                                             s->header->batch.load(std::memory_order_relaxed)) < 0))
                    s = &c;
            uint32_t queued = kQueued;
            if (s == nullptr || s->header->state.compare_exchange_strong(queued, kClaimed + self,
                                                                         std::memory_order_acq_rel))
                break;
        }
        if (s == nullptr)
            continue; // taken back by the ordered side meanwhile
        decodeInto(*s, decoder, record);
        s->header->state.store(kDecoded, std::memory_order_release);
        if (!sendToken(fd))
            break;
    }
    _exit(0);
}

// Says on standard error that worker `pid` ended before its time, and how.
void sayEnded(pid_t pid, int status, bool known) {
    std::cerr << "dpx-decode: worker process " << pid << " ended";
    if (known && WIFSIGNALED(status))
        std::cerr << " (signal " << WTERMSIG(status) << ')';
    std::cerr << ": its messages are decoded by dpx-decode itself\n";
}

void WorkerPool::retire(Worker &w) {
    int status = 0;
    closeFd(w.fd);
    --alive_;
    sayEnded(w.pid, status, waitpid(w.pid, &status, 0) == w.pid);
    w.pid = -1;
}

void WorkerPool::stopWorkers() {
    // The end of the work stream ends every worker.
    closeFd(work_[0]);
    closeFd(work_[1]);
    for (Worker &w : workers_)
        closeFd(w.fd);
    // A worker that was killed or failed unnoticed (the others did its
    // share) is said so once it has been waited for: whether its end had
    // shown on its socket yet depends on how busy the machine is.
    for (Worker &w : workers_)
        if (w.pid > 0) {
            int status = 0;
            pid_t got;
            while ((got = waitpid(w.pid, &status, 0)) < 0 && errno == EINTR) {
            }
            if (got == w.pid && (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)))
                sayEnded(w.pid, status, true);
            w.pid = -1;
        }
}

} // namespace dpxdecode::parallel
