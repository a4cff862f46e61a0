// dpx-decode's help, man page and bash completion, all three written from
// the one CLI11 option table that main() builds, so they list the same
// options with the same value names and texts.
//
// Conventions the table follows: every option that takes a value sets its
// value name with option_text(); a value name of words joined by '|'
// ("text|json|ek|rows") lists the values, which the completion offers; a
// value name in brackets ("[srt]") is optional; FILE completes file names.
// Options in the group "" are hidden from all three.
#pragma once

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

namespace dpxdecode::cli {

// The help's layout: option names without CLI11's flag defaults
// ("--stats{messages}" shows as "--stats"), value names as set, and
// descriptions wrapped to the width of a terminal.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_option_name(const CLI::Option *opt, bool positional) const override;
    std::string make_option_opts(const CLI::Option *opt) const override;
    std::string make_option_desc(const CLI::Option *opt) const override;
};

// What follows the options in --help: the --match names and the examples.
std::string helpFooter();

// The man page (roff, section 1) and the bash completion script.
void writeManPage(std::ostream &out, const CLI::App &app);
void writeBashCompletion(std::ostream &out, const CLI::App &app);

} // namespace dpxdecode::cli
