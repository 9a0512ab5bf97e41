#include "Gebietsschema.hpp"
#include "Referenz.hpp"

#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

// With the library's checked indexing (_GLIBCXX_ASSERTIONS), GCC 12 takes the
// copies inside "literal" + std::string(n, c), as these tables build their
// long texts, for copies that may overlap and warns (-Wrestrict). The two
// strings are distinct objects; the warning is false.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

using einUndAusgabe::TextZuDouble;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

using referenz::Bits;

struct Fall {
    std::string text;
    double wert;
};

// What may follow a text in a longer buffer: the parser must read the text as
// a view that stops before it and never look past its end. A digit, "_" and
// a digit, a point, an exponent, the rest of a hexadecimal number or of a
// word, and a byte that is none of these.
const char* const dahinter[] = {"0", "1", "_1", ".5", "e1", "p1", "x1p0", "inity", "("};

// Calls pruefe(view, rest) for `text` as a view in front of each rest.
template <typename Pruefung>
void alsAusschnitt(const std::string& text, Pruefung pruefe)
{
    for (const char* rest : dahinter) {
        const std::string puffer = text + rest;
        pruefe(std::string_view(puffer).substr(0, text.size()), rest);
    }
}

// Compares bit patterns, so that -0 differs from 0. The text is read on its
// own and as a view into longer buffers.
void pruefeWert(const Fall& fall)
{
    const std::optional<double> wert = TextZuDouble(fall.text);
    ASSERT_TRUE(wert.has_value()) << '"' << fall.text << '"';
    EXPECT_EQ(Bits(*wert), Bits(fall.wert)) << '"' << fall.text << "\" gave " << *wert;
    alsAusschnitt(fall.text, [&](std::string_view ausschnitt, const char* rest) {
        const std::optional<double> alsView = TextZuDouble(ausschnitt);
        ASSERT_TRUE(alsView.has_value()) << '"' << fall.text << "\" before \"" << rest << '"';
        EXPECT_EQ(Bits(*alsView), Bits(fall.wert))
            << '"' << fall.text << "\" before \"" << rest << "\" gave " << *alsView;
    });
}

void pruefeKeineZahl(const std::string& text)
{
    EXPECT_FALSE(TextZuDouble(text).has_value()) << '"' << text << '"';
    alsAusschnitt(text, [&](std::string_view ausschnitt, const char* rest) {
        EXPECT_FALSE(TextZuDouble(ausschnitt).has_value()) << '"' << text << "\" before \"" << rest << '"';
    });
}

// mantisse * 2^exponent exactly, as a decimal text.
std::string genau(std::uint64_t mantisse, int exponent)
{
    const referenz::Dezimal d = referenz::ExaktDezimal(mantisse, exponent);
    return d.ziffern + "e" + std::to_string(d.zehnerExponent);
}

TEST(TextZuDouble, DecimalNumbers)
{
    const Fall faelle[] = {
        // clang-format off
        {"12.5",                      12.5},
        {".5",                        0.5},
        {"5.",                        5},
        {"+3",                        3},
        {"-12.5",                     -12.5},
        {"1E+3",                      1000},
        {"1e0003",                    1000},
        {"2.5e-3",                    0.0025},
        {"007",                       7},
        {"1_000",                     1000},
        {"1_000.000_1",               1000.0001},
        {"1e1_0",                     1e10},
        {"-0",                        -0.0},
        {"-0.0e5",                    -0.0},
        {"0.1",                       0.1},
        {"1.7976931348623157e308",    DBL_MAX},
        {"1.7976931348623158e308",    DBL_MAX},  // just below the halfway point to 2^1024
        {"9007199254740993",          0x1p53},   // 2^53 + 1: halfway, the even neighbour is 2^53
        {"9007199254740995",          0x1p53 + 4},  // 2^53 + 3: halfway, the even neighbour is above
        {"2.2250738585072014e-308",   DBL_MIN},
        // The largest subnormal, and the point halfway from it to DBL_MIN.
        {"2.2250738585072009e-308",   0x0.fffffffffffffp-1022},
        {"2.2250738585072011e-308",   0x0.fffffffffffffp-1022},  // just below halfway
        {"2.2250738585072012e-308",   DBL_MIN},                  // just above it
        {genau((std::uint64_t{1} << 53) - 1, -1075), DBL_MIN},   // exactly halfway: the even DBL_MIN
        {"4.9406564584124654e-324",   0x1p-1074},
        {"2.4703282292062328e-324",   0x1p-1074},  // just above half the smallest subnormal
        {"2.4703282292062327e-324",   0},          // just below it: underflow to zero, not a failure
        {"1e-400",                    0},
        {"-1e-400",                   -0.0},
        {"1e0000000000000000000000001", 10},      // leading zeros in the exponent count for nothing
        // Out of range underflows or overflows by where the first significant
        // digit stands, not by the mantissa's length: 1e-400 behind 500 zeros.
        {std::string(500, '0') + "1e-400",        0},
        // clang-format on
    };
    for (const Fall& fall : faelle) {
        pruefeWert(fall);
    }
}

