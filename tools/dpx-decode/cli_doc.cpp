/*
 * Builds dpx-decode's help layout, man page and bash completion from one CLI11 App. shown() picks
 * the documented options, and every writer walks that same list, so the three outputs agree.
 * spellings() and choices() turn an option's names and value name into what each output needs.
 * roff() escapes all text placed in the man page, and option groups appear in the order their
 * first option does.
 */
#include "cli_doc.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <vector>

#include "filter/match.h"

namespace dpxdecode::cli {
namespace {

// One entry of the examples that helpFooter and writeManPage both list, in this order.
struct Example {
    const char *command;
    const char *what;
};
// Run from the top of the source tree, after a build.
constexpr Example kExamples[] = {
    {"dpx-decode --summary samples/messages.txt", "one line per message of a file of hex messages"},
    {"dpx-decode --fields all samples/sms.txt", "every field of each message, as the module reports it"},
    {"dpx-decode --dialogues --match serviceKey=17 samples/callflow-m3ua.pcap",
     "the TCAP dialogues of a capture whose service key is 17"},
    {"dpx-decode --stats srt,by=scf samples/callflow-m3ua.pcap",
     "response times and dialogue durations of a capture, in total and per SCF"},
    {"dpx-decode --format json --hex 62354804010203046B1E281C060700118605010101A011600F80020780A1090607040000010032016C0DA10B0201010201003003800101",
     "an Initial DP given in hex, as JSON"},
};

// The options the help, man page and completion show, in table order.
std::vector<const CLI::Option *> shown(const CLI::App &app) {
    // Options with an empty group are left out, and so are positionals such as the FILE arguments;
    // the App's own order is kept.
    std::vector<const CLI::Option *> out;
    for (const CLI::Option *opt : app.get_options())
        if (!opt->get_group().empty() && opt->nonpositional())
            out.push_back(opt);
    return out;
}

// Distinct group names in the order of their first option, so groups "Input, Output, Input" give
// Input then Output; a linear search suffices for lists this short.
std::vector<std::string> groups(const std::vector<const CLI::Option *> &opts) {
    std::vector<std::string> g;
    for (const CLI::Option *opt : opts)
        if (std::find(g.begin(), g.end(), opt->get_group()) == g.end())
            g.push_back(opt->get_group());
    return g;
}

// "-l", "--line-buffered": every spelling of an option.
std::vector<std::string> spellings(const CLI::Option *opt) {
    // Short names come before long ones, giving "-l,--line-buffered" rather than the reverse.
    std::vector<std::string> s;
    for (const std::string &n : opt->get_snames())
        s.push_back("-" + n);
    for (const std::string &n : opt->get_lnames())
        s.push_back("--" + n);
    return s;
}

// The values a value name lists: "text|json" or "[srt]"; none for "FILE".
std::vector<std::string> choices(const std::string &valueName) {
    // Brackets are stripped only when something sits between them, so "[]" stays whole; "[srt]"
    // gives {"srt"} and "text|json" gives {"text", "json"}.
    std::string v = valueName;
    if (v.size() > 2 && v.front() == '[' && v.back() == ']')
        v = v.substr(1, v.size() - 2);
    // Any capital letter marks a placeholder such as FILE, which has no values to offer.
    if (v.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        return {};
    std::vector<std::string> c;
    std::istringstream in(v);
    for (std::string w; std::getline(in, w, '|');)
        c.push_back(w);
    return c;
}

// The separator goes only between parts: {"a","b"} with ", " gives "a, b", and an empty list gives
// "".
std::string join(const std::vector<std::string> &parts, std::string_view sep) {
    std::string s;
    for (const std::string &p : parts)
        s += (s.empty() ? "" : std::string(sep)) + p;
    return s;
}

std::vector<std::string> matchNameList() {
    std::vector<std::string> n;
    for (const std::string_view name : MessageFilter::names())
        n.emplace_back(name);
    return n;
}

std::string matchNames() { return join(matchNameList(), ", "); }

// Text for roff: backslashes and dashes escaped, no line starting a request.
std::string roff(const std::string &text) {
    std::string r;
    for (const char c : text) {
        // The test looks at the output built so far, so a dot or quote is escaped only at the
        // start or right after a newline, where roff would read it as a request; ".SH" at a line
        // start becomes "\&.SH".
        if (c == '\\')
            r += "\\e";
        else if (c == '-')
            r += "\\-";
        else if ((c == '.' || c == '\'') && (r.empty() || r.back() == '\n'))
            r += std::string("\\&") + c;
        else
            r += c;
    }
    return r;
}

} // namespace

// Positionals keep CLI11's own naming; other options show all their spellings joined by a bare
// comma, without the defaults CLI11 would append.
std::string HelpFormatter::make_option_name(const CLI::Option *opt, bool positional) const {
    if (positional)
        return CLI::Formatter::make_option_name(opt, positional);
    return join(spellings(opt), ",");
}

// Descriptions wrapped at word boundaries; CLI11 indents each new line.
std::string HelpFormatter::make_option_desc(const CLI::Option *opt) const {
    // Greedy wrap: a word starts a new line when adding it would pass 72 characters, so a word
    // longer than that still stands alone on its own line; runs of whitespace collapse to one
    // space.
    constexpr size_t kWidth = 72;
    std::string out, line;
    std::istringstream words(opt->get_description());
    for (std::string w; words >> w;) {
        if (!line.empty() && line.size() + 1 + w.size() > kWidth) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + w;
    }
    return out + line;
}

std::string HelpFormatter::make_option_opts(const CLI::Option *opt) const {
    // The leading space separates the value name from the option names; flags get nothing.
    return opt->get_option_text().empty() ? "" : " " + opt->get_option_text();
}

std::string helpFooter() {
    // The --match names come from the same list the completion offers, so help and completion give
    // the same names.
    std::string f = "--match names: " + matchNames() + ", or a decoded field's label.\n\nExamples:\n";
    for (const Example &e : kExamples)
        f += "  " + std::string(e.command) + "\n      " + e.what + "\n";
    return f;
}

void writeManPage(std::ostream &out, const CLI::App &app) {
    // One .SS section per group and one .TP entry per option in it; each group pass scans the
    // whole list, so options keep their table order within the group.
    const auto opts = shown(app);
    out << ".TH DPX-DECODE 1 \"\" \"dpx-decode\" \"User Commands\"\n"
        << ".SH NAME\ndpx\\-decode \\- decode TCAP/CAMEL messages and captures\n"
        << ".SH SYNOPSIS\n.B dpx\\-decode\n[\\fIOPTIONS\\fR] [\\fIFILE\\fR...]\n"
        << ".SH DESCRIPTION\n" << roff(app.get_description()) << "\n";
    out << ".SH OPTIONS\n";
    for (const std::string &group : groups(opts)) {
        out << ".SS " << roff(group) << "\n";
        for (const CLI::Option *opt : opts) {
            if (opt->get_group() != group)
                continue;
            std::vector<std::string> names;
            for (const std::string &s : spellings(opt))
                names.push_back("\\fB" + roff(s) + "\\fR");
            out << ".TP\n" << join(names, ", ");
            if (!opt->get_option_text().empty())
                out << " \\fI" << roff(opt->get_option_text()) << "\\fR";
            out << "\n" << roff(opt->get_description()) << "\n";
        }
    }
    out << ".SH MATCH NAMES\n" << roff(matchNames()) << ", or a decoded field's label.\n.SH EXAMPLES\n";
    for (const Example &e : kExamples)
        out << ".TP\n.B " << roff(e.command) << "\n" << roff(e.what) << "\n";
}

void writeBashCompletion(std::ostream &out, const CLI::App &app) {
    const auto opts = shown(app);
    std::vector<std::string> all;
    for (const CLI::Option *opt : opts)
        for (const std::string &s : spellings(opt))
            all.push_back(s);
    out << "# bash completion for dpx-decode (generated from its options)\n"
        << "_dpx_decode() {\n"
        << "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        << "    case \"$prev\" in\n";
    for (const CLI::Option *opt : opts) {
        const std::string &value = opt->get_option_text();
        if (value.empty())
            continue;
        // The case pattern is every spelling of the option joined by "|", so -x and --xyz share
        // one branch.
        out << "        " << join(spellings(opt), "|") << ")\n";
        // --match completes its filter names plus the word "or". A value list offers its values,
        // and when bracketed (optional) it returns only if something matched; otherwise it falls
        // out of the case so the word can complete as an option or file. FILE completes file
        // names, and any other value gets no completion.
        if (opt->get_lnames() == std::vector<std::string>{"match"})
            out << "            COMPREPLY=($(compgen -W \"" << join(matchNameList(), " ")
                << " or\" -- \"$cur\")); return;;\n";
        else if (const auto c = choices(value); !c.empty())
            out << "            COMPREPLY=($(compgen -W \"" << join(c, " ") << "\" -- \"$cur\"))"
                << (value.front() == '[' ? "; [[ ${#COMPREPLY[@]} -gt 0 ]] && return;;\n" : "; return;;\n");
        else if (value == "FILE")
            out << "            COMPREPLY=($(compgen -f -- \"$cur\")); return;;\n";
        else
            out << "            return;;\n";
    }
    // Flags have no case, so the word after them lands here too: a word starting with '-'
    // completes to any shown spelling, anything else to a file name.
    out << "    esac\n"
        << "    if [[ \"$cur\" == -* ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"" << join(all, " ") << "\" -- \"$cur\"))\n"
        << "    else\n"
        << "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        << "    fi\n"
        << "}\n"
        << "complete -o filenames -F _dpx_decode dpx-decode\n";
}

} // namespace dpxdecode::cli
