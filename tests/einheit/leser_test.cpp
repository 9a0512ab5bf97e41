#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using einUndAusgabe::Leser;

namespace {

constexpr std::size_t maxZeile = Leser::maxZeile;

// A scripted standard input. Each entry is what the stream has ready for one
// read, as a pipe does; a read takes at most what it asks for and leaves the
// rest for the next read. An empty entry is a failing read. After the script
// every read reports the end of input.
class Skript {
public:
    explicit Skript(std::vector<std::optional<std::string>> stuecke) : stuecke_(std::move(stuecke)) {}

    // A regular file: delivers as many bytes as asked for while it has them.
    static Skript Datei(std::string inhalt) { return Skript({std::move(inhalt)}); }

    std::ptrdiff_t lies(char* puffer, std::size_t groesse)
    {
        groessteAnfrage = std::max(groessteAnfrage, groesse);
        if (naechstes_ == stuecke_.size()) {
            return 0;
        }
        std::optional<std::string>& stueck = stuecke_[naechstes_];
        if (!stueck) {
            ++naechstes_;
            return -1;
        }
        const std::size_t n = std::min(groesse, stueck->size() - genommen_);
        std::memcpy(puffer, stueck->data() + genommen_, n);
        genommen_ += n;
        if (genommen_ == stueck->size()) {
            ++naechstes_;
            genommen_ = 0;
        }
        return static_cast<std::ptrdiff_t>(n);
    }

    std::size_t groessteAnfrage = 0;

private:
    std::vector<std::optional<std::string>> stuecke_;
    std::size_t naechstes_ = 0;
    std::size_t genommen_ = 0;
};

std::vector<std::string> alleZeilen(Skript& skript, std::size_t anzahl)
{
    Leser leser([&skript](char* p, std::size_t n) { return skript.lies(p, n); });
    std::vector<std::string> zeilen;
    for (std::size_t i = 0; i < anzahl; ++i) {
        zeilen.push_back(leser.Zeile());
    }
    return zeilen;
}

using Zeilen = std::vector<std::string>;

struct Fall {
    const char* name;
    std::vector<std::optional<std::string>> eingabe;
    Zeilen zeilen;  // what successive calls return
};

TEST(Leser, LineEnds)
{
    const std::nullopt_t fehler = std::nullopt;
    const Fall faelle[] = {
        // clang-format off
        {"LF",                   {"100\n"},               {"100", ""}},
        {"CR LF",                {"100\r\n"},             {"100", ""}},
        {"CR LF alone",          {"\r\n"},                {"", ""}},
        {"only one CR dropped",  {"T\r\r\n"},             {"T\r", ""}},
        {"inner CR stays",       {"a\rb\n"},              {"a\rb"}},
        {"blanks stay",          {" 1 \t\n"},             {" 1 \t"}},
        {"end without LF",       {"T"},                   {"T", ""}},
        {"CR then end",          {"T\r"},                 {"T", ""}},
        {"nothing",              {},                      {"", "", ""}},
        {"failing read",         {"T", fehler, "U\n"},    {"T", "U"}},
        {"fails at once",        {fehler},                {""}},
        {"bytes pass unchanged", {std::string("\0\xff\xc3(\n", 5)}, {std::string("\0\xff\xc3(", 4)}},
        // clang-format on
    };
    for (const Fall& fall : faelle) {
        Skript skript(fall.eingabe);
        EXPECT_EQ(alleZeilen(skript, fall.zeilen.size()), fall.zeilen) << fall.name;
    }
}

// Bytes read past a line end stay pending for the next call, however the
// stream cut them into reads.
TEST(Leser, KeepsEveryLine)
{
    const Fall faelle[] = {
        // clang-format off
        {"file in one read",     {"100\n10\n30\n\n"},                  {"100", "10", "30", "", ""}},
        {"pipe, lines split",    {"10", "0\n1", "0\n30", "\n", "\n"},  {"100", "10", "30", "", ""}},
        {"CR LF split",          {"5\r", "\n6\r", "\n"},               {"5", "6"}},
        {"one byte a read",      {"1", "2", "\n", "3", "\n"},          {"12", "3"}},
        // clang-format on
    };
    for (const Fall& fall : faelle) {
        Skript skript(fall.eingabe);
        EXPECT_EQ(alleZeilen(skript, fall.zeilen.size()), fall.zeilen) << fall.name;
    }
    // Longer than the first buffer, with a line straddling its end.
    std::string datei;
    Zeilen zeilen;
    for (int i = 0; i < 2000; ++i) {
        zeilen.push_back(std::to_string(i * 7919));
        datei += zeilen.back() + "\n";
    }
    Skript skript = Skript::Datei(datei);
    EXPECT_EQ(alleZeilen(skript, zeilen.size()), zeilen);
}

TEST(Leser, LongestLine)
{
    const std::string laengste(maxZeile - 1, 'x');
    const std::string zuLang(maxZeile, 'x');
    const Fall faelle[] = {
        // clang-format off
        {"longest line",              {laengste + "\nnext\n"},                      {laengste, "next"}},
        {"longest last line",         {laengste},                                   {laengste, ""}},
        {"longest after a short one", {"a\n" + laengste + "\nb\n"},                 {"a", laengste, "b"}},
        // One byte of the first buffer taken by the empty line: the rest of
        // the buffer must move to the front, not make it grow past maxZeile.
        {"overlong after an empty one", {"\n" + zuLang + "\nnext\n"},                {"", "", "next"}},
        {"overlong",                  {zuLang + "\nnext\n"},                        {"", "next"}},
        {"overlong last line",        {zuLang},                                     {"", ""}},
        // The CR counts: 65536 bytes stand before the LF.
        {"overlong with its CR",      {laengste + "\r\nnext\n"},                    {"", "next"}},
        {"overlong, then its tail",   {zuLang + "30", "30\n40\n"},                  {"", "40"}},
        {"overlong in small reads",   {std::string(40000, 'y'), std::string(40000, 'y'), "z\nok\n"}, {"", "ok"}},
        // clang-format on
    };
    for (const Fall& fall : faelle) {
        Skript skript(fall.eingabe);
        EXPECT_EQ(alleZeilen(skript, fall.zeilen.size()), fall.zeilen) << fall.name;
        EXPECT_LE(skript.groessteAnfrage, maxZeile) << fall.name;
    }
}

// A line of a gigabyte is skipped with no more than maxZeile bytes held.
TEST(Leser, HugeLineHoldsBoundedMemory)
{
    constexpr std::size_t laenge = std::size_t{1} << 30;
    std::size_t geliefert = 0;
    std::size_t groessteAnfrage = 0;
    const std::string rest = "\n12\n";
    Leser leser([&](char* puffer, std::size_t groesse) -> std::ptrdiff_t {
        groessteAnfrage = std::max(groessteAnfrage, groesse);
        if (geliefert < laenge) {
            const std::size_t n = std::min(groesse, laenge - geliefert);
            std::memset(puffer, '7', n);
            geliefert += n;
            return static_cast<std::ptrdiff_t>(n);
        }
        const std::size_t n = std::min(groesse, laenge + rest.size() - geliefert);
        std::memcpy(puffer, rest.data() + (geliefert - laenge), n);
        geliefert += n;
        return static_cast<std::ptrdiff_t>(n);
    });
    EXPECT_EQ(leser.Zeile(), "");
    EXPECT_EQ(leser.Zeile(), "12");
    EXPECT_LE(groessteAnfrage, maxZeile);
}

}  // namespace
