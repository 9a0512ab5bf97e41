// Values as text: the Ausgeben form of every kind of value, printf's
// conversions with each flag and verb, the visible results of a mistaken
// format, and the exact digits against the reference.
#include "Referenz.hpp"
#include "Referenzformat.hpp"

#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using einUndAusgabe::Formatiert;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct DoubleFall {
    double wert;
    const char* text;
};

TEST(Formatiert, DoublesAsTheirShortestDigits)
{
    const std::uint64_t nanBits = 0x7ff0000000000001U;
    double nanMitNutzlast1 = 0;
    std::memcpy(&nanMitNutzlast1, &nanBits, sizeof nanMitNutzlast1);
    // clang-format off
    const DoubleFall faelle[] = {
        {0.0,                      "0"},
        {-0.0,                     "-0"},
        {123.0,                    "123"},                  // no ".0"
        {0.5,                      "0.5"},
        {0.1,                      "0.1"},
        {0.3,                      "0.3"},
        {0.1 + 0.2,                "0.30000000000000004"},
        {-12.5,                    "-12.5"},
        {0.0001,                   "0.0001"},               // exponent -4: still plain
        {0.00001,                  "1e-05"},
        {1.5e-5,                   "1.5e-05"},
        {1e15,                     "1000000000000000"},     // exponent 15: still plain
        {1e16,                     "1e+16"},
        {123456789012345678.0,     "1.2345678901234568e+17"},
        {1e23,                     "1e+23"},                // its exact value is 99999999999999991611392
        {9007199254740992.0,       "9007199254740992"},     // 2^53
        {18014398509481984.0,      "1.8014398509481984e+16"},
        {50000000000000008.0,      "5.000000000000001e+16"},  // 16 digits read back, 17 are exact
        {28008673708254992.0,      "2.800867370825499e+16"},  // the lower bound, which the even value wins
        {32956020828914608.0,      "3.295602082891461e+16"},  // the upper bound, likewise
        {20890163898639668.0,      "2.0890163898639668e+16"}, // its upper bound belongs to the odd value's neighbour
        {1234567890123456.8,       "1234567890123456.8"},     // exponent 15, shorter than exact: still plain
        {1000000000000000.125,     "1000000000000000.1"},     // likewise, the one neighbour that reads back
        {5e-324,                   "5e-324"},               // the smallest subnormal
        {2.2250738585072014e-308,  "2.2250738585072014e-308"},
        {0x1p-1022 - 0x1p-1074,    "2.225073858507201e-308"},  // the largest subnormal
        {DBL_MAX,                  "1.7976931348623157e+308"},
        {0x1p-44,                  "5.684341886080802e-14"},   // a power of two: the gap below is half
        {0x1p+100,                 "1.2676506002282294e+30"},
        {1e-300,                   "1e-300"},
        {inf,                      "+Inf"},
        {-inf,                     "-Inf"},
        {nan,                      "NaN"},
        {-nan,                     "NaN"},                  // whatever its sign bit
        {nanMitNutzlast1,          "NaN"},                  // the smallest payload
    };
    // clang-format on
    for (const DoubleFall& fall : faelle) {
        EXPECT_EQ(Formatiert("%s", fall.wert), fall.text) << fall.text;
    }
}

