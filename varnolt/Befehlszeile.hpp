// The program's command line, read as GNU programs read theirs: "--help" and
// "--version" (or any unambiguous start of them, such as "--h"), "--" to end
// the options, and nothing else. Without arguments the dialogue runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace befehlszeile {

// A usage error's exit status, as grep, diff and bash's builtins have it:
// apart from the 0 of a finished dialogue.
constexpr int statusFalscherAufruf = 2;

struct Auftrag {
    bool dialog = false;  // run the dialogue; the rest is then empty
    std::string ausgabe;  // for standard output: the help or the version
    std::string fehler;   // for standard error: what is wrong with the call
    int status = 0;       // the exit status when no dialogue runs
};

// The arguments after the program's name. The first of "--help", "--version"
// or a wrong option decides; an argument that is no option is wrong too.
Auftrag Lies(const std::vector<std::string_view>& argumente);

// The texts of "--help" and "--version", each ending with a line feed.
std::string Hilfe();
std::string Version();

}  // namespace befehlszeile
