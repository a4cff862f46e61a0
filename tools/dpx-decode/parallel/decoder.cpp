/*
 * Takes each message from its bytes to its text and facts: MessageDecoder runs the session's
 * passes into result_, reads the facts when the settings need them, applies the filter, and writes
 * the selected message through two views chosen once at construction as member-function pointers.
 * result_, facts_, text_ and the hex strings are reused from message to message, so each decode
 * first clears or overwrites them. OrderedSinks then receives each message's facts and text in
 * capture order. It numbers messages within their frame, writes file lines, and feeds the tracker,
 * statistics, documents and frame writer before the text itself.
 */
#include "decoder.h"

#include "input/hex_line.h"
#include "views/frame_writer.h"

namespace dpxdecode::parallel {
namespace {

// The origin of a message as its facts carry it.
void setOrigin(const InputMessage &msg, uint64_t index, facts::Message &m) {
    m.index = index;
    m.file.assign(msg.source);
    m.inFrame = 0;
    m.dialogueKey.clear();
    m.hasOrigin = msg.capture != nullptr;
    // facts_ is reused, so without a capture every origin field is reset rather than left from the
    // previous message.
    if (!m.hasOrigin) {
        m.frame = 0;
        m.seconds = 0;
        m.nanoseconds = 0;
        m.from = m.to = facts::End{};
        m.callingGt.clear();
        m.calledGt.clear();
        return;
    }
    const CaptureOrigin &o = *msg.capture;
    const capture::TcapMessage &c = o.carrier;
    m.frame = o.frame;
    m.seconds = o.seconds;
    m.nanoseconds = o.nanoseconds;
    // A missing point code or SSN is stored as 0 with its flag false, so ends without them compare
    // equal whatever the carrier held.
    m.from = facts::End{c.hasPointCodes, c.hasPointCodes ? c.opc : 0, c.hasCallingSsn, c.hasCallingSsn ? c.callingSsn : uint8_t(0)};
    m.to = facts::End{c.hasPointCodes, c.hasPointCodes ? c.dpc : 0, c.hasCalledSsn, c.hasCalledSsn ? c.calledSsn : uint8_t(0)};
    m.callingGt.assign(c.callingGt.digits, c.callingGt.size);
    m.calledGt.assign(c.calledGt.digits, c.calledGt.size);
}

} // namespace

MessageDecoder::MessageDecoder(const Module &module, const DecodeSettings &settings)
    : settings_(settings), session_(module), time_(settings.time, module.dateConv),
      textOptions_{settings.spans, settings.fields, &time_}, readsFacts_(settings.readsFacts()),
      summaryView_(settings.summary ? &MessageDecoder::writeSummaryView : &MessageDecoder::writeNothing),
      passesView_(passesViewOf(settings)) {
    // When no view shows the decoded fields and no filter reads them by
    // label, the host keeps only those the facts are read from.
    const bool mdShown = settings.passOutput && settings.showMd;
    const bool labelsRead = settings.filter != nullptr && settings.filter->readsLabels();
    // Narrowing the host's recording only saves work: with the decoded fields neither shown nor
    // read by label, only the facts' field ids are kept.
    if (settings.run.md && !mdShown && !labelsRead)
        session_.recordOnly(facts::wantedFieldIds());
    // The text view takes a field's label from the catalogue; only the
    // JSON output writes the labels as the module reported them.
    else if (settings.run.md && !settings.json && !labelsRead)
        session_.recordNoLabels();
}

// Picks one of eight instantiations, so the per-message choice costs nothing: json with showKeys
// but not showMd gives writePassesView<true, false, true>.
MessageDecoder::View MessageDecoder::passesViewOf(const DecodeSettings &s) {
    if (!s.passOutput)
        return &MessageDecoder::writeNothing;
    if (s.json)
        return s.showMd && s.showKeys ? &MessageDecoder::writePassesView<true, true, true>
               : s.showMd             ? &MessageDecoder::writePassesView<true, true, false>
               : s.showKeys           ? &MessageDecoder::writePassesView<true, false, true>
                                      : &MessageDecoder::writePassesView<true, false, false>;
    return s.showMd && s.showKeys ? &MessageDecoder::writePassesView<false, true, true>
           : s.showMd             ? &MessageDecoder::writePassesView<false, true, false>
           : s.showKeys           ? &MessageDecoder::writePassesView<false, false, true>
                                  : &MessageDecoder::writePassesView<false, false, false>;
}

void MessageDecoder::writeNothing(const InputMessage &, uint64_t) {}

void MessageDecoder::writeSummaryView(const InputMessage &, uint64_t) {
    writeSummary(out_, facts_, time_, settings_.json);
}

// The second pair of swaps puts md and keys back, so result_ is again as the session left it once
// the view is written.
template <bool Json, bool ShowMd, bool ShowKeys>
void MessageDecoder::writePassesView(const InputMessage &msg, uint64_t index) {
    // The decoded fields made only for the facts are set aside while the
    // message is written.
    if constexpr (!ShowMd)
        hiddenMd_.swap(result_.md);
    if constexpr (!ShowKeys)
        hiddenKeys_.swap(result_.keys);
    if constexpr (Json)
        writeJson(out_, index, messageHex(msg), result_, msg.capture, msg.source, time_);
    else // the text puts the hex straight where it is shown
        writeText(text_, index, msg.bytes, result_, textOptions_, msg.capture);
    if constexpr (!ShowMd)
        hiddenMd_.swap(result_.md);
    if constexpr (!ShowKeys)
        hiddenKeys_.swap(result_.keys);
}

// The formatted text is thrown away; formatting it only fixes this time as the formatter's first.
void MessageDecoder::setTimeBase(int64_t seconds, uint32_t nanoseconds) {
    // The formatter counts from the first time it formats.
    scratch_.clear();
    time_.append(scratch_, seconds, nanoseconds);
    timeBased_ = true;
    baseSeconds_ = seconds;
    baseNanoseconds_ = nanoseconds;
}

// The order matters: facts and the filter come first, and the time-base check comes before any
// view, so a false return leaves text_ empty.
bool MessageDecoder::decode(const InputMessage &msg, uint64_t index, bool mayBaseTime) {
    const DecodeSettings &s = settings_;
    text_.clear();
    session_.run(msg.bytes.data(), msg.bytes.size(), s.run, result_);
    selected_ = true;
    // Without facts there is nothing to filter on, and every message stays selected.
    if (readsFacts_) {
        facts::read(*result_.md, msg.bytes.data(), msg.bytes.size(), facts_);
        setOrigin(msg, index, facts_);
        facts_.hex.clear();
        if (s.ek)
            appendHex(facts_.hex, msg.bytes.data(), msg.bytes.size());
        if (s.filtered())
            selected_ = s.filter->matches(facts_, &*result_.md);
    }
    if (!selected_)
        return true;
    // With relative times, a pass view and a capture, but no base yet, a worker (mayBaseTime
    // false) returns false and leaves the message to the ordered side.
    if (!timeBased_ && s.formatsTime(msg.capture)) {
        if (!mayBaseTime)
            return false;
        setTimeBase(msg.capture->seconds, msg.capture->nanoseconds);
    }
    (this->*summaryView_)(msg, index);
    (this->*passesView_)(msg, index);
    return true;
}

// hex_ keeps its capacity, so after the first message appendHex rarely allocates.
const std::string &MessageDecoder::messageHex(const InputMessage &msg) {
    hex_.clear();
    appendHex(hex_, msg.bytes.data(), msg.bytes.size());
    return hex_;
}

void OrderedSinks::take(facts::Message *facts, bool selected, std::string_view text) {
    if (facts != nullptr) {
        // Messages of one frame are numbered from 0, for the documents' ids.
        const bool sameFrame = anyMessage_ && facts->hasOrigin && facts->frame == lastFrame_ && facts->file == lastFile_;
        inFrame_ = sameFrame ? inFrame_ + 1 : 0;
        facts->inFrame = inFrame_;
        // Assigning only on a change avoids copying the file name for every message.
        if (!anyMessage_ || facts->file != lastFile_)
            lastFile_ = facts->file;
        lastFrame_ = facts->frame;
        anyMessage_ = true;
        // The file line is written only above text that is written, and only when the file differs
        // from the last one named.
        if (fileLines && !text.empty() && (!fileShown_ || facts->file != shownFile_)) {
            out << "file " << facts->file << '\n';
            shownFile_ = facts->file;
            fileShown_ = true;
        }
        // baseOnce takes the first selected message's capture time; later calls are expected to
        // leave it.
        if (selected && time != nullptr && facts->hasOrigin)
            time->baseOnce(facts->seconds, facts->nanoseconds);
        // A message closes dialogues before it is written, as it arrives.
        if (tracker != nullptr)
            tracker->add(*facts, selected && filtered);
        if (selected && statistics != nullptr)
            statistics->add(*facts);
        if (selected && documents)
            documents(*facts);
    }
    // The frame writer is told about every message, even without facts, so its decisions follow
    // the messages one for one.
    if (frames != nullptr)
        frames->decideNext(selected);
    // The text goes last, after the tracker has closed any dialogues this message ends.
    out.write(text.data(), std::streamsize(text.size()));
}

} // namespace dpxdecode::parallel