TEST(Formatiert, FloatsAsTheirShortestDigitsAsFloats)
{
    struct Fall {
        float wert;
        const char* text;
    };
    // clang-format off
    const Fall faelle[] = {
        {0.1F,             "0.1"},          // as a double it is 0.10000000149011612
        {-0.0F,            "-0"},
        {16777216.0F,      "16777216"},     // 2^24
        {33554432.0F,      "33554432"},     // 2^25
        {3.4028235e38F,    "3.4028235e+38"},
        {1.17549435e-38F,  "1.1754944e-38"},
        {1e-45F,           "1e-45"},        // the smallest subnormal
        {1e10F,            "10000000000"},  // exactly a float
        {1e20F,            "1e+20"},
        {std::numeric_limits<float>::infinity(), "+Inf"},
        {-std::numeric_limits<float>::infinity(), "-Inf"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    // clang-format on
    for (const Fall& fall : faelle) {
        EXPECT_EQ(Formatiert("%s", fall.wert), fall.text) << fall.text;
    }
}

// The shortest digits read back as the value, and no rendering with one
// digit fewer, the nearest with that many, does.
void pruefeKuerzeste(double wert)
{
    const std::string text = Formatiert("%s", wert);
    const std::optional<double> zurueck = referenz::Wert(text);
    ASSERT_TRUE(zurueck.has_value()) << text;
    EXPECT_EQ(referenz::Bits(*zurueck), referenz::Bits(wert)) << text;
    std::string ziffern;
    for (const char c : text.substr(0, text.find('e'))) {
        if (c >= '0' && c <= '9') {
            ziffern += c;
        }
    }
    ziffern.erase(0, ziffern.find_first_not_of('0'));
    ziffern.erase(ziffern.find_last_not_of('0') + 1);
    if (ziffern.size() > 1) {
        const std::string kuerzer = referenz::ExponentExakt(wert, static_cast<int>(ziffern.size()) - 2);
        EXPECT_NE(referenz::Bits(referenz::Wert(kuerzer).value_or(nan)), referenz::Bits(wert))
            << text << " reads back also as " << kuerzer;
    }
}

TEST(Formatiert, ShortestDigitsAtPowersOfTenAndOfTwo)
{
    for (int k = -323; k <= 308; ++k) {
        pruefeKuerzeste(*referenz::Wert("1e" + std::to_string(k)));
    }
    for (int k = -1074; k <= 1023; ++k) {
        pruefeKuerzeste(std::ldexp(1.0, k));
        // Below a power, the value next to it: its digits may round up to
        // the power, which does not read back as it.
        const double unter = std::nextafter(std::ldexp(1.0, k), 0.0);
        pruefeKuerzeste(unter);
        pruefeKuerzeste(std::nextafter(unter, 0.0));
    }
    for (int k = -300; k <= 300; ++k) {
        const double zehnHoch = *referenz::Wert("1e" + std::to_string(k));
        pruefeKuerzeste(std::nextafter(zehnHoch, 0.0));
        pruefeKuerzeste(std::nextafter(std::nextafter(zehnHoch, 0.0), 0.0));
        pruefeKuerzeste(std::nextafter(zehnHoch, inf));
    }
}

TEST(Formatiert, ValuesOfEveryKindInTheirAusgebenForm)
{
    EXPECT_EQ(Formatiert("%s|%s|%s", "Text", std::string("zwei"), std::string_view("drei")), "Text|zwei|drei");
    EXPECT_EQ(Formatiert("%s%s", 'A', '\xc3'), "A\xc3");  // a char is its byte
    EXPECT_EQ(Formatiert("%s %s", true, false), "wahr falsch");
    EXPECT_EQ(Formatiert("%s %s %s", static_cast<signed char>(-5), static_cast<unsigned char>(200), std::uint8_t{7}),
              "-5 200 7");  // numbers, not bytes
    EXPECT_EQ(Formatiert("%s %s", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()),
              "-9223372036854775808 18446744073709551615");
    EXPECT_EQ(Formatiert("%s %s %s %s %s", short{-3}, 4U, 5UL, -1, 0), "-3 4 5 -1 0");
}

struct FormatFall {
    const char* format;
    std::string erwartet;
};

TEST(Formatiert, IntegersWithEachFlagAndVerb)
{
    // clang-format off
    const FormatFall faelle[] = {
        {"%d",       "42"},
        {"[%5d]",    "[   42]"},
        {"[%-5d]",   "[42   ]"},
        {"[%05d]",   "[00042]"},
        {"[%+d]",    "[+42]"},
        {"[% d]",    "[ 42]"},
        {"[%+ d]",   "[+42]"},       // "+" wins over the blank
        {"[%-05d]",  "[42   ]"},     // "-" wins over "0"
        {"[%.4d]",   "[0042]"},
        {"[%06.3d]", "[   042]"},    // a precision turns "0" off
        {"[%06.0d]", "[    42]"},    // also a precision of 0
        {"[%x]",     "[2a]"},
        {"[%X]",     "[2A]"},
        {"[%#x]",    "[%#x]"},       // "#" is no flag here
        {"[%+6x]",   "[   +2a]"},
    };
    // clang-format on
    for (const FormatFall& fall : faelle) {
        EXPECT_EQ(Formatiert(fall.format, 42), fall.erwartet) << fall.format;
    }
    EXPECT_EQ(Formatiert("[%05d|%x|%X|%.0d|%.0d|%d|%d]", -42, -255, -255, 0, 1, -1, 0), "[-0042|-ff|-FF||1|-1|0]");
    EXPECT_EQ(Formatiert("%d %x", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()),
              "-9223372036854775808 -8000000000000000");
    EXPECT_EQ(Formatiert("%d %X", 'A', '\xff'), "65 FF");  // a char's code, as a byte on every processor
}

// Every length of a decimal integer: 10^k - 1 and 10^k.
TEST(Formatiert, IntegersOfEveryLength)
{
    std::uint64_t zehnHoch = 1;
    for (int k = 1; k <= 19; ++k) {
        zehnHoch *= 10;
        EXPECT_EQ(Formatiert("%d", zehnHoch - 1), std::string(static_cast<std::size_t>(k), '9'));
        EXPECT_EQ(Formatiert("%d", zehnHoch), "1" + std::string(static_cast<std::size_t>(k), '0'));
        EXPECT_EQ(Formatiert("%.0f", static_cast<double>(zehnHoch)),
                  "1" + std::string(static_cast<std::size_t>(k), '0'));
    }
    EXPECT_EQ(Formatiert("%d", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(Formatiert, DoublesWithEachFlagAndVerb)
{
    // clang-format off
    const FormatFall faelle[] = {
        {"%f",        "1234.567800"},
        {"%.2f",      "1234.57"},
        {"%.0f",      "1235"},
        {"%e",        "1.234568e+03"},
        {"%.2e",      "1.23e+03"},
        {"%.0e",      "1e+03"},
        {"%g",        "1234.57"},
        {"%.3g",      "1.23e+03"},       // exponent 3 is not below the precision
        {"%.10g",     "1234.5678"},      // no trailing zeros
        {"[%12.3f]",  "[    1234.568]"},
        {"[%-12.3f]", "[1234.568    ]"},
        {"[%012.3f]", "[00001234.568]"},
        {"[%+.1f]",   "[+1234.6]"},
        {"[% .1f]",   "[ 1234.6]"},
    };
    // clang-format on
    for (const FormatFall& fall : faelle) {
        EXPECT_EQ(Formatiert(fall.format, 1234.5678), fall.erwartet) << fall.format;
    }
    EXPECT_EQ(Formatiert("%f", 1e23), "99999999999999991611392.000000");
    EXPECT_EQ(Formatiert("%.2f %.2f %.2f", 0.125, 0.375, 0.135), "0.12 0.38 0.14");  // ties to even; 0.135 lies above
    EXPECT_EQ(Formatiert("%.0f %.0f %.0f %.0f", 0.5, 1.5, 2.5, 5005.5), "0 2 2 5006");
    EXPECT_EQ(Formatiert("%.0e %.0e %.0e %.1e", 2.5, 3.5, 0.5, 1.25), "2e+00 4e+00 5e-01 1.2e+00");  // ties to even
    // Below the last decimal kept: up from above half of it, as with few decimals.
    EXPECT_EQ(Formatiert("%.10f %.10f %.2f %.2f", 6e-11, 4e-11, 0.006, 0.004), "0.0000000001 0.0000000000 0.01 0.00");
    EXPECT_EQ(Formatiert("%.0f %.0f %.0f", 0x1p63, 2e19, 0x1p64),
              "9223372036854775808 20000000000000000000 18446744073709551616");
    EXPECT_EQ(Formatiert("%f %e %g", -0.0, -0.0, -0.0), "-0.000000 -0.000000e+00 -0");
    EXPECT_EQ(Formatiert("%g %g %g %g", 0.0001, 0.00001, 100000.0, 1000000.0), "0.0001 1e-05 100000 1e+06");
    EXPECT_EQ(Formatiert("%.0g %g %e", 0.5, 9.9999999, 9.9999999), "0.5 10 1.000000e+01");
    EXPECT_EQ(Formatiert("%.3e %e", 5e-324, DBL_MAX), "4.941e-324 1.797693e+308");
    EXPECT_EQ(Formatiert("%f %.0f", 5e-324, DBL_MAX), "0.000000 " + referenz::FestExakt(DBL_MAX, 0));
    EXPECT_EQ(Formatiert("%f %e %g", 3, std::uint64_t{1} << 63, -7), "3.000000 9.223372e+18 -7");  // nearest double
    EXPECT_EQ(Formatiert("%.10f %e", 0.1F, 0.1F), "0.1000000015 1.000000e-01");  // a float's exact value
}

TEST(Formatiert, NaNAndInfinitiesPaddedWithBlanks)
{
    EXPECT_EQ(Formatiert("[%f|%e|%g]", nan, inf, -inf), "[NaN|+Inf|-Inf]");
    EXPECT_EQ(Formatiert("[%06f|%-6e|%+6g|% f]", nan, inf, -inf, nan), "[   NaN|+Inf  |  -Inf|NaN]");
    EXPECT_EQ(Formatiert("[%.2f|%.1e|%.0g]", nan, inf, -inf), "[NaN|+Inf|-Inf]");  // a precision cuts no word
}

TEST(Formatiert, TextsAndCharsCountCodePoints)
{
    EXPECT_EQ(Formatiert("[%8s]", "Straße"), "[  Straße]");  // seven bytes, six code points
    EXPECT_EQ(Formatiert("[%-8s]", "Straße"), "[Straße  ]");
    EXPECT_EQ(Formatiert("[%.5s]", "Straße"), "[Straß]");
    EXPECT_EQ(Formatiert("[%.4s]", "Straße"), "[Stra]");
    EXPECT_EQ(Formatiert("[%08s]", "ab"), "[      ab]");  // "0" pads numbers only
    EXPECT_EQ(Formatiert("[%.2s|%6.3s]", 3.14159, true), "[3.|   wah]");
    EXPECT_EQ(Formatiert("[%c%c%3c]", 'a', '\xc3', 'b'), "[a\xc3  b]");
    // clang-format off
    const struct {
        std::int64_t codepunkt;
        const char* utf8;
    } codepunkte[] = {
        {0x41,       "A"},
        {0x7f,       "\x7f"},
        {0x80,       "\u0080"},
        {0x7ff,      "\u07ff"},
        {0x800,      "\u0800"},
        {0x20ac,     "\u20ac"},
        {0xd7ff,     "\ud7ff"},
        {0xd800,     "\ufffd"},      // a surrogate
        {0xdfff,     "\ufffd"},
        {0xe000,     "\ue000"},
        {0xffff,     "\uffff"},
        {0x10000,    "\U00010000"},
        {0x10ffff,   "\U0010ffff"},
        {0x110000,   "\ufffd"},      // above Unicode
        {-1,         "\ufffd"},
    };
    // clang-format on
    for (const auto& fall : codepunkte) {
        EXPECT_EQ(Formatiert("%c", fall.codepunkt), fall.utf8) << fall.codepunkt;
    }
    EXPECT_EQ(Formatiert("%c", std::numeric_limits<std::uint64_t>::max()), "\ufffd");
    EXPECT_EQ(Formatiert("[%3c]", 0x20ac), "[  \u20ac]");
    EXPECT_EQ(Formatiert("[%.0c|%.0c]", 0x20ac, 'B'), "[\u20ac|B]");  // a precision cuts no character
}

TEST(Formatiert, MistakesShowInTheText)
{
    // clang-format off
    const FormatFall faelle[] = {
        {"%d",          "Text"},        // a value that does not fit its verb: its Ausgeben form
        {"[%5x]",       "[ Text]"},
        {"%f %d",       "Text 2.5"},
        {"%c|%e|%x",    "Text|2.500000e+00|wahr"},
        {"%s %s %s %d", "Text 2.5 wahr %d"},  // no value left: as it stands
        {"%q%s",        "%qText"},      // unknown: as it stands, takes no value
        {"%ld",         "%ld"},
        {"%5.2%s",      "%5.2%s"},      // "%%" alone is the percent sign
        {"%*d",         "%*d"},
        {"100%",        "100%"},        // unfinished
        {"%-08.3",      "%-08.3"},
        {"%%d %s",      "%d Text"},
        {"%s",          "Text"},        // values left over are not written
    };
    // clang-format on
    for (const FormatFall& fall : faelle) {
        EXPECT_EQ(Formatiert(fall.format, "Text", 2.5, true), fall.erwartet) << fall.format;
    }
    EXPECT_EQ(Formatiert(std::string_view("%\0d", 3), 1), std::string("%\0", 2) + "d");
    EXPECT_EQ(Formatiert("ohne"), "ohne");
    EXPECT_EQ(Formatiert("%d %c", 1.5F, 2.5), "1.5 2.5");
}

// A text longer than the formatter's own buffer, before and between
// numbers, is written whole and in order.
TEST(Formatiert, LongTextsAroundNumbers)
{
    for (const std::size_t laenge : {std::size_t{100}, std::size_t{2000}, std::size_t{2047}, std::size_t{5000}}) {
        const std::string text(laenge, 'x');
        EXPECT_EQ(Formatiert(text + "%d|%f|%s|%5d", -1, 2.5, 0.1, 7), text + "-1|2.500000|0.1|    7") << laenge;
        EXPECT_EQ(Formatiert("%s%.1100f", text, 1.0), text + "1." + std::string(1100, '0')) << laenge;
    }
}

TEST(Formatiert, WidthAndPrecisionBeyondTheBoundAreTheBound)
{
    EXPECT_EQ(Formatiert("%1100d", 1), std::string(1099, ' ') + "1");
    EXPECT_EQ(Formatiert("%1101d", 1), Formatiert("%1100d", 1));
    EXPECT_EQ(Formatiert("%99999999999999999999999d", 1), Formatiert("%1100d", 1));
    EXPECT_EQ(Formatiert("%.99999999999999999999f", 1.0), "1." + std::string(1100, '0'));
    EXPECT_EQ(Formatiert("%.1100f", 5e-324), referenz::FestExakt(5e-324, 1100));  // every exact digit
    EXPECT_EQ(Formatiert("%.2000d", 7), std::string(1099, '0') + "7");
    EXPECT_EQ(Formatiert("%-1100.1100f", -DBL_MAX), referenz::FestExakt(-DBL_MAX, 1100));
}

// Random doubles by their bits, and values near the amounts a table prints:
// %.Nf and %.Ne as the reference's exact rounding.
TEST(Formatiert, FixedAndExponentDigitsAsTheExactReference)
{
    std::mt19937_64 zufall(32);
    for (int i = 0; i < 3000; ++i) {
        double wert = 0;
        if (i % 2 == 0) {
            const std::uint64_t bits = zufall();
            std::memcpy(&wert, &bits, sizeof wert);
        }
        else {
            wert = std::ldexp(static_cast<double>(zufall() >> 11), static_cast<int>(zufall() % 100) - 90);
        }
        if (!std::isfinite(wert)) {
            continue;
        }
        const int praezision = static_cast<int>(zufall() % (i % 10 == 0 ? 400 : 20));
        EXPECT_EQ(Formatiert(("%." + std::to_string(praezision) + "f").c_str(), wert),
                  referenz::FestExakt(wert, praezision))
            << std::hexfloat << wert;
        EXPECT_EQ(Formatiert(("%." + std::to_string(praezision) + "e").c_str(), wert),
                  referenz::ExponentExakt(wert, praezision))
            << std::hexfloat << wert;
    }
}

// Halfway cases at every short precision: (2k + 1) / 2^(N + 1) lies exactly
// halfway between two numbers of N decimals.
TEST(Formatiert, ExactHalvesRoundToEven)
{
    for (int praezision = 0; praezision <= 9; ++praezision) {
        for (std::uint64_t k = 0; k < 64; ++k) {
            const double wert = std::ldexp(static_cast<double>((2 * k) + 1), -1 - praezision);
            const std::string format = "%." + std::to_string(praezision) + "f";
            EXPECT_EQ(Formatiert(format, wert), referenz::FestExakt(wert, praezision)) << format << ' ' << wert;
        }
    }
}

}  // namespace
