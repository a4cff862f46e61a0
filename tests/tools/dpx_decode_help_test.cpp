// dpx-decode's --help, its man page and its bash completion are three views
// of one option table: each lists the same options, and the help shows no
// parser notation.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/dpx_decode_run.h"

namespace {

std::string readFile(const std::string &path) {
    std::ostringstream s;
    s << std::ifstream(path).rdbuf();
    return s.str();
}

// Every "-x" or "--name" that `pattern` finds as its first group.
std::set<std::string> optionsIn(const std::string &text, const std::string &pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

TEST(DpxDecodeHelp, HelpManPageAndCompletionListTheSameOptions) {
    const dpxtest::Outcome help = dpxtest::run("--help");
    ASSERT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.find_first_of("{}"), std::string::npos) << help.out;
    // Option lines: two blanks, then "-l,--line-buffered" and the like.
    std::set<std::string> inHelp;
    for (const std::string &line : help.lines())
        if (std::smatch m; std::regex_search(line, m, std::regex("^  (-[-a-zA-Z,]+)")))
            for (const std::string &name : optionsIn(m[1].str() + ",", "(-[-a-zA-Z]+),"))
                inHelp.insert(name);
    const std::string man = readFile(DPX_BUILD_DIR "/dpx-decode.1");
    const std::string bash = readFile(DPX_BUILD_DIR "/dpx-decode.bash");
    ASSERT_FALSE(man.empty());
    ASSERT_FALSE(bash.empty());
    // Man: the bold names of ".TP" items ("\fB\-\-format\fR").
    std::string unescaped = std::regex_replace(man, std::regex(R"(\\-)"), "-");
    const std::set<std::string> inMan = optionsIn(unescaped, R"(\\fB(-[-a-zA-Z]+)\\fR)");
    // Completion: the words offered for "-" ("compgen -W "...") in the last list.
    std::smatch all;
    ASSERT_TRUE(std::regex_search(bash, all, std::regex(R"re(\[\[ "\$cur" == -\* \]\]; then\s+COMPREPLY=\(\$\(compgen -W "([^"]*)")re")));
    const std::set<std::string> inBash = optionsIn(all[1].str() + " ", "(-[-a-zA-Z]+) ");

    for (const char *expected : {"--help", "--format", "--stats", "--match", "-l", "--line-buffered", "-w", "-F"})
        EXPECT_EQ(inHelp.count(expected), 1u) << expected;
    EXPECT_EQ(inHelp.count("--help-format"), 0u) << "hidden options stay hidden";
    EXPECT_EQ(inMan, inHelp);
    EXPECT_EQ(inBash, inHelp);
    // Values the completion offers are the ones the option takes.
    EXPECT_NE(bash.find("--format)\n            COMPREPLY=($(compgen -W \"text json ek rows\""), std::string::npos);
}

TEST(DpxDecodeHelp, MatchNamesAndExamplesComeWithTheHelp) {
    const dpxtest::Outcome help = dpxtest::run("--help");
    EXPECT_NE(help.out.find("--match names: imsi, msisdn,"), std::string::npos);
    // The examples run as written (from the top of the source tree).
    size_t examples = 0;
    for (const std::string &line : help.lines()) {
        if (line.rfind("  dpx-decode ", 0) != 0)
            continue;
        ++examples;
        const std::string args = std::regex_replace(line.substr(13), std::regex("samples/"), DPX_SOURCE_DIR "/samples/");
        const dpxtest::Outcome r = dpxtest::run(args);
        EXPECT_EQ(r.status, 0) << line << "\n" << r.err;
        EXPECT_FALSE(r.out.empty()) << line;
    }
    EXPECT_EQ(examples, 5u);
    // A name the help lists is one --match takes; the error lists them too.
    const dpxtest::Outcome bad = dpxtest::run("--match nosuchname=1 --hex 00");
    EXPECT_EQ(bad.status, 64);
    EXPECT_NE(bad.err.find("serviceKey, tid"), std::string::npos) << bad.err;
}

} // namespace