TEST(TextZuDouble, HexadecimalNumbers)
{
    const Fall faelle[] = {
        // clang-format off
        {"0x1p4",                      16},
        {"0x1.8p1",                    3},
        {"0X1P-1",                     0.5},
        {"-0x1p0",                     -1},
        {"+0xA.8p0",                   10.5},
        {"0x.8p1",                     1},
        {"0x1.p1",                     2},
        {"0x1e5p0",                    0x1e5},     // "e" is a hex digit, never an exponent
        {"0x_1p1_0",                   1024},      // "_" may follow the prefix
        {"0xf_fp0",                    255},
        {"0x1.00000000000008p0",       1},         // halfway: the even neighbour is 1
        {"0x1.00000000000018p0",       1 + 0x1p-51},  // halfway: the even neighbour is above
        {"0x1.000000000000080000001p0", 1 + 0x1p-52},  // a digit far out breaks the tie
        // Past the 16th significant digit only whether a digit is nonzero
        // counts: zeros leave a tie a tie, a single 1 breaks it.
        {"0x1.00000000000008000000p0", 1},
        {"0x1.0000000000000801p0",     1 + 0x1p-52},
        {"0x1.00000000000007ffffffffffp0", 1},      // just below the tie, however many digits follow
        {"0x8000000000000400p-63",     1},          // a tie in all 64 bits of 16 digits
        {"0x8000000000000401p-63",     1 + 0x1p-52},  // the 64th bit breaks it
        {"0x1.00000000000018000000p0", 1 + 0x1p-51},
        {"0x100000000000008000p-68",   1},          // the same tie with every digit before the point
        {"0x100000000000008001p-68",   1 + 0x1p-52},
        {"0x0.0000001000000000000080000001p28", 1 + 0x1p-52},  // leading zeros are not among the 16
        {"0x1.8p-1074",                0x1p-1073},  // 1.5 subnormal steps: ties to even
        {"0x1p-1075",                  0},          // half the smallest subnormal: ties to zero
        {"0x1.0000000000000000001p-1075", 0x1p-1074},  // just above that half: rounds up
        {"0x1.fffffffffffffp-1076",    0},          // below that half
        {"0x0.fffffffffffff8p-1022",   DBL_MIN},    // halfway below DBL_MIN: carries into the normals
        // Both sides of the smallest normal, 2^-1022: below it a double has
        // fewer than 53 bits, and a text that has more rounds on the last.
        {"0x1p-1022",                  DBL_MIN},
        {"-0x1p-1022",                 -DBL_MIN},
        {"0x1.0000000000001p-1022",    DBL_MIN + 0x1p-1074},
        {"0x1.00000000000008p-1022",   DBL_MIN},    // halfway: the even neighbour
        {"0x1.fffffffffffffp-1023",    DBL_MIN},    // 53 bits below DBL_MIN: halfway, up to the even DBL_MIN
        {"0x1.ffffffffffffep-1023",    0x0.fffffffffffffp-1022},  // the largest subnormal
        {"0x1p-1023",                  0x1p-1023},
        {"0x1.0000000000001p-1023",    0x1p-1023},  // half a subnormal step above: the even neighbour
        {"0x1.0000000000003p-1023",    0x1p-1023 + 0x1p-1073},  // one and a half steps: up to the even one
        {"0x1.00000000000010000001p-1023", 0x1p-1023 + 0x1p-1074},  // a digit far out lifts the tie
        {"0x1.8p-1024",                0x1.8p-1024},
        {"-0x1p-1076",                 -0.0},
        {"0x1.fffffffffffffp1023",     DBL_MAX},
        // 16^-501 * 2^600 = 2^-1404 underflows: the place of the first digit
        // counts four bits per hexadecimal digit.
        {"0x0." + std::string(500, '0') + "1p600", 0},
        // clang-format on
    };
    for (const Fall& fall : faelle) {
        pruefeWert(fall);
    }
}

