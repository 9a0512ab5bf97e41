#include "Konsole.hpp"
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef VARNOLT_MIT_ICONV
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include <iconv.h>
#endif

using einUndAusgabe::Konsole;
using einUndAusgabe::KonsolenAusgabe;
using einUndAusgabe::Leser;

namespace {

using namespace std::string_view_literals;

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
        // clang-format off
        {"one line an answer",        {u"100\r\n", u"10\r\n"},        {"100", "10"}},
        {"two lines in one answer",   {u"1\r\n2\r\n"},                {"1", "2"}},
        {"line over two answers",     {u"12", u"34\r\n"},             {"1234"}},
        // End of input holds for one call; the next asks the console again.
        {"end of input, then a line", {u"", u"7\r\n"},                {"", "7"}},
        {"end of input mid-line",     {u"12", u"", u"3\r\n"},         {"12", "3"}},
        {"failing read, then a line", {fehler, u"4\r\n"},             {"", "4"}},
        // clang-format on
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(zeilen(fall.antworten, fall.zeilen.size()), fall.zeilen) << fall.name;
    }
}

TEST(Konsole, CtrlZ)
{
    const Fall faelle[] = {
        // clang-format off
        // The text after the Ctrl-Z is pending: no answer is left for it.
        {"ends the read",             {u"12\x1a" u"34\r\n"},          {"12", "34", ""}},
        // Ctrl-Z and Return: the end of input, then the empty line.
        {"alone on its line",         {u"\x1a\r\n", u"5\r\n"},        {"", "", "5"}},
        {"twice",                     {u"a\x1a\x1a" u"b\r\n"},        {"a", "", "b"}},
        {"at the end of an answer",   {u"9\x1a", u"8\r\n"},           {"9", "8"}},
        {"after a whole line",        {u"1\r\n2\x1a" u"3\r\n"},       {"1", "2", "3"}},
        // clang-format on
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
        // clang-format off
        {"BMP and beyond",             {u"\u00e4\u20ac\U0001F600\r\n"}, {"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80"}},
        {"lone high surrogate",        {u"a\xd83d" u"b\r\n"},          {"a" + ersatz + "b"}},
        {"lone low surrogate",         {u"\xde00\r\n"},                {ersatz}},
        {"pair in reverse order",      {u"\xde00\xd83d\r\n"},          {ersatz + ersatz}},
        // The console handed over the rest of a long line at the next read.
        {"pair split over answers",    {u"x\xd83d", u"\xde00\r\n"},    {"x\xf0\x9f\x98\x80"}},
        {"high half, then the end",    {u"x\xd83d", u"", u"5\r\n"},    {"x" + ersatz, "5"}},
        {"high half, then a failure",  {u"x\xd83d", fehler, u"5\r\n"},  {"x" + ersatz, "5"}},
        // clang-format on
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(zeilen(fall.antworten, fall.zeilen.size()), fall.zeilen) << fall.name;
    }
}

// A read takes what fits; the rest waits for the next read, and the console
// is not asked again until it is used up.
TEST(Konsole, ReadsTakeWhatFits)
{
    Skript skript({u"abcdef\x1agh"});  // "g" is no hexadecimal digit: the escape ends before it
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
        // clang-format off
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
        // The neighbours of the rows of well-formed sequences: a lead byte
        // outside C2..F4, a second byte outside its row's range, a later byte
        // outside 80..BF, and a sequence cut short at the end.
        {"lead C1, overlong",        "\xc1\xbf",             {e, e}},
        {"lead F5, past U+10FFFF",   "\xf5\x80\x80\x80",     {e, e, e, e}},
        {"lone BF",                  "\xbf",                 {e}},
        {"C2 then 7F",               "\xc2\x7f",             {e, u'\x7f'}},
        {"DF then C0",               "\xdf\xc0",             {e, e}},
        {"E0 9F, overlong",          "\xe0\x9f\xbf",         {e, e, e}},
        {"E0 A0 then 7F",            "\xe0\xa0\x7f",         {e, u'\x7f'}},
        {"E1 then 7F",               "\xe1\x7f",             {e, u'\x7f'}},
        {"E1 then C0",               "\xe1\xc0",             {e, e}},
        {"F1 then 7F",               "\xf1\x7f",             {e, u'\x7f'}},
        {"F1 then C0",               "\xf1\xc0",             {e, e}},
        {"EC BF then C0",            "\xec\xbf\xc0",         {e, e}},
        {"ED BF, surrogate DFFF",    "\xed\xbf\xbf",         {e, e, e}},
        {"F0 8F, overlong",          "\xf0\x8f\xbf\xbf",     {e, e, e, e}},
        {"F0 90 80 then 7F",         "\xf0\x90\x80\x7f",     {e, u'\x7f'}},
        {"F3 BF then C0 80",         "\xf3\xbf\xc0\x80",     {e, e, e}},
        {"F4 8F BF then C0",         "\xf4\x8f\xbf\xc0",     {e, e}},
        {"C2 at the end",            "\xc2",                 {e}},
        {"E1 80 at the end",         "\xe1\x80",             {e}},
        {"F4 8F BF at the end",      "\xf4\x8f\xbf",         {e}},
        // clang-format on
    };
    for (const Umwandlung& fall : faelle) {
        EXPECT_EQ(einUndAusgabe::Utf8ZuUtf16(fall.utf8), fall.utf16) << fall.name;
    }
}

