// Messages decoded by worker processes and by dpx-decode itself, written
// in capture order.
//
// Each worker is a fork of dpx-decode with the module already loaded: its
// own copy of the module (whose scratch is module-level) and of the host
// libraries, so nothing is shared between decoders.  The reading side
// packs messages into batches in shared memory; batch j lives in slot
// j % slots, so at most `slots` batches are in flight and memory does not
// grow with the input.  Every worker that is free claims the oldest queued
// batch (a compare-and-swap on the slot's state), so a worker that falls
// behind, or is given less of a core, holds up no other.  A worker decodes
// the batch and formats each message's text and facts into the slot; the
// ordered side takes them batch by batch, feeding the dialogue tracker and
// the statistics, and writing the text.  The ordered side is one of the
// decoders: a batch nobody has claimed when it is to be written is decoded
// there rather than waited for, and while the batch to be written is with
// a worker, the ordered side decodes the newest queued batch into its slot
// as a worker would (leaving a queued batch for every worker), sleeping
// only when there is none to take.  So --jobs N runs N - 1 workers beside
// it, and no core waits while there is work.
// Whatever a worker leaves undone (a message too large for a slot, text
// that does not fit, a relative time before its base is known, a worker
// that died) is decoded on the ordered side itself, so no message is lost
// and the output stays the same.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "decoder.h"

namespace dpxdecode::parallel {

// Most workers --jobs starts.
constexpr unsigned kMaxJobs = 32;

class WorkerPool {
public:
    // `local` decodes on the ordered side; `sinks` receive every message in
    // order; `workers` run beside it.  Workers start with the second batch:
    // an input of one batch is decoded here.
    WorkerPool(const Module &module, const DecodeSettings &settings, MessageDecoder &local,
               OrderedSinks &sinks, unsigned workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void add(const InputMessage &msg, uint64_t index);
    // Writes out every batch still in flight and stops the workers.
    void finish();

    // Messages per batch, batches in flight per decoder (the workers and
    // the ordered side) and bytes of each slot's areas.
    static constexpr uint32_t kBatchMessages = 256;
    static constexpr unsigned kSlotsPerDecoder = 4;
    static constexpr size_t kInputBytes = size_t(1) << 20;
    static constexpr size_t kOutputBytes = size_t(6) << 20;

private:
    struct Slot;
    struct Worker {
        pid_t pid = -1;
        int fd = -1; // socket to the worker: a byte per batch it decoded; ends when the worker does
    };
    Slot &slot(uint64_t batch);
    void submit();
    void emit(uint64_t batch);
    uint32_t awaitBatch(Slot &s);
    void waitForWorkers(int timeout);
    void startWorkers();
    void stopWorkers();
    void decodeInto(Slot &slot, MessageDecoder &decoder, std::string &record);
    bool decodeNewestQueued();
    [[noreturn]] void workerLoop(unsigned self);
    void retire(Worker &w);

    const Module &module_;
    const DecodeSettings &settings_;
    MessageDecoder &local_;
    OrderedSinks &sinks_;
    unsigned workerCount_;
    std::vector<Worker> workers_;
    unsigned alive_ = 0;       // workers still running
    // A byte per queued batch wakes one free worker: [0] the ordered
    // side's end, [1] the workers'.
    int work_[2] = {-1, -1};
    bool started_ = false;
    uint8_t *shared_ = nullptr; // every slot's header and areas
    size_t sharedSize_ = 0;
    std::vector<Slot> slots_;
    uint64_t filling_ = 0; // batch being filled
    uint64_t emitted_ = 0; // batches written out
    // The ordered side's scratch for a worker's records.
    facts::Message facts_;
    InputMessage message_; // views a message in a slot
    std::string record_; // a message's records, for a batch decoded into its slot
};

} // namespace dpxdecode::parallel