TEST(TextZuDouble, Words)
{
    const Fall faelle[] = {
        // clang-format off
        {"inf",       inf},
        {"INF",       inf},
        {"+Infinity", inf},
        {"iNfInItY",  inf},
        {"-inf",      -inf},
        {"-INFINITY", -inf},
        // clang-format on
    };
    for (const Fall& fall : faelle) {
        pruefeWert(fall);
    }
    for (const char* text : {"nan", "NaN", "NAN"}) {
        const std::optional<double> wert = TextZuDouble(text);
        ASSERT_TRUE(wert.has_value()) << text;
        EXPECT_TRUE(std::isnan(*wert)) << text;
        EXPECT_FALSE(std::signbit(*wert)) << text;
        alsAusschnitt(text, [&](std::string_view ausschnitt, const char* rest) {
            const std::optional<double> alsView = TextZuDouble(ausschnitt);
            ASSERT_TRUE(alsView.has_value()) << text << " before " << rest;
            EXPECT_TRUE(std::isnan(*alsView)) << text << " before " << rest;
        });
    }
}

TEST(TextZuDouble, RejectsEverythingElse)
{
    const std::string faelle[] = {
        // clang-format off
        "", " 12.5", "12.5 ", "1 000", "\t1", "12,5", ".", "+", "-", "++1", "+-1", "1.2.3",
        "e5", "1e", "1e+", "1e-", "1e1.5", "1p5", "1d", "1f", "0b101",
        "0x", "0x10", "0x1e5", "0x1.8", "0x.p1", "0xp1", "0x1p", "0x1e+5",
        "infin", "infinityx", "in", "+nan", "-nan", "nan(1)", "nanx",
        "_1", "1_", "1__0", "1_.5", "1._5", "1_e5", "1e_5", "1e5_", "1e+_5", "0x1p_4", "0x1_p4",
        std::string("1\0", 2), "\xd9\xa1", "\xef\xbc\x91",  // NUL, and digits outside ASCII
        "1e309", "-1e400", "1.7976931348623159e308",        // round to infinity: a failure
        "1e1000099",
        "0x1p1024", "0x1.fffffffffffff8p1023",              // the latter is halfway and ties up to 2^1024
        // Long mantissas out of range: overflows, though the exponent is
        // negative, and a second point behind a value that would underflow.
        "1" + std::string(400, '0') + "e-50",               // 1e350
        "0x1" + std::string(1999, '0') + "p-6000",          // 2^7996 * 2^-6000
        "0." + std::string(400, '0') + "1.2",
        "0." + std::string(9998, '0') + "1e99990",          // 1e-9999 * 1e99990
        // Zeros before the point leave the first significant digit where it
        // is: 2e308, 309 places above the point as the exponent moves it.
        std::string(155, '0') + ".2e309",
        // clang-format on
    };
    for (const std::string& text : faelle) {
        pruefeKeineZahl(text);
    }
}

TEST(TextZuDouble, PointIsTheSameInEveryLocale)
{
    const int anzahl = gebietsschema::InFremdenGebietsschemata([](const char* name) {
        SCOPED_TRACE(name);
        pruefeWert({"12.5", 12.5});
        pruefeWert({"0x1.8p1", 3});
        pruefeKeineZahl("12,5");
        pruefeKeineZahl(std::string("12") + "\xd9\xab" + "5");  // U+066B, the Pashto point
    });
    if (anzahl == 0) {
        GTEST_SKIP() << "no locale with another decimal point is installed (Debian: locales-all)";
    }
}