// One text in both forms.
struct Text {
    std::u16string_view utf16;
    std::string_view utf8;
};

// The rows of well-formed UTF-8 byte sequences, each at its lowest and its
// highest code point, and characters with mixed payload bits.
const Text wohlgeformt[] = {
    // clang-format off
    // U+0000..U+007F       00..7F
    {u"\u0000"sv,             "\x00"sv},
    {u"\u007f"sv,             "\x7f"sv},
    // U+0080..U+07FF       C2..DF  80..BF
    {u"\u0080"sv,             "\xc2\x80"sv},
    {u"\u07ff"sv,             "\xdf\xbf"sv},
    // U+0800..U+0FFF       E0      A0..BF  80..BF
    {u"\u0800"sv,             "\xe0\xa0\x80"sv},
    {u"\u0fff"sv,             "\xe0\xbf\xbf"sv},
    // U+1000..U+CFFF       E1..EC  80..BF  80..BF
    {u"\u1000"sv,             "\xe1\x80\x80"sv},
    {u"\ucfff"sv,             "\xec\xbf\xbf"sv},
    // U+D000..U+D7FF       ED      80..9F  80..BF
    {u"\ud000"sv,             "\xed\x80\x80"sv},
    {u"\ud7ff"sv,             "\xed\x9f\xbf"sv},
    // U+E000..U+FFFF       EE..EF  80..BF  80..BF
    {u"\ue000"sv,             "\xee\x80\x80"sv},
    {u"\uffff"sv,             "\xef\xbf\xbf"sv},
    // U+10000..U+3FFFF     F0      90..BF  80..BF  80..BF
    {u"\U00010000"sv,         "\xf0\x90\x80\x80"sv},
    {u"\U0003ffff"sv,         "\xf0\xbf\xbf\xbf"sv},
    // U+40000..U+FFFFF     F1..F3  80..BF  80..BF  80..BF
    {u"\U00040000"sv,         "\xf1\x80\x80\x80"sv},
    {u"\U000fffff"sv,         "\xf3\xbf\xbf\xbf"sv},
    // U+100000..U+10FFFF   F4      80..8F  80..BF  80..BF
    {u"\U00100000"sv,         "\xf4\x80\x80\x80"sv},
    {u"\U0010ffff"sv,         "\xf4\x8f\xbf\xbf"sv},
    // (c), e acute, the German letters, and the replacement character itself
    {u"\u00a9"sv,             "\xc2\xa9"sv},
    {u"\u00e9"sv,             "\xc3\xa9"sv},
    {u"\u00e4\u00f6\u00fc\u00df"sv, "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f"sv},
    {u"\ufffd"sv,             "\xef\xbf\xbd"sv},
    // clang-format on
};

TEST(Utf8ZuUtf16, WellFormedRowsAtTheirBounds)
{
    for (const Text& text : wohlgeformt) {
        EXPECT_EQ(einUndAusgabe::Utf8ZuUtf16(text.utf8), text.utf16)
            << ::testing::PrintToString(std::string(text.utf8));
    }
}

