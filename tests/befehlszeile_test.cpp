/*
 * Checks how command-line arguments become an Auftrag, and the wording of the help and version
 * texts. The first test sends each row of a table through befehlszeile::Lies and compares the
 * returned fields with the row's expected kind of outcome. It takes the help and version output
 * from Hilfe() and Version() themselves, so the wording and layout of those texts are pinned only
 * by the second test.
 */
#include "varnolt/Befehlszeile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using befehlszeile::Auftrag;
using befehlszeile::Hilfe;
using befehlszeile::Version;

// The closing line of each expected error message; the table holds only the line before it.
const std::string hinweis = "Weitere Informationen: varnolt --help\n";

// Scoped, because the enumerators Hilfe and Version would otherwise clash with the functions of
// those names brought in above.
enum class Erwartet { Dialog, Hilfe, Version, Fehler };

TEST(Befehlszeile, ReadsArgumentsAsGnuProgramsDo)
{
    const struct {
        std::vector<std::string_view> argumente;
        Erwartet erwartet;
        const char* fehler;  // the first line on standard error, for Fehler
    } faelle[] = {
        // clang-format off
        {{},                           Erwartet::Dialog,  ""},
        {{"--"},                       Erwartet::Dialog,  ""},  // ends the options, and none follow
        {{"--help"},                   Erwartet::Hilfe,   ""},
        {{"--version"},                Erwartet::Version, ""},
        {{"--h"},                      Erwartet::Hilfe,   ""},  // an unambiguous start is enough
        {{"--vers"},                   Erwartet::Version, ""},
        {{"--help", "--version"},      Erwartet::Hilfe,   ""},  // the first decides
        {{"--version", "--bogus"},     Erwartet::Version, ""},
        {{"100", "--help"},            Erwartet::Hilfe,   ""},  // options count wherever they stand
        {{"--bogus", "--help"},        Erwartet::Fehler,  "varnolt: unbekannte Option '--bogus'"},
        {{"--helpme"},                 Erwartet::Fehler,  "varnolt: unbekannte Option '--helpme'"},
        {{"--Help"},                   Erwartet::Fehler,  "varnolt: unbekannte Option '--Help'"},
        {{"---help"},                  Erwartet::Fehler,  "varnolt: unbekannte Option '---help'"},
        {{"--help=ja"},                Erwartet::Fehler,  "varnolt: die Option '--help' erlaubt kein Argument"},
        {{"--ver="},                   Erwartet::Fehler,  "varnolt: die Option '--version' erlaubt kein Argument"},
        {{"-h"},                       Erwartet::Fehler,  "varnolt: ungueltige Option -- 'h'"},  // no short options
        {{"-xyz"},                     Erwartet::Fehler,  "varnolt: ungueltige Option -- 'x'"},
        {{"100"},                      Erwartet::Fehler,  "varnolt: unerwartetes Argument '100'"},
        {{"-"},                        Erwartet::Fehler,  "varnolt: unerwartetes Argument '-'"},
        {{""},                         Erwartet::Fehler,  "varnolt: unerwartetes Argument ''"},
        {{"100", "10", "30"},          Erwartet::Fehler,  "varnolt: unerwartetes Argument '100'"},
        {{"--", "--help"},             Erwartet::Fehler,  "varnolt: unerwartetes Argument '--help'"},  // no option after --
        // clang-format on
    };
    // The EXPECT macros don't end the test on a mismatch, so one run reports each failing row.
    for (const auto& fall : faelle) {
        // The label for failure messages. The brackets make an empty argument visible: no
        // arguments give "varnolt", one empty argument gives "varnolt []".
        std::string aufruf = "varnolt";
        for (const std::string_view argument : fall.argumente) {
            aufruf += " [" + std::string(argument) + "]";
        }
        const Auftrag auftrag = befehlszeile::Lies(fall.argumente);
        switch (fall.erwartet) {
        case Erwartet::Dialog:
            EXPECT_TRUE(auftrag.dialog) << aufruf;
            // The joined text is empty only if both parts are, so one comparison covers both
            // streams.
            EXPECT_EQ(auftrag.ausgabe + auftrag.fehler, "") << aufruf;
            break;
        case Erwartet::Hilfe:
        case Erwartet::Version:
            EXPECT_FALSE(auftrag.dialog) << aufruf;
            EXPECT_EQ(auftrag.ausgabe, fall.erwartet == Erwartet::Hilfe ? Hilfe() : Version()) << aufruf;
            EXPECT_EQ(auftrag.fehler, "") << aufruf;
            EXPECT_EQ(auftrag.status, 0) << aufruf;
            break;
        case Erwartet::Fehler:
            EXPECT_FALSE(auftrag.dialog) << aufruf;
            EXPECT_EQ(auftrag.ausgabe, "") << aufruf;
            // The parentheses matter: fall.fehler and "\n" are both plain C strings, which + can't
            // join, so the std::string has to come in first.
            EXPECT_EQ(auftrag.fehler, fall.fehler + ("\n" + hinweis)) << aufruf;
            EXPECT_EQ(auftrag.status, 2) << aufruf;
            break;
        }
    }
}

// The texts follow the GNU layout: "Aufruf:" first, the options as GNU
// programs list them, the version's first line "NAME VERSION". Every
// character is ASCII, as all the program's texts are, so that any console
// shows them.
TEST(Befehlszeile, HelpAndVersionTexts)
{
    const std::string hilfe = Hilfe();
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(hilfe.rfind("Aufruf: varnolt [OPTION]\n", 0), 0u) << hilfe;
    // The line feeds at both ends pin the whole line, indentation included.
    EXPECT_NE(hilfe.find("\n      --help     diese Hilfe anzeigen und beenden\n"), std::string::npos) << hilfe;
    EXPECT_NE(hilfe.find("\n      --version  Versionsinformation anzeigen und beenden\n"), std::string::npos) << hilfe;
    EXPECT_NE(hilfe.find("man varnolt\n"), std::string::npos) << hilfe;

    const std::string version = Version();
    // Without any line feed, npos + 1 wraps to 0 and the empty first line fails the comparison.
    EXPECT_EQ(version.substr(0, version.find('\n') + 1), "varnolt " VARNOLT_VERSION "\n");

    for (const std::string& text : {hilfe, version}) {
        EXPECT_EQ(text.back(), '\n');
        for (const char c : text) {
            // A byte above 127 fails whether char is signed (below ' ') or unsigned (above '~');
            // the cast prints its number instead of the raw byte.
            EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << static_cast<int>(c) << " in\n" << text;
        }
        std::size_t anfang = 0;
        // Measures only lines that end in a line feed, so the check of the last character above is
        // what brings in the final line. For "ab\ncd\n" the line feeds are at 2 and 5, the starts
        // at 0 and 3, and both lengths are 2; the search from 6 then finds nothing.
        for (std::size_t ende = text.find('\n'); ende != std::string::npos; ende = text.find('\n', anfang)) {
            EXPECT_LE(ende - anfang, 79u) << text.substr(anfang, ende - anfang);  // fits an 80-column console
            anfang = ende + 1;
        }
    }
}

}  // namespace