// A view ends where it ends, whatever the buffer holds after it; none is
// followed by a terminating zero.
TEST(TextZuDouble, ReadsOnlyItsView)
{
    const struct {
        std::string_view puffer;
        std::size_t laenge;
        std::optional<double> wert;
    } faelle[] = {
        // clang-format off
        {"12",        1,  1},
        {"1.5",       2,  1},             // "1."
        {"1_2",       2,  std::nullopt},  // "1_": no digit after the "_"
        {"1e5",       2,  std::nullopt},  // "1e"
        {"1e+5",      3,  std::nullopt},  // "1e+"
        {"-0x1p0",    2,  -0.0},          // "-0", not the start of a hexadecimal number
        {"-0x1p0",    3,  std::nullopt},  // "-0x"
        {"0x1p4",     4,  std::nullopt},  // "0x1p"
        {"0x1_2p0",   4,  std::nullopt},  // "0x1_"
        {"infinity",  3,  inf},           // "inf"
        {"infinity",  4,  std::nullopt},  // "infi"
        {"-1",        0,  std::nullopt},  // empty
        // clang-format on
    };
    for (const auto& fall : faelle) {
        const std::string_view text = fall.puffer.substr(0, fall.laenge);
        const std::optional<double> wert = TextZuDouble(text);
        ASSERT_EQ(wert.has_value(), fall.wert.has_value()) << '"' << text << "\" in \"" << fall.puffer << '"';
        if (wert) {
            EXPECT_EQ(Bits(*wert), Bits(*fall.wert)) << '"' << text << "\" in \"" << fall.puffer << '"';
        }
    }
    const std::optional<double> nan = TextZuDouble(std::string_view("nanx").substr(0, 3));
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_FALSE(TextZuDouble(std::string_view{}).has_value());  // no buffer at all
}

// Exponents of six and more digits behind a mantissa that moves the first
// significant digit as far the other way. Reading stopped once the exponent
// reached 10000, which gave 1e9 for a text whose value is 1e90014.
TEST(TextZuDouble, LongExponentsAreReadInFull)
{
    const Fall faelle[] = {
        // clang-format off
        {"0." + std::string(99999, '0') + "1e100009",    1e9},    // 1e-100000 * 1e100009
        {"1" + std::string(100000, '0') + "e-100010",    1e-10},
        {"0x0." + std::string(29999, '0') + "1p120000",  1},      // 16^-30000 * 2^120000
        {"0x1" + std::string(30000, '0') + "p-120003",   0.125},
        {"1" + std::string(20000, '0') + "e-9999999",    0},      // far below the subnormals all the same
        // Behind more than 11,000 hexadecimal digits an exponent of 46004
        // and more still counts in full: four bits a digit, not one. Cut
        // off there, the first would give 2^0 = 1 and the second 2^1996, an
        // overflow.
        {"0x1" + std::string(11501, '0') + "p-460040",   0},      // 2^46004 * 2^-460040
        {"0x1" + std::string(12000, '0') + "p-460040",   0},      // 2^48000 * 2^-460040
        // clang-format on
    };
    for (const Fall& fall : faelle) {
        pruefeWert(fall);
    }
    const std::string ueberlauf[] = {
        // clang-format off
        "0." + std::string(9990, '0') + "1e100005",      // 1e90014
        "0x0." + std::string(29999, '0') + "1p130000",  // 2^10000
        // clang-format on
    };
    for (const std::string& text : ueberlauf) {
        EXPECT_FALSE(TextZuDouble(text).has_value()) << "..." << text.substr(text.size() - 12);
    }
}