TEST(Utf16ZuUtf8, WellFormedRowsAtTheirBounds)
{
    for (const Text& text : wohlgeformt) {
        EXPECT_EQ(einUndAusgabe::Utf16ZuUtf8(text.utf16), text.utf8);
    }
}

// A high half (D800..DBFF) followed by a low half (DC00..DFFF) is one
// character; any other surrogate is one U+FFFD.
TEST(Utf16ZuUtf8, Surrogates)
{
    const std::string ersatz = "\xef\xbf\xbd";
    const struct {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    } faelle[] = {
        // clang-format off
        {"D800 DFFF",               {0xD800, 0xDFFF},           "\xf0\x90\x8f\xbf"},  // U+103FF
        {"DBFF DC00",               {0xDBFF, 0xDC00},           "\xf4\x8f\xb0\x80"},  // U+10FC00
        {"lone D800",               {0xD800},                   ersatz},
        {"lone DBFF",               {0xDBFF},                   ersatz},
        {"lone DC00",               {0xDC00},                   ersatz},
        {"lone DFFF",               {0xDFFF},                   ersatz},
        {"D800 before D7FF",        {0xD800, 0xD7FF},           ersatz + "\xed\x9f\xbf"},
        {"D800 before E000",        {0xD800, 0xE000},           ersatz + "\xee\x80\x80"},
        {"D7FF before DC00",        {0xD7FF, 0xDC00},           "\xed\x9f\xbf" + ersatz},
        {"two low halves",          {0xDC00, 0xDC00},           ersatz + ersatz},
        {"two high halves, a low",  {0xD800, 0xDBFF, 0xDC00},   ersatz + "\xf4\x8f\xb0\x80"},
        {"a low half, then a pair", {0xDFFF, 0xD800, 0xDC00},   ersatz + "\xf0\x90\x80\x80"},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(einUndAusgabe::Utf16ZuUtf8(fall.utf16), fall.utf8) << fall.name;
    }
}

// What the console shows when a program writes these pieces, one write each,
// until the output ends.
std::u16string gezeigt(const std::vector<std::string>& schreibvorgaenge)
{
    std::u16string text;
    {
        KonsolenAusgabe ausgabe([&text](std::u16string_view stueck) {
            text += stueck;
            return stueck.size();
        });
        for (const std::string& bytes : schreibvorgaenge) {
            ausgabe.Schreibe(bytes);
        }
    }
    return text;
}

// A character split between two writes shows whole, as it would on any other
// system, where the bytes pass unchanged.
TEST(KonsolenAusgabe, CharacterSplitBetweenWrites)
{
    constexpr char16_t e = 0xFFFD;
    const struct {
        const char* name;
        std::vector<std::string> schreibvorgaenge;
        std::u16string gezeigt;
    } faelle[] = {
        // clang-format off
        {"two bytes whole",             {"\xc3\xa4"},                  u"\u00e4"},
        {"two bytes, 1 + 1",            {"\xc3", "\xa4"},               u"\u00e4"},
        {"three bytes, 1 + 2",          {"\xe2", "\x82\xac"},           u"\u20ac"},
        {"three bytes, 2 + 1",          {"\xe2\x82", "\xac"},           u"\u20ac"},
        {"four bytes, 1 + 3",           {"\xf0", "\x9f\x98\x80"},       u"\U0001F600"},
        {"four bytes, 2 + 2",           {"\xf0\x9f", "\x98\x80"},       u"\U0001F600"},
        {"four bytes, 3 + 1",           {"\xf0\x9f\x98", "\x80"},       u"\U0001F600"},
        {"four bytes, one by one",      {"\xf0", "\x9f", "\x98", "\x80"}, u"\U0001F600"},
        {"an empty write between",      {"\xc3", "", "\xa4"},           u"\u00e4"},
        {"text around the split",       {"K\xc3", "\xa4se\xe2\x82", "\xac"}, u"K\u00e4se\u20ac"},
        // No start of a sequence is held back: the next write cannot mend it.
        {"invalid lead, one U+FFFD",    {"\xff", "\xa4"},               {e, e}},
        {"overlong lead C0",            {"\xc0", "\xaf"},               {e, e}},
        {"E0 80 begins nothing",        {"\xe0\x80", "\x80"},           {e, e, e}},
        // A start that the next write breaks off is one U+FFFD.
        {"broken off by the next",      {"\xe2\x82", "x"},              {e, u'x'}},
        {"broken off by a new start",   {"\xf0\x9f", "\xc3\xa4"},       {e, u'\u00e4'}},
        // A start still held when the output ends.
        {"held at the end",             {"a\xf0\x9f\x98"},              {u'a', e}},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(gezeigt(fall.schreibvorgaenge), fall.gezeigt) << fall.name;
    }
}

