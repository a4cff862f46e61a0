// dpx-decode: runs the passes of the TCAP/CAMEL decoder module over hex
// messages or the TCAP messages of a pcap/pcapng capture and prints what a
// host would receive.
//
// Exit status: 0 all input decoded; 1 some input line was not hex or a file
// could not be read (missing, a directory, empty, neither a capture nor hex
// text; the rest is still decoded); 2 the module could not be
// loaded; 3 a capture is damaged (every frame before the damage is
// decoded); 4 a capture held no CAMEL message (standard error says what it
// held); 64 bad command line.  When several apply: 3 before 1 before 4.

#include <CLI/CLI.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "input/hex_line.h"
#include "input/input.h"
#include "session/session.h"
#include "parallel/decoder.h"
#include "parallel/pool.h"
#include "dialogues/first_order.h"
#include "dialogues/tracker.h"
#include "filter/match.h"
#include "cli_doc.h"
#include "views/ek_output.h"
#include "views/fd_output.h"
#include "views/dialogue_view.h"
#include "views/flow_svg.h"
#include "views/frame_writer.h"
#include "input/capture_file.h"
#include "tables.h"
#include "views/output.h"
#include "views/rows_output.h"
#include "views/srt_stats.h"
#include "views/statistics.h"
#include "views/summary.h"

namespace {

constexpr int kExitBadInput = 1;
constexpr int kExitNoModule = 2;
constexpr int kExitDamagedCapture = 3;
constexpr int kExitNoCamel = 4;
constexpr int kExitUsage = 64;

dpxdecode::PassSelection selectPasses(const std::vector<std::string> &names) {
    dpxdecode::PassSelection p{false, false, false, false};
    for (const std::string &n : names) {
        p.md |= n == "md";
        p.display |= n == "display";
        p.view |= n == "view";
        p.keys |= n == "keys";
    }
    return p;
}

// "146,6-8": subsystem numbers and ranges of them.
bool parseSsnList(const std::string &text, std::bitset<256> &out) {
    out.reset();
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t comma = std::min(text.find(',', pos), text.size());
        const std::string item = text.substr(pos, comma - pos);
        const size_t dash = item.find('-');
        unsigned long lo = 0, hi = 0;
        try {
            size_t used = 0;
            const std::string a = item.substr(0, dash);
            lo = std::stoul(a, &used);
            if (used != a.size())
                return false;
            hi = lo;
            if (dash != std::string::npos) {
                const std::string b = item.substr(dash + 1);
                hi = std::stoul(b, &used);
                if (used != b.size())
                    return false;
            }
        } catch (const std::exception &) {
            return false;
        }
        if (lo > hi || hi > 255)
            return false;
        for (unsigned long s = lo; s <= hi; ++s)
            out.set(s);
        pos = comma + 1;
    }
    return true;
}