// Out of range is an overflow or an underflow by the place of the first
// significant digit, wherever the point stands in a long mantissa: each text
// is 1200 zeros, a 1 and 1200 zeros with the point at one place and the
// exponent that makes its value 10^309 or 10^-325 (16^256 or 2^-1076 in
// hexadecimal), with 10^308 and 10^-323 (2^1023, 2^-1074) on the inside.
TEST(TextZuDouble, OutOfRangeWhereverThePointStands)
{
    constexpr std::int64_t nullen = 1200;
    const std::string ziffern = std::string(nullen, '0') + "1" + std::string(nullen, '0');
    const struct {
        bool hex;
        std::int64_t jeStelle;  // what a place is worth in the exponent: 1 (a power of ten) or 4 (of two)
        std::int64_t exponent;  // of the value: 10^exponent or 2^exponent
        std::optional<double> wert;
    } faelle[] = {
        // clang-format off
        {false, 1, 309,   std::nullopt},
        {false, 1, 308,   1e308},
        {false, 1, -323,  0x1p-1073},   // 1e-323 is about two of the smallest subnormals
        {false, 1, -325,  0.0},
        {true,  4, 1024,  std::nullopt},
        {true,  4, 1023,  0x1p1023},
        {true,  4, -1074, 0x1p-1074},
        {true,  4, -1076, 0.0},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        for (std::int64_t punkt = 0; punkt <= 2 * nullen + 1; ++punkt) {
            // The digits with the point behind `punkt` of them are
            // 10^(punkt - nullen - 1), in hexadecimal 16^(punkt - nullen - 1).
            const std::int64_t exponent = fall.exponent - fall.jeStelle * (punkt - nullen - 1);
            const std::string text = (fall.hex ? "0x" : "") + ziffern.substr(0, static_cast<std::size_t>(punkt)) + "." +
                                     ziffern.substr(static_cast<std::size_t>(punkt)) + (fall.hex ? "p" : "e") +
                                     std::to_string(exponent);
            const std::optional<double> wert = TextZuDouble(text);
            ASSERT_EQ(wert.has_value(), fall.wert.has_value())
                << (fall.hex ? "2^" : "10^") << fall.exponent << " with the point at " << punkt;
            if (wert) {
                EXPECT_EQ(Bits(*wert), Bits(*fall.wert))
                    << (fall.hex ? "2^" : "10^") << fall.exponent << " with the point at " << punkt;
            }
        }
    }
}

TEST(TextZuDouble, EveryDigitCounts)
{
    // 2^53 + 1 is halfway between two doubles; a 1 sixty thousand places
    // after the point lifts it above and the result to 2^53 + 2.
    const std::string text = "9007199254740993." + std::string(60000, '0') + "1";
    pruefeWert({text, 0x1p53 + 2});
    pruefeWert({"9007199254740993." + std::string(60000, '0'), 0x1p53});
}

// Reference files of "f16 f32 f64 text" lines: every text must give the f64
// bits, and where those are infinity the text is out of range and must fail;
// TextZuFloat likewise the f32 bits. The files are not part of the project;
// the test is optional.
TEST(TextZuDouble, MatchesReferenceFiles)
{
    const std::filesystem::path ordner(VARNOLT_TESTDATA);
    if (!std::filesystem::is_directory(ordner)) {
        GTEST_SKIP()
            << "no folder of number-parsing reference files at " << ordner
            << " (*.txt, lines \"f16 f32 f64 text\"); configure with -DVARNOLT_TESTDATA=FOLDER to run this test";
    }
    std::size_t geprueft = 0;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner)) {
        if (eintrag.path().extension() != ".txt") {
            continue;
        }
        std::ifstream datei(eintrag.path());
        std::string zeile;
        while (std::getline(datei, zeile)) {
            std::istringstream felder(zeile);
            std::string f16, f32, f64, text;
            ASSERT_TRUE(felder >> f16 >> f32 >> f64 >> text) << zeile;
            const std::uint64_t erwartet = std::stoull(f64, nullptr, 16);
            const std::optional<double> wert = TextZuDouble(text);
            if (erwartet == 0x7FF0000000000000) {
                EXPECT_FALSE(wert.has_value()) << eintrag.path().filename() << ": " << text;
            }
            else {
                ASSERT_TRUE(wert.has_value()) << eintrag.path().filename() << ": " << text;
                EXPECT_EQ(Bits(*wert), erwartet) << eintrag.path().filename() << ": " << text;
            }
            const auto erwartetFloat = static_cast<std::uint32_t>(std::stoul(f32, nullptr, 16));
            const std::optional<float> einfach = einUndAusgabe::TextZuFloat(text);
            if (erwartetFloat == 0x7F800000) {
                EXPECT_FALSE(einfach.has_value()) << eintrag.path().filename() << ": " << text;
            }
            else {
                ASSERT_TRUE(einfach.has_value()) << eintrag.path().filename() << ": " << text;
                EXPECT_EQ(Bits(*einfach), erwartetFloat) << eintrag.path().filename() << ": " << text;
            }
            ++geprueft;
        }
    }
    EXPECT_GT(geprueft, 0u);
    RecordProperty("texts", static_cast<int>(geprueft));
}

}  // namespace