// A write shows at once all but the start of a character at its end, so a
// prompt shows before the program waits; only a start that can still become
// a well-formed sequence waits for the next write.
TEST(KonsolenAusgabe, WriteShowsAtOnceAllButABegunCharacter)
{
    constexpr char16_t e = 0xFFFD;
    const struct {
        std::string bytes;
        std::u16string sofort;
    } faelle[] = {
        // clang-format off
        {"Tilgung: ",           u"Tilgung: "},
        {"\xc3\xa4\xc3",        u"\u00e4"},
        {"a\xf0\x9f\x98",       u"a"},
        {"\xff",                {e}},
        {"\xe0\x80",            {e, e}},  // E0 needs A0..BF next
        {"\xed\xa0",            {e, e}},  // a surrogate's encoding
        {"\xf4\x90",            {e, e}},  // past U+10FFFF
        {"\x80\x80\x80",        {e, e, e}},
        // A whole character at the end is not held back: "Grüß", "€", U+1F600.
        {"Gr\xc3\xbc\xc3\x9f",    u"Gr\u00fc\u00df"},
        {"\xe2\x82\xac",        u"\u20ac"},
        {"\xf0\x9f\x98\x80",    u"\U0001F600"},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        std::u16string text;
        KonsolenAusgabe ausgabe([&text](std::u16string_view stueck) {
            text += stueck;
            return stueck.size();
        });
        ausgabe.Schreibe(fall.bytes);
        EXPECT_EQ(text, fall.sofort) << ::testing::PrintToString(fall.bytes);
    }
}

