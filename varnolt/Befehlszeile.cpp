/*
 * Turns the command line into a single Auftrag: run the dialogue, show a text, or report a wrong
 * call. Lies walks the arguments from left to right and stops at the first option, passing long
 * ones to langeOption; a stray argument is judged only after the walk. Nothing is printed here and
 * no state outlives a call, so texts and exit status travel in the result alone.
 */
#include "varnolt/Befehlszeile.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace befehlszeile {

namespace {

constexpr std::string_view hinweis = "Weitere Informationen: varnolt --help\n";

// `was` comes without a line feed, since one is added here; dialog stays false.
Auftrag falsch(const std::string& was)
{
    Auftrag auftrag;
    auftrag.fehler = "varnolt: " + was + "\n" + std::string(hinweis);
    auftrag.status = statusFalscherAufruf;
    return auftrag;
}

// The status keeps its default 0, so asking for help or the version counts as success.
Auftrag auskunft(std::string text)
{
    Auftrag auftrag;
    auftrag.ausgabe = std::move(text);
    return auftrag;
}

// A long option: its name, given whole or by a start that fits no other
// option, and no "=value", which neither takes.
Auftrag langeOption(std::string_view argument)
{
    constexpr std::array<std::string_view, 2> optionen = {"--help", "--version"};
    const std::size_t gleich = argument.find('=');
    // Without a '=', `gleich` is npos and substr yields the whole argument. "--ver=1" gives the
    // name "--ver", which finds "--version" and is then refused for its value.
    const std::string_view name = argument.substr(0, gleich);
    std::string_view gefunden;
    for (const std::string_view option : optionen) {
        if (option.substr(0, name.size()) == name) {
            gefunden = option;
            break;  // the options share no start, so one fits at most
        }
    }
    if (gefunden.empty()) {
        return falsch("unbekannte Option '" + std::string(argument) + "'");
    }
    if (gleich != std::string_view::npos) {
        return falsch("die Option '" + std::string(gefunden) + "' erlaubt kein Argument");
    }
    return auskunft(gefunden == "--help" ? Hilfe() : Version());
}

}  // namespace

Auftrag Lies(const std::vector<std::string_view>& argumente)
{
    bool optionenEnden = false;
    std::optional<std::string_view> ueberzaehlig;
    for (const std::string_view argument : argumente) {
        // This test must precede the next one, or "--" would reach langeOption and match "--help"
        // as a start. A second "--" is an ordinary argument.
        if (!optionenEnden && argument == "--") {
            optionenEnden = true;
        }
        else if (!optionenEnden && argument.substr(0, 2) == "--") {
            return langeOption(argument);
        }
        else if (!optionenEnden && argument.size() > 1 && argument[0] == '-') {
            // Only the first letter is reported: "-xy" names 'x'. A lone "-" fails the size test
            // and counts as a stray argument.
            return falsch("ungueltige Option -- '" + std::string(1, argument[1]) + "'");
        }
        else if (!ueberzaehlig) {
            // As with GNU getopt, an option later on the line still counts.
            ueberzaehlig = argument;
        }
    }
    if (ueberzaehlig) {
        return falsch("unerwartetes Argument '" + std::string(*ueberzaehlig) + "'");
    }
    // Reached with no arguments or a single "--".
    Auftrag auftrag;
    auftrag.dialog = true;
    return auftrag;
}

std::string Hilfe()
{
    // The exit status 2 in this text is typed by hand and must follow statusFalscherAufruf.
    return "Aufruf: varnolt [OPTION]\n"
           "Tilgungsplan eines Kredits, Jahr fuer Jahr.\n"
           "\n"
           "varnolt fragt nach der Kreditsumme, dem jaehrlichen Zinssatz in Prozent\n"
           "und der festen Tilgung, die jedes Jahr gezahlt wird; jede Antwort ist eine\n"
           "Zeile der Standardeingabe. Dann gibt es fuer jedes Jahr den Restkredit und\n"
           "die bis dahin gezahlten Zinsen aus, bis der Kredit abgezahlt ist, oder\n"
           "lehnt einen Kredit ab, den das erste Jahr nicht senkt. Zuletzt wartet es\n"
           "auf die Return-Taste.\n"
           "\n"
           "      --help     diese Hilfe anzeigen und beenden\n"
           "      --version  Versionsinformation anzeigen und beenden\n"
           "\n"
           "Exit-Status: 0, bei falschem Aufruf 2.\n"
           "Die ganze Beschreibung: man varnolt\n";
}

std::string Version()
{
    // VARNOLT_VERSION must expand to a string literal, because it is joined to its neighbours at
    // compile time.
    return "varnolt " VARNOLT_VERSION "\n"
           "Copyright (C) 2026 the varnolt authors\n"
           "Lizenz MIT: <https://opensource.org/licenses/MIT>\n"
           "Dies ist freie Software: Sie duerfen sie aendern und weitergeben.\n"
           "Es gibt KEINE GARANTIE, soweit gesetzlich zulaessig.\n";
}

}  // namespace befehlszeile
