// The integers, floats and yes/no answers: TextZuInteger, TextZuFloat,
// TextZuBoolean, and the record's LeseInteger, LeseFloat and LeseBoolean.
#include "Referenz.hpp"

#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"  // as in zahl_test.cpp: "literal" + std::string(n, c)
#endif

using einUndAusgabe::TextZuBoolean;
using einUndAusgabe::TextZuFloat;
using einUndAusgabe::TextZuInteger;

namespace {

constexpr std::int64_t groesste = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kleinste = std::numeric_limits<std::int64_t>::min();

// Each text is also read as a view in front of a digit, so that a parser
// that looks past its view's end is caught.
template <typename T, typename F>
std::optional<T> alsAusschnitt(F umwandlung, const std::string& text)
{
    const std::string puffer = text + "1";
    return umwandlung(std::string_view(puffer).substr(0, text.size()));
}

TEST(TextZuInteger, ReadsExactlyTheRangeOfInt64)
{
    const struct {
        std::string text;
        std::optional<std::int64_t> wert;
    } faelle[] = {
        // clang-format off
        {"0",                       0},
        {"-0",                      0},
        {"+42",                     42},
        {"-17",                     -17},
        {"010",                     10},           // leading zeros are decimal, never octal
        {std::string(300, '0') + "7", 7},          // however many
        {"1_000_000",               1000000},
        {"0x1F",                    31},
        {"0XfF",                    255},
        {"-0x10",                   -16},
        {"0x_1_0",                  16},           // "_" may follow the prefix
        {"0x9aAfF",                 0x9aaff},
        {"0x0000000000000000000001", 1},
        {"9223372036854775807",     groesste},
        {"9223372036854775808",     std::nullopt}, // one past: empty, not wrapped or clamped
        {"-9223372036854775808",    kleinste},
        {"-9223372036854775809",    std::nullopt},
        {"0x7fffffffffffffff",      groesste},
        {"0x8000000000000000",      std::nullopt},
        {"-0x8000000000000000",     kleinste},
        {"-0x8000000000000001",     std::nullopt},
        {"18446744073709551616",    std::nullopt}, // 2^64, which a 64-bit product would wrap to 0
        {"92233720368547758070",    std::nullopt}, // the largest with one more digit
        {"0x10000000000000000",     std::nullopt},
        {"99999999999999999999999", std::nullopt},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(TextZuInteger(fall.text), fall.wert) << '"' << fall.text << '"';
        EXPECT_EQ(alsAusschnitt<std::int64_t>(TextZuInteger, fall.text), fall.wert) << '"' << fall.text << "\" + 1";
    }
}

TEST(TextZuInteger, RejectsEverythingElse)
{
    const std::string faelle[] = {
        // clang-format off
        "", "+", "-", "--1", "+-1", " 1", "1 ", "1 000", "1,000", "1.0", "1.", ".1", "1e3", "1E3",
        "0x", "-0x", "0x_", "0x1_", "0xg", "0xG", "0x:", "0x1:", "0x@", "0x/", "0x1p0", "0b101", "0o7", "x10", "1x",
        "1:", "1/",  // the bytes next to the digits and letters
        "_1", "1_", "1__0", "0_x1", "1_x",
        "inf", "nan", "eins", "1L", "1u", std::string("1\0", 2), "\xd9\xa1",  // U+0661, a digit outside ASCII
        // clang-format on
    };
    for (const std::string& text : faelle) {
        EXPECT_FALSE(TextZuInteger(text).has_value()) << '"' << text << '"';
    }
    EXPECT_FALSE(TextZuInteger(std::string_view{}).has_value());
    EXPECT_FALSE(TextZuInteger(std::string_view("123").substr(0, 0)).has_value());
    EXPECT_EQ(TextZuInteger(std::string_view("1_2").substr(0, 2)), std::nullopt);   // "1_" of a longer buffer
    EXPECT_EQ(TextZuInteger(std::string_view("0x12").substr(0, 2)), std::nullopt);  // "0x"
}

// The nearest float to a text's exact value, as TextZuDouble's syntax has it.
void pruefeFloat(const std::string& text, std::optional<float> erwartet)
{
    const std::optional<float> wert = TextZuFloat(text);
    EXPECT_TRUE(referenz::GleicherWert(wert, erwartet))
        << '"' << text << "\" gave " << (wert ? std::to_string(*wert) : "nothing");
    EXPECT_TRUE(referenz::GleicherWert(alsAusschnitt<float>(TextZuFloat, text), erwartet)) << '"' << text << "\" + 1";
}

// The exact decimal digits of mantisse * 2^exponent, with `dahinter` put
// after the last digit (a little more, when it ends in a nonzero digit).
std::string genau(std::uint64_t mantisse, int exponent, const std::string& dahinter = "")
{
    const referenz::Dezimal d = referenz::ExaktDezimal(mantisse, exponent);
    return d.ziffern + dahinter + "e" + std::to_string(d.zehnerExponent - static_cast<int>(dahinter.size()));
}

TEST(TextZuFloat, RoundsOnceToTheNearestFloat)
{
    const struct {
        std::string text;
        std::optional<float> wert;
    } faelle[] = {
        // clang-format off
        {"12.5",                               12.5F},
        {"-0",                                 -0.0F},
        {"0.1",                                0.1F},
        {"1_000.5",                            1000.5F},
        {"16777217",                           0x1p24F},           // 2^24 + 1: halfway, to the even 2^24
        {"16777219",                           0x1p24F + 4},       // 2^24 + 3: halfway, the even one above
        {"16777217.000000000000000000001",     0x1p24F + 2},       // just above the tie
        {"16777216.999999999999999999999",     0x1p24F},
        // 1 + 2^-24, halfway between 1 and the next float: exactly, then a
        // little above it, which as a double would round to the tie first
        // and then to 1.
        {genau((1 << 24) + 1, -24),            1.0F},
        {genau((1 << 24) + 1, -24, "0000000000000000000000000001"), 1 + 0x1p-23F},
        {"1.0000000596046447753906250000001",  1 + 0x1p-23F},
        {"1.0000000596046447753906249999999",  1.0F},
        {genau((1 << 24) + 3, -24),            1 + 0x1p-22F},      // the other tie: up to the even one
        {"0x1.000001p0",                       1.0F},              // the same ties in hexadecimal
        {"0x1.000003p0",                       1 + 0x1p-22F},
        {"0x1.000001000000001p0",              1 + 0x1p-23F},      // never rounded through a double
        {"0x1.000000fffffffffffffffffffp0",    1.0F},
        {"0x1.0000010000000000000000001p0",    1 + 0x1p-23F},
        {"3.4028234663852886e38",              FLT_MAX},
        {"0x1.fffffep127",                     FLT_MAX},
        {"0x1.fffffefffffffffp127",            FLT_MAX},           // just below the overflow bound
        {"1.17549435082228750797e-38",         FLT_MIN},
        {"0x1p-126",                           FLT_MIN},
        {"0x1.fffffcp-127",                    0x1.fffffcp-127F},  // the largest subnormal
        {"0x1.fffffep-127",                    FLT_MIN},           // halfway below FLT_MIN: carries into the normals
        {"0x1p-149",                           0x1p-149F},         // the smallest subnormal
        {"1.4e-45",                            0x1p-149F},
        {"0x1.8p-149",                         0x1p-148F},         // 1.5 steps: to the even 2
        {"0x1p-150",                           0.0F},              // half the smallest: ties to zero
        {"0x1.000000000001p-150",              0x1p-149F},
        {"-0x1p-151",                          -0.0F},             // below the subnormals: zero with its sign
        {genau(1, -150),                       0.0F},
        {genau(1, -150, "1"),                  0x1p-149F},         // above half the smallest: one more digit
        {"1e-50",                              0.0F},
        {"-1e-50",                             -0.0F},
        {"0." + std::string(500, '0') + "1e460", 1e-41F},         // leading zeros do not count
        {"1e39",                               std::nullopt},
        {"-3.5e38",                            std::nullopt},
        {"0x1p128",                            std::nullopt},
        {"1e309",                              std::nullopt},
        {"nan",                                std::numeric_limits<float>::quiet_NaN()},
        {"-Infinity",                          -std::numeric_limits<float>::infinity()},
        {"INF",                                std::numeric_limits<float>::infinity()},
        {"1.5f",                               std::nullopt},      // as TextZuDouble: no suffix
        {" 1",                                 std::nullopt},
        {"0x1.8",                              std::nullopt},      // no exponent
        {"+nan",                               std::nullopt},
        {"1__0",                               std::nullopt},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        pruefeFloat(fall.text, fall.wert);
    }
}

// The overflow bound, 2^128 - 2^103, halfway between the largest float and
// 2^128: it and everything above it are empty, everything below it is the
// largest float, however many digits say how little below.
TEST(TextZuFloat, OverflowBound)
{
    const std::string grenze = referenz::ExaktDezimal((std::uint64_t{1} << 25) - 1, 103).ziffern;
    std::string darunter = grenze;
    darunter.back() = static_cast<char>(darunter.back() - 1);
    pruefeFloat(grenze, std::nullopt);
    pruefeFloat("-" + grenze, std::nullopt);
    pruefeFloat(grenze + ".000000000000000000000000000001", std::nullopt);
    pruefeFloat(darunter + "." + std::string(300, '9'), FLT_MAX);
    pruefeFloat("0x1.ffffffp127", std::nullopt);
    pruefeFloat("0x1.fffffeffffffffffffffffffffffp127", FLT_MAX);
    pruefeFloat("0x0.ffffff8p128", std::nullopt);
}

TEST(TextZuBoolean, EveryWordInAnyCase)
{
    const struct {
        const char* text;
        std::optional<bool> wert;
    } faelle[] = {
        // clang-format off
        {"ja",     true},  {"j",     true},  {"wahr",   true},  {"true",  true},  {"1", true},
        {"nein",   false}, {"n",     false}, {"falsch", false}, {"false", false}, {"0", false},
        {"JA",     true},  {"J",     true},  {"WaHr",   true},  {"TRUE",  true},
        {"Nein",   false}, {"N",     false}, {"FALSCH", false}, {"fAlSe", false},
        // Near misses: a letter more or less, blanks, other words, numbers.
        {"",       std::nullopt}, {"jaa",   std::nullopt}, {"ja ",    std::nullopt}, {" ja",   std::nullopt},
        {"jj",     std::nullopt}, {"nee",   std::nullopt}, {"nei",    std::nullopt}, {"wah",   std::nullopt},
        {"fals",   std::nullopt}, {"falsc", std::nullopt}, {"falsche", std::nullopt}, {"tru",  std::nullopt},
        {"yes",    std::nullopt}, {"no",    std::nullopt}, {"y",      std::nullopt}, {"2",     std::nullopt},
        {"01",     std::nullopt}, {"-1",    std::nullopt}, {"+1",     std::nullopt}, {"1.0",   std::nullopt},
        {"ok",     std::nullopt}, {"ja\r",  std::nullopt}, {"J\xc3\xa4", std::nullopt}, {"\xc3\x9f", std::nullopt},
        // Bytes that become a word's letter or digit when bit 5 is set
        // regardless: only A to Z have a lower case.
        {"\x11",   std::nullopt}, {"\x10",  std::nullopt}, {"\x0e",  std::nullopt}, {"jA,",   std::nullopt},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(TextZuBoolean(fall.text), fall.wert) << '"' << fall.text << '"';
        EXPECT_EQ(alsAusschnitt<bool>(TextZuBoolean, fall.text), fall.wert) << '"' << fall.text << "\" + 1";
    }
    EXPECT_EQ(TextZuBoolean(std::string_view("jan").substr(0, 2)), true);  // a view ends where it ends
}

// The record's reads: one line each, through LeseString, and the failure
// value when the line is not one value or the input has ended.
TEST(Lese, IntegerFloatAndBooleanReadOneLineEach)
{
    const std::string eingabe =
        "42\n -7\n0x10\r\n\n-1\n9223372036854775808\n"  // integers
        "0.1\n1e39\n-0\n1,5\n"                          // floats
        "Ja\r\nnein\nvielleicht\n\nWAHR";               // yes/no, the last without a line end
    std::size_t gelesen = 0;
    einUndAusgabe::Leser leser([&](char* puffer, std::size_t groesse) -> std::ptrdiff_t {
        const std::size_t n = std::min(groesse, eingabe.size() - gelesen);
        eingabe.copy(puffer, n, gelesen);
        gelesen += n;
        return static_cast<std::ptrdiff_t>(n);
    });
    const einUndAusgabe::EinUndAusgabe io{&leser};
    for (const std::int64_t erwartet :
         {std::int64_t{42}, std::int64_t{-1}, std::int64_t{16}, std::int64_t{-1}, std::int64_t{-1}, std::int64_t{-1}}) {
        EXPECT_EQ(io.LeseInteger(), erwartet);
    }
    for (const float erwartet : {0.1F, -1.0F}) {
        EXPECT_EQ(io.LeseFloat(), erwartet);
    }
    EXPECT_EQ(referenz::Bits(io.LeseFloat()), referenz::Bits(-0.0F));  // "-0" is negative zero, not a failure
    EXPECT_EQ(io.LeseFloat(), -1.0F);
    for (const bool erwartet : {true, false, false, false, true}) {
        EXPECT_EQ(io.LeseBoolean(), erwartet);
    }
    // At the end of input: the failure values, at once.
    EXPECT_EQ(io.LeseInteger(), -1);
    EXPECT_EQ(io.LeseFloat(), -1.0F);
    EXPECT_FALSE(io.LeseBoolean());
}

}  // namespace
