#include "einUndAusgabe/EinUndAusgabe.hpp"
#include "einUndAusgabe/Konsole.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using einUndAusgabe::Konsole;
using einUndAusgabe::Leser;

namespace {

using Antworten = std::vector<std::optional<std::u16string>>;
using Zeilen = std::vector<std::string>;

// A scripted console: each entry is what one read of it hands over, an empty
// entry the end of input, none a failing read. Past the script every read
// fails, so a line that needs an answer the script lacks shows up as empty.
class Skript {
public:
    explicit Skript(Antworten antworten) : antworten_(std::move(antworten)) {}

    std::optional<std::u16string> antwort()
    {
        ++gefragt;
        return naechste_ < antworten_.size() ? antworten_[naechste_++] : std::nullopt;
    }

    std::size_t gefragt = 0;

private:
    Antworten antworten_;
    std::size_t naechste_ = 0;
};

// What successive calls of LeseString return when the console answers so.
Zeilen zeilen(const Antworten& antworten, std::size_t anzahl)
{
    Skript skript(antworten);
    Konsole konsole([&skript] { return skript.antwort(); });
    Leser leser([&konsole](char* puffer, std::size_t groesse) { return konsole.Lies(puffer, groesse); });
    Zeilen ergebnis;
    for (std::size_t i = 0; i < anzahl; ++i) {
        ergebnis.push_back(leser.Zeile());
    }
    return ergebnis;
}

struct Fall {
    const char* name;
    Antworten antworten;
    Zeilen zeilen;
};

TEST(Konsole, TypedLines)
{
    const std::nullopt_t fehler = std::nullopt;
    const Fall faelle[] = {
        {"one line an answer",        {u"100\r\n", u"10\r\n"},        {"100", "10"}},
        {"two lines in one answer",   {u"1\r\n2\r\n"},                {"1", "2"}},
        {"line over two answers",     {u"12", u"34\r\n"},             {"1234"}},
        // End of input holds for one call; the next asks the console again.
        {"end of input, then a line", {u"", u"7\r\n"},                {"", "7"}},
        {"end of input mid-line",     {u"12", u"", u"3\r\n"},         {"12", "3"}},
        {"failing read, then a line", {fehler, u"4\r\n"},             {"", "4"}},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(zeilen(fall.antworten, fall.zeilen.size()), fall.zeilen) << fall.name;
    }
}

TEST(Konsole, CtrlZ)
{
    const Fall faelle[] = {
        // The text after the Ctrl-Z is pending: no answer is left for it.
        {"ends the read",             {u"12\x1a" u"34\r\n"},          {"12", "34", ""}},
        // Ctrl-Z and Return: the end of input, then the empty line.
        {"alone on its line",         {u"\x1a\r\n", u"5\r\n"},        {"", "", "5"}},
        {"twice",                     {u"a\x1a\x1a" u"b\r\n"},        {"a", "", "b"}},
        {"at the end of an answer",   {u"9\x1a", u"8\r\n"},           {"9", "8"}},
        {"after a whole line",        {u"1\r\n2\x1a" u"3\r\n"},       {"1", "2", "3"}},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(zeilen(fall.antworten, fall.zeilen.size()), fall.zeilen) << fall.name;
    }
}

TEST(Konsole, TextArrivesAsUtf8)
{
    const std::nullopt_t fehler = std::nullopt;
    const std::string ersatz = "\xef\xbf\xbd";
    const Fall faelle[] = {
        {"BMP and beyond",             {u"\u00e4\u20ac\U0001F600\r\n"}, {"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80"}},
        {"lone high surrogate",        {u"a\xd83d" u"b\r\n"},          {"a" + ersatz + "b"}},
        {"lone low surrogate",         {u"\xde00\r\n"},                {ersatz}},
        {"pair in reverse order",      {u"\xde00\xd83d\r\n"},          {ersatz + ersatz}},
        // The console handed over the rest of a long line at the next read.
        {"pair split over answers",    {u"x\xd83d", u"\xde00\r\n"},    {"x\xf0\x9f\x98\x80"}},
        {"high half, then the end",    {u"x\xd83d", u"", u"5\r\n"},    {"x" + ersatz, "5"}},
        {"high half, then a failure",  {u"x\xd83d", fehler, u"5\r\n"},  {"x" + ersatz, "5"}},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(zeilen(fall.antworten, fall.zeilen.size()), fall.zeilen) << fall.name;
    }
}

// A read takes what fits; the rest waits for the next read, and the console
// is not asked again until it is used up.
TEST(Konsole, ReadsTakeWhatFits)
{
    Skript skript({u"abcdef\x1a" u"gh"});
    Konsole konsole([&skript] { return skript.antwort(); });
    char puffer[8] = {};
    const auto lies = [&](std::size_t groesse) {
        const std::ptrdiff_t n = konsole.Lies(puffer, groesse);
        return n < 0 ? "failed" : std::string(puffer, static_cast<std::size_t>(n));
    };
    EXPECT_EQ(lies(4), "abcd");
    EXPECT_EQ(lies(8), "ef");
    EXPECT_EQ(lies(8), "");  // the Ctrl-Z
    EXPECT_EQ(lies(1), "g");
    EXPECT_EQ(lies(8), "h");
    EXPECT_EQ(skript.gefragt, 1u);
    EXPECT_EQ(lies(8), "failed");
    EXPECT_EQ(skript.gefragt, 2u);
}

TEST(Utf8ZuUtf16, ValidAndBrokenSequences)
{
    constexpr char16_t e = 0xFFFD;
    struct Umwandlung {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    const Umwandlung faelle[] = {
        {"ASCII with LF",            "Tilgung: \n",          u"Tilgung: \n"},
        {"two, three, four bytes",   "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", u"\u00e4\u20ac\U0001F600"},
        {"NUL passes",               std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"largest character",        "\xf4\x8f\xbf\xbf",     u"\U0010FFFF"},
        {"lone continuation byte",   "\x80x",                {e, u'x'}},
        {"invalid lead byte",        "\xff\xfe",             {e, e}},
        // Overlong forms, surrogates and values past U+10FFFF break at their
        // second byte, so each byte is one replacement.
        {"overlong slash",           "\xc0\xaf",             {e, e}},
        {"overlong three bytes",     "\xe0\x80\x80",         {e, e, e}},
        {"encoded surrogate",        "\xed\xa0\x80",         {e, e, e}},
        {"past U+10FFFF",            "\xf4\x90\x80\x80",     {e, e, e, e}},
        // A sequence broken off is one replacement, and the byte that broke
        // it starts afresh.
        {"broken off by ASCII",      "\xe2\x82x",            {e, u'x'}},
        {"broken off by a lead",     "\xf0\x9f\x98\xc3\xa4", {e, u'\u00e4'}},
        {"broken off at the end",    "a\xf0\x9f\x98",        {u'a', e}},
    };
    for (const Umwandlung& fall : faelle) {
        EXPECT_EQ(einUndAusgabe::Utf8ZuUtf16(fall.utf8), fall.utf16) << fall.name;
    }
}

}  // namespace