// However the bytes are cut into two writes, the console shows what one
// write of them all shows.
TEST(KonsolenAusgabe, EverySplitShowsAsOneWrite)
{
    std::vector<std::string> texte;
    for (const Text& text : wohlgeformt) {
        texte.push_back("a" + std::string(text.utf8) + "b");
    }
    for (const char* gebrochen :
         {"\xe2\x82x", "\xf0\x9f\x98\xc3\xa4", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc2\x7f"}) {
        texte.emplace_back(gebrochen);
    }
    for (const std::string& text : texte) {
        const std::u16string ganz = einUndAusgabe::Utf8ZuUtf16(text);
        for (std::size_t schnitt = 0; schnitt <= text.size(); ++schnitt) {
            EXPECT_EQ(gezeigt({text.substr(0, schnitt), text.substr(schnitt)}), ganz)
                << ::testing::PrintToString(text) << " cut after " << schnitt;
        }
    }
}

// The console takes pieces of at most maxStueck code units, never half a
// surrogate pair; what a write did not take goes out with the next, and a
// failed write drops the rest.
TEST(KonsolenAusgabe, PiecesOfTheConsole)
{
    const std::size_t maxStueck = KonsolenAusgabe::maxStueck;
    std::vector<std::size_t> stuecke;
    std::u16string text;
    std::size_t nimmt = maxStueck;  // how many units each write takes at most
    std::size_t bisFehler = 100;    // writes before one fails
    KonsolenAusgabe ausgabe([&](std::u16string_view stueck) -> std::size_t {
        stuecke.push_back(stueck.size());
        if (bisFehler-- == 0) {
            return 0;
        }
        const std::size_t n = std::min(stueck.size(), nimmt);
        text += stueck.substr(0, n);
        return n;
    });

    // A pair that would straddle the first piece's end goes into the second.
    const std::string lang = std::string(maxStueck - 1, 'a') + "\xf0\x9f\x98\x80" + std::string(maxStueck, 'b');
    ausgabe.Schreibe(lang);
    EXPECT_EQ(stuecke, (std::vector<std::size_t>{maxStueck - 1, maxStueck, 2}));
    EXPECT_EQ(text, einUndAusgabe::Utf8ZuUtf16(lang));

    stuecke.clear();
    text.clear();
    nimmt = 3;
    ausgabe.Schreibe("12345678");
    EXPECT_EQ(stuecke, (std::vector<std::size_t>{8, 5, 2}));
    EXPECT_EQ(text, u"12345678");

    stuecke.clear();
    text.clear();
    bisFehler = 1;
    ausgabe.Schreibe("12345678");
    ausgabe.Schreibe("9");
    EXPECT_EQ(stuecke, (std::vector<std::size_t>{8, 5, 1}));
    EXPECT_EQ(text, u"1239");
}

#ifdef VARNOLT_MIT_ICONV

// The bytes of `text` in the encoding `nach`, converted by the C library from
// the encoding `von`; all of it must convert.
std::string mitIconv(const std::string& text, const char* von, const char* nach)
{
    const iconv_t umwandlung = ::iconv_open(nach, von);
    if (umwandlung == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv cannot convert " << von << " to " << nach << ": " << std::strerror(errno);
        return {};
    }
    std::string ergebnis(text.size(), '\0');  // from UTF-32, the largest form, to UTF-8 or UTF-16
    char* ein = const_cast<char*>(text.data());
    std::size_t einRest = text.size();
    char* aus = ergebnis.data();
    std::size_t ausRest = ergebnis.size();
    if (::iconv(umwandlung, &ein, &einRest, &aus, &ausRest) == static_cast<std::size_t>(-1)) {
        ADD_FAILURE() << "iconv " << von << " to " << nach << ": " << std::strerror(errno);
    }
    ::iconv_close(umwandlung);
    ergebnis.resize(ergebnis.size() - ausRest);
    return ergebnis;
}

// Random texts of valid characters, drawn from every row of well-formed
// sequences alike, in both forms as the C library encodes them.
std::vector<std::pair<std::string, std::u16string>> zufallstexte()
{
    const std::pair<std::uint32_t, std::uint32_t> reihen[] = {
        // clang-format off
        {0x0, 0x7F},       {0x80, 0x7FF},     {0x800, 0xFFF},
        {0x1000, 0xCFFF},  {0xD000, 0xD7FF},  {0xE000, 0xFFFF},
        {0x10000, 0x3FFFF}, {0x40000, 0xFFFFF}, {0x100000, 0x10FFFF},
        // clang-format on
    };
    std::mt19937 zufall(1);
    std::vector<std::pair<std::string, std::u16string>> texte;
    for (int t = 0; t < 2000; ++t) {
        std::string utf32;  // UTF-32LE
        for (int n = std::uniform_int_distribution<int>(0, 40)(zufall); n > 0; --n) {
            std::uniform_int_distribution<std::size_t> reihe(0, std::size(reihen) - 1);
            const auto& [von, bis] = reihen[reihe(zufall)];
            const std::uint32_t zeichen = std::uniform_int_distribution<std::uint32_t>(von, bis)(zufall);
            for (int byte = 0; byte < 4; ++byte) {
                utf32 += static_cast<char>((zeichen >> (8 * byte)) & 0xFF);
            }
        }
        const std::string utf16Bytes = mitIconv(utf32, "UTF-32LE", "UTF-16LE");
        std::u16string utf16;
        for (std::size_t i = 0; i + 1 < utf16Bytes.size(); i += 2) {
            utf16 += static_cast<char16_t>(static_cast<unsigned char>(utf16Bytes[i]) |
                                           (static_cast<unsigned char>(utf16Bytes[i + 1]) << 8));
        }
        texte.emplace_back(mitIconv(utf32, "UTF-32LE", "UTF-8"), utf16);
    }
    return texte;
}

TEST(Utf8ZuUtf16, MatchesIconvOnRandomText)
{
    for (const auto& [utf8, utf16] : zufallstexte()) {
        ASSERT_EQ(einUndAusgabe::Utf8ZuUtf16(utf8), utf16) << ::testing::PrintToString(utf8);
    }
}

TEST(Utf16ZuUtf8, MatchesIconvOnRandomText)
{
    for (const auto& [utf8, utf16] : zufallstexte()) {
        ASSERT_EQ(einUndAusgabe::Utf16ZuUtf8(utf16), utf8);
    }
}

#endif  // VARNOLT_MIT_ICONV

}  // namespace