// Whether standard input is fed as it happens: a terminal, a pipe or a
// socket (not a file).
bool liveStandardInput() {
    struct stat st{};
    if (isatty(STDIN_FILENO) == 1)
        return true;
    return fstat(STDIN_FILENO, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

// --tables: the description tables, as a host reads them.
int printTables(const dpxdecode::Module &module) {
    if (!dpxdecode::writeTables(std::cout, module)) {
        std::cerr << "dpx-decode: the module does not serve every description table\n";
        return kExitNoModule;
    }
    return std::cout.flush() ? 0 : kExitBadInput;
}

} // namespace

int main(int argc, char **argv) {
    CLI::App app{"Decode TCAP/CAMEL messages with the 3gpp_camel_400_DLL module.\n"
                 "Input: hex messages, one a line ('#' starts a comment), or pcap/pcapng\n"
                 "captures.  Without --hex and files, standard input is read."};
    std::vector<std::string> hexArgs;
    std::vector<std::string> files;
    std::vector<std::string> passNames{"md", "display", "view", "keys"};
    std::string format = "text";
    std::string modulePath;
    std::string ssnList = "146";
    bool spans = false;
    bool summary = false;
    bool ansi = false;
    std::string fieldsMode = "values";
    std::string timeFormat = "utc";
    bool version = false;
    std::vector<std::string> statsKinds;
    std::vector<std::string> matchExpressions;
    bool dialoguesView = false;
    double dialogueTimeout = 60;
    std::string flowFile;
    std::string order = "first";
    std::string namesStyle = "asn1";
    app.formatter(std::make_shared<dpxdecode::cli::HelpFormatter>());
    app.footer(dpxdecode::cli::helpFooter());
    app.set_help_flag("-h,--help", "print this help and exit")->group("Running");
    // The man page and the bash completion, written at build time from
    // this table (hidden: group "").
    std::string helpFormat;
    app.add_option("--help-format", helpFormat)->check(CLI::IsMember({"man", "bash"}))->group("");

    app.add_option("files", files, "files of hex messages or captures ('-' is standard input)");
    app.add_option("--hex", hexArgs, "a message in hex (repeatable)")
        ->allow_extra_args(false)
        ->option_text("HEX")
        ->group("Input");
    auto *passOption = app.add_option("--pass", passNames,
                                      "passes to run and show: md, display, view, keys or none (default: md in "
                                      "text, all four in json)")
                           ->delimiter(',')
                           ->check(CLI::IsMember({"md", "display", "view", "keys", "none"}))
                           ->allow_extra_args(false)
                           ->option_text("PASS,...")
                           ->group("Output");
    app.add_option("--format", format,
                   "output format: text, json, ek (bulk-index actions and documents: one a component, or with "
                   "--dialogues one a dialogue) or rows (ClickHouse JSONEachRow: a row per component, or with "
                   "--dialogues a row per dialogue)")
        ->check(CLI::IsMember({"text", "json", "ek", "rows"}))
        ->option_text("text|json|ek|rows")
        ->group("Output");
    app.add_option("--fields", fieldsMode,
                   "text output: values (nested, tags and lengths folded; default), all (nested, every field) "
                   "or list (flat, as reported)")
        ->check(CLI::IsMember({"values", "all", "list"}))
        ->option_text("values|all|list")
        ->group("Output");
    app.add_option("--time", timeFormat,
                   "capture times in every view (text, JSON, ek, dialogues, flow): utc (ISO 8601, default), epoch "
                   "(seconds) or relative (seconds since the first message shown); JSON holds the same text")
        ->check(CLI::IsMember({"utc", "epoch", "relative"}))
        ->option_text("utc|epoch|relative")
        ->group("Output");
    app.add_option("--names", namesStyle,
                   "operations and errors in the summary, --stats, --dialogues, JSON, ek and rows: asn1 (initialDP, "
                   "missingParameter, as tshark names them; default) or module (the module's texts: Initial DP)")
        ->check(CLI::IsMember({"asn1", "module"}))
        ->option_text("asn1|module")
        ->group("Output");
    app.add_flag("--spans", spans, "text output: append each field's bit ranges [first-last]=value")->group("Output");
    app.add_flag("--version", version, "print the module's version and interface version, and exit")
        ->group("Running");
    app.add_option("--module", modulePath,
                   "decoder module to load (default: 3gpp_camel_400_DLL.so beside dpx-decode)")
        ->option_text("FILE")
        ->group("Running");
    auto *ssnOption = app.add_option("--ssn", ssnList,
                                     "captures: take only SCCP messages whose called or calling SSN is in this "
                                     "list (default: SSN 146, and dialogues naming a CAMEL context on any SSN)")
                           ->option_text("SSN,...")
                           ->group("Input");
    app.add_flag("--ansi", ansi, "captures: ANSI MTP3 routing labels and SCCP addresses")->group("Input");
    app.add_flag("--summary", summary, "one line per message instead of the passes' output")->group("Views");
    app.add_flag("--stats{messages}", statsKinds,
                 "counts by message type, operation, result, error, flag and skip reason; "
                 "--stats srt: response times (count, min, max, mean, median, 95th percentile and the frames "
                 "of the min and max per category), dialogue durations and counts per operation, error, "
                 "release cause, event type and service key; srt,by=scf and srt,by=service-key add the "
                 "response times per SCF address (global title, else point code and SSN) or service key")
        ->check(CLI::IsMember({"messages", "srt", "srt,by=scf", "srt,by=service-key"}))
        ->option_text("[srt|srt,by=scf|srt,by=service-key]")
        ->group("Views");
    app.add_option("--match", matchExpressions,
                   "only messages (with --dialogues, --stats srt or --flow: dialogues with a message) where "
                   "NAME=A,B (any of), NAME!=V, NAME~PREFIX, error (any error or abort) or flags (any error "
                   "flag) holds; repeatable: all must hold, and '--match or' starts another group of which "
                   "one must hold (the names are listed below)")
        ->allow_extra_args(false)
        ->option_text("EXPR")
        ->group("Selection");
    app.add_flag("--dialogues", dialoguesView, "messages grouped into TCAP dialogues")->group("Views");
    app.add_option("--dialogue-timeout", dialogueTimeout,
                   "seconds of capture time after which a silent dialogue is written out as open (default 60)")
        ->check(CLI::Range(0.001, 1e9))
        ->option_text("SECONDS")
        ->group("Views");
    app.add_option("--order", order,
                   "--dialogues and --format rows: dialogues in the order of their first message (first, "
                   "default: each waits for those begun before it) or as they close (close)")
        ->check(CLI::IsMember({"first", "close"}))
        ->option_text("first|close")
        ->group("Views");
    app.add_option("--flow", flowFile,
                   "write a call-flow picture (SVG) of the dialogues to this file: a page per dialogue (one lane "
                   "per node, switching side left, SCF right; each arrow with its components' key parameters) "
                   "under an index page; FILE.svg#dialogue-N opens dialogue N in a browser")
        ->option_text("FILE")
        ->group("Views");
    bool tables = false;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    unsigned jobs = unsigned(std::clamp(cores, 1L, long(dpxdecode::parallel::kMaxJobs)));
    auto *jobsOption = app.add_option("--jobs", jobs,
                   "processes that decode at once, dpx-decode and N - 1 workers, output still in input order "
                   "(default: the number of online cores; at most " +
                       std::to_string(dpxdecode::parallel::kMaxJobs) + "); 1 decodes in dpx-decode alone")
        ->check(CLI::Range(1u, dpxdecode::parallel::kMaxJobs))
        ->option_text("N")
        ->group("Running");
    app.add_flag("--tables", tables, "print the module's description tables as one JSON object and exit")
        ->group("Running");
    bool lineBuffered = false;
    app.add_flag("-l,--line-buffered", lineBuffered,
                 "write each message's output as soon as it is decoded (decodes in dpx-decode alone unless "
                 "--jobs is given); without it, standard input from a pipe or terminal is written out whenever "
                 "input pauses, unless --jobs is given")
        ->group("Output");
    std::string writeFile;
    std::string writeFormat;
    app.add_option("-w", writeFile,
                   "write the frames of the selected messages (with --dialogues: of the selected dialogues) to "
                   "this capture file, as tshark -w")
        ->option_text("FILE")
        ->group("Output");
    app.add_option("-F", writeFormat, "-w file format: pcap or pcapng (default: pcap for a name ending .pcap, "
                                      "else pcapng)")
        ->check(CLI::IsMember({"pcap", "pcapng"}))
        ->option_text("pcap|pcapng")
        ->group("Output");

    // "--stats srt[,by=...]" names what --stats counts; "--stats FILE" is the flag and a file.
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--stats" && args[i + 1].rfind("srt", 0) == 0) {
            args[i] = "--stats=" + args[i + 1];
            args.erase(args.begin() + long(i) + 1);
        }
    std::reverse(args.begin(), args.end()); // CLI11 takes the arguments last first
    if (argc > 0)
        app.name(argv[0]);
    try {
        app.parse(args);
    } catch (const CLI::ParseError &e) {
        const int rc = app.exit(e);
        return rc == 0 ? 0 : kExitUsage;
    }
    if (!helpFormat.empty()) {
        if (helpFormat == "man")
            dpxdecode::cli::writeManPage(std::cout, app);
        else
            dpxdecode::cli::writeBashCompletion(std::cout, app);
        return std::cout.flush() ? 0 : kExitBadInput;
    }
    // Nothing to read but a terminal: whoever typed the name wants to know
    // how it is used, not a program waiting for hex.
    if (hexArgs.empty() && files.empty() && !version && !tables && isatty(STDIN_FILENO) == 1) {
        std::cerr << app.help() << "dpx-decode: no input: give files, --hex or '-' for standard input\n";
        return kExitUsage;
    }
    dpxdecode::InputOptions inputOptions;
    inputOptions.walk.ansi = ansi;
    if (!parseSsnList(ssnList, inputOptions.walk.ssns)) {
        std::cerr << "dpx-decode: --ssn: expected subsystem numbers 0-255 and ranges, e.g. 146,6-8\n";
        return kExitUsage;
    }
    inputOptions.walk.camelDialogues = ssnOption->count() == 0;
    inputOptions.progress = isatty(STDERR_FILENO) == 1;
    const bool stats = std::find(statsKinds.begin(), statsKinds.end(), "messages") != statsKinds.end();
    const auto srtKind = std::find_if(statsKinds.begin(), statsKinds.end(),
                                      [](const std::string &k) { return k.rfind("srt", 0) == 0; });
    const bool srt = srtKind != statsKinds.end();
    const auto srtGrouping = !srt                          ? dpxdecode::views::SrtGrouping::None
                             : *srtKind == "srt,by=scf"     ? dpxdecode::views::SrtGrouping::Scf
                             : *srtKind == "srt,by=service-key" ? dpxdecode::views::SrtGrouping::ServiceKey
                                                            : dpxdecode::views::SrtGrouping::None;
    // Following calls: dialogues, response times or the picture; rows are
    // written per dialogue, with its key.
    const bool rows = format == "rows";
    const bool follow = dialoguesView || srt || !flowFile.empty() || rows;
    std::ofstream flowOut;
    if (!flowFile.empty()) {
        flowOut.open(flowFile, std::ios::binary);
        if (!flowOut) {
            std::cerr << "dpx-decode: --flow: cannot write " << flowFile << '\n';
            return kExitUsage;
        }
    }
    dpxdecode::FrameWriter frameWriter;
    if (!writeFormat.empty() && writeFile.empty()) {
        std::cerr << "dpx-decode: -F: the format of the -w file: give -w too\n";
        return kExitUsage;
    }
    if (!writeFile.empty()) {
        std::string why;
        const auto wformat = writeFormat.empty() ? dpxdecode::FrameWriter::formatFor(writeFile)
                             : writeFormat == "pcap" ? dpxdecode::FrameWriter::Format::Pcap
                                                     : dpxdecode::FrameWriter::Format::Pcapng;
        if (writeFile == "-" || !frameWriter.open(writeFile, wformat, why)) {
            std::cerr << "dpx-decode: -w: cannot write " << writeFile << (why.empty() ? "" : ": " + why) << '\n';
            return kExitUsage;
        }
    }
    if (format == "ek" && (summary || stats || srt || !flowFile.empty() || passOption->count() > 0)) {
        std::cerr << "dpx-decode: --format ek writes bulk-index documents only: no --summary, --stats, --pass or --flow\n";
        return kExitUsage;
    }
    if (rows && (summary || stats || srt || !flowFile.empty() || passOption->count() > 0)) {
        std::cerr << "dpx-decode: --format rows writes table rows only: no --summary, --stats, --pass or --flow\n";
        return kExitUsage;
    }

    if (modulePath.empty()) {
        modulePath = dpxdecode::defaultModulePath();
        if (modulePath.empty()) {
            std::cerr << "dpx-decode: cannot find the directory of the executable; use --module\n";
            return kExitNoModule;
        }
    }
    dpxdecode::Module module;
    std::string error;
    if (!dpxdecode::loadModule(modulePath, module, error)) {
        std::cerr << "dpx-decode: cannot load module: " << error << '\n';
        return kExitNoModule;
    }
    if (version) {
        const void *interfaceVersion = nullptr;
        const bool served = module.getPtr(1, &interfaceVersion) == 0 && interfaceVersion != nullptr;
        std::cout << "dpx-decode " DPX_VERSION "\nmodule " << modulePath << "\ninterface version "
                  << (served ? static_cast<const char *>(interfaceVersion) : "(not served)") << '\n';
        return served ? 0 : kExitNoModule;
    }

    if (tables)
        return printTables(module);
    // Before any worker starts: workers name what they write the same way.
    dpxdecode::facts::setNameStyle(namesStyle == "module" ? dpxdecode::facts::NameStyle::Module
                                                          : dpxdecode::facts::NameStyle::Asn1);
    if (!dpxdecode::loadCatalogue(module))
        std::cerr << "dpx-decode: the module serves no field catalogue: labels left empty\n";
    // Filters name fields and values as the loaded module's catalogue does.
    dpxdecode::MessageFilter filter;
    std::string filterError;
    if (!filter.parse(matchExpressions, filterError)) {
        std::cerr << "dpx-decode: " << filterError << '\n';
        return kExitUsage;
    }

    std::ios::sync_with_stdio(false);
    dpxdecode::FdOutput standardOutput(std::cout, STDOUT_FILENO);

    // What is shown: the readable fields in text, every pass in JSON, the
    // passes named with --pass.  The summary, the statistics and the
    // bulk-index documents are made from the decoded-field and key-field
    // passes: those run for them even when their output is not wanted.
    // Filters and the dialogue views read the decoded and key fields too.
    const bool json = format == "json";
    const bool ek = format == "ek";
    const bool named = passOption->count() > 0;
    dpxdecode::PassSelection passes = selectPasses(passNames);
    if (!named && !json)
        passes = dpxdecode::PassSelection{!summary && !ek && !follow, false, false, false};
    const bool showMd = passes.md;
    const bool showKeys = passes.keys;
    const bool passOutput =
        !ek && !rows && ((!summary && !follow) || named) && (passes.md || passes.display || passes.view || passes.keys);
    dpxdecode::PassSelection run = passes;
    const bool severalFiles = files.size() + (hexArgs.empty() ? 0 : 1) > 1;
    run.md |= summary || stats || ek || follow || !filter.empty() || severalFiles;

    dpxdecode::parallel::DecodeSettings settings;
    settings.run = run;
    settings.showMd = showMd;
    settings.showKeys = showKeys;
    settings.passOutput = passOutput;
    settings.summary = summary;
    settings.stats = stats;
    settings.ek = ek;
    settings.json = json;
    settings.follow = follow;
    settings.severalFiles = severalFiles;
    settings.spans = spans;
    settings.fields = fieldsMode == "all"    ? dpxdecode::FieldsMode::All
                      : fieldsMode == "list" ? dpxdecode::FieldsMode::List
                                             : dpxdecode::FieldsMode::Values;
    settings.time = timeFormat == "epoch"      ? dpxdecode::TimeFormat::Epoch
                    : timeFormat == "relative" ? dpxdecode::TimeFormat::Relative
                                               : dpxdecode::TimeFormat::Utc;
    settings.filter = &filter;
    dpxdecode::parallel::MessageDecoder decoder(module, settings);
    if (!decoder.ok()) {
        std::cerr << "dpx-decode: out of memory preparing the decoding state\n";
        return kExitBadInput;
    }
    uint64_t index = 0;
    dpxdecode::Statistics statistics;
    dpxdecode::views::ResponseTimes responseTimes(srtGrouping);
    // Times the ordered side writes (dialogues, the picture, documents).
    dpxdecode::TimeFormatter orderedTime(settings.time, module.dateConv);
    dpxdecode::views::FlowPicture flow(orderedTime);
    dpxdecode::dialogues::TrackerLimits limits;
    limits.timeoutNs = static_cast<int64_t>(dialogueTimeout * 1e9);
    std::string rowText;
    const auto writeDialogue = [&](std::ostream &os, const dpxdecode::dialogues::Dialogue &d) {
        if (rows) {
            rowText.clear();
            if (dialoguesView)
                dpxdecode::views::appendDialogueRow(rowText, d);
            else
                dpxdecode::views::appendComponentRows(rowText, d);
            os.write(rowText.data(), std::streamsize(rowText.size()));
        } else if (ek) {
            dpxdecode::views::writeDialogueEk(os, d, orderedTime);
        } else if (json) {
            dpxdecode::views::writeDialogueJson(os, d, orderedTime);
        } else {
            dpxdecode::views::writeDialogueText(os, d, orderedTime);
        }
    };
    // Dialogues close in another order than they begin: in first-message
    // order a closed dialogue's output waits for those begun before it.
    const bool writesDialogues = dialoguesView || rows;
    const bool inFirstOrder = writesDialogues && order == "first";
    dpxdecode::dialogues::FirstMessageOrder firstOrder(
        dpxdecode::dialogues::FirstMessageOrder::kDefaultMaxHeldBytes,
        [](std::string_view text) { std::cout.write(text.data(), std::streamsize(text.size())); });
    std::ostringstream rendered;
    dpxdecode::dialogues::DialogueTracker tracker(limits, [&](const dpxdecode::dialogues::Dialogue &d) {
        if (!writeFile.empty() && dialoguesView)
            for (const dpxdecode::dialogues::DialogueMessage &m : d.messages)
                frameWriter.decide(m.facts.index, filter.empty() || d.matched);
        const bool shown = filter.empty() || d.matched;
        if (inFirstOrder) {
            rendered.str(std::string());
            if (shown)
                writeDialogue(rendered, d);
            firstOrder.put(d.id, std::move(rendered).str());
        } else if (shown && writesDialogues) {
            writeDialogue(std::cout, d);
        }
        if (!shown)
            return;
        if (srt)
            responseTimes.add(d);
        if (flowOut.is_open())
            flow.add(d);
    });
    // The bulk-index documents carry the dialogue key: the tracker runs for them.
    dpxdecode::parallel::OrderedSinks sinks(std::cout);
    sinks.tracker = follow || ek ? &tracker : nullptr;
    sinks.statistics = stats ? &statistics : nullptr;
    sinks.filtered = !filter.empty();
    sinks.fileLines = severalFiles && !json && !ek;
    sinks.time = &orderedTime;
    if (ek && !dialoguesView)
        sinks.documents = [&](const dpxdecode::facts::Message &m) { dpxdecode::writeEk(std::cout, m, orderedTime); };
    sinks.frames = !writeFile.empty() && !dialoguesView ? &frameWriter : nullptr;
    std::optional<dpxdecode::parallel::WorkerPool> pool;
    if (lineBuffered && jobsOption->count() == 0)
        jobs = 1; // a batch of one message per worker would cost more than it gives
    if (jobs > 1)
        pool.emplace(module, settings, decoder, sinks, jobs - 1);

    // Live input: what is decoded is written out when input pauses, and
    // with -l after every message.
    inputOptions.liveFiles = lineBuffered;
    inputOptions.liveStdin = lineBuffered || (jobsOption->count() == 0 && liveStandardInput());
    if (!writeFile.empty())
        inputOptions.keepFragmentFrame = [&](const dpxdecode::Frame &f, uint32_t file, uint64_t walked) {
            frameWriter.keepFragmentFrame(f, file, walked);
        };
    inputOptions.idle = [&] {
        if (pool)
            pool->drain();
        frameWriter.flush();
        std::cout.flush();
    };
    const dpxdecode::InputReport report = dpxdecode::readMessages(
        hexArgs, files, inputOptions,
        [&](const dpxdecode::InputMessage &msg) {
            frameWriter.add(msg, index);
            if (pool) {
                pool->add(msg, index++);
                if (lineBuffered) {
                    pool->drain();
                    std::cout.flush();
                }
                return;
            }
            decoder.decode(msg, index++, true);
            sinks.take(decoder.facts(), decoder.selected(), decoder.text());
            if (lineBuffered)
                std::cout.flush();
        },
        std::cerr);
    if (pool)
        pool->finish();

    if (follow || ek)
        tracker.finish();
    firstOrder.flush();
    if (stats)
        statistics.write(std::cout, report, json);
    if (srt)
        responseTimes.write(std::cout, json);
    if (flowOut.is_open()) {
        flow.write(flowOut);
        flowOut.close();
        if (!flowOut) {
            std::cerr << "dpx-decode: --flow: cannot write " << flowFile << '\n';
            return kExitBadInput;
        }
        if (flow.omitted() != 0)
            std::cerr << "dpx-decode: --flow: " << flow.omitted() << " messages not drawn (the picture holds "
                      << "at most 5000; narrow it with --match)\n";
    }
    if (!writeFile.empty()) {
        std::string why;
        if (!frameWriter.close(why)) {
            std::cerr << "dpx-decode: -w: cannot write " << writeFile << ": " << why << '\n';
            return kExitBadInput;
        }
        if (frameWriter.framesOfOtherLinkTypes() != 0)
            std::cerr << "dpx-decode: -w: " << frameWriter.framesOfOtherLinkTypes()
                      << " frames of another link type than the first not written (a pcap file has one; "
                         "pcapng takes them all)\n";
        if (frameWriter.messagesWithoutFrame() != 0)
            std::cerr << "dpx-decode: -w: " << frameWriter.messagesWithoutFrame()
                      << " selected messages were hex input, not frames of a capture: not written\n";
    }
    std::cout.flush();
    if (report.damagedCapture)
        return kExitDamagedCapture;
    if (report.badInput || !std::cout.good())
        return kExitBadInput;
    return report.captureWithoutCamel ? kExitNoCamel : 0;
}
