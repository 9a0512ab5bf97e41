#include "varnolt/Tilgungsplan.hpp"

#include "Gebietsschema.hpp"
#include "Referenz.hpp"
#include "Texte.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using tilgungsplan::Betrag;
using tilgungsplan::Erstelle;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The largest double with six decimals, 316 characters; with its sign it is
// the longest amount there is.
const std::string dblMax =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
    "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
    "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
    "168738177180919299881250404026184124858368.000000";
const std::string minusDblMax = "-" + dblMax;

TEST(Betrag, SixDecimalsFromTheExactValue)
{
    const struct {
        double wert;
        const char* text;
    } faelle[] = {
        // clang-format off
        {80,            "80.000000"},
        {0.1,           "0.100000"},
        {-12.5,         "-12.500000"},
        {1.0 / 128,     "0.007812"},    // 0.0078125: halfway, the even neighbour is below
        {3.0 / 128,     "0.023438"},    // 0.0234375: halfway, the even neighbour is above
        {0.0000015,     "0.000002"},    // the double lies just above 0.0000015
        {0.0000025,     "0.000003"},    // and this one just above 0.0000025
        {0.0,           "0.000000"},
        {-0.0,          "-0.000000"},   // the sign comes from the sign bit
        {-1e-7,         "-0.000000"},
        {5e-324,        "0.000000"},
        {0.9999995,     "1.000000"},    // just above the tie: rounds up into the integer part
        {123456.0000005, "123456.000001"},
        {1e9 + 1.0 / 128, "1000000000.007812"},  // ties behind a large integer part
        {1e9 + 3.0 / 128, "1000000000.023438"},
        {4503599627370495.5, "4503599627370495.500000"},  // 2^52 - 0.5, the last double with a fraction
        {9223372036854774784.0, "9223372036854774784.000000"},  // the largest double below 2^63
        {9223372036854775808.0, "9223372036854775808.000000"},  // 2^63
        {DBL_MIN,       "0.000000"},
        {1e23,          "99999999999999991611392.000000"},  // the exact digits, not 1 and 23 zeros
        {DBL_MAX,       dblMax.c_str()},
        {-DBL_MAX,      minusDblMax.c_str()},  // the longest amount: 317 characters
        {inf,           "+Inf"},
        {-inf,          "-Inf"},
        {nan,           "NaN"},
        {-nan,          "NaN"},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(Betrag(fall.wert), fall.text) << fall.text;
    }
}

// Where the rendering changes its way of working: from 2^53 on a double has
// no fraction, from 2^64 on its digits need the long division; and where an
// integer part that fits one word gains a digit.
TEST(Betrag, IntegersAtTheWordBoundaries)
{
    const struct {
        double wert;
        const char* text;
    } faelle[] = {
        // clang-format off
        {0x1p53 - 1,         "9007199254740991.000000"},
        {0x1p53,             "9007199254740992.000000"},
        {0x1p53 + 2,         "9007199254740994.000000"},      // from 2^53 on the doubles are even
        {9999999999999998.0, "9999999999999998.000000"},      // the largest double below 10^16
        {1e16,               "10000000000000000.000000"},
        {1e19 - 2048,        "9999999999999997952.000000"},   // the largest double below 10^19
        {1e19,               "10000000000000000000.000000"},  // 20 digits in one word
        {0x1p64 - 2048,      "18446744073709549568.000000"},  // the largest double below 2^64
        {0x1p64,             "18446744073709551616.000000"},  // the smallest one of the long division
        {0x1p64 + 4096,      "18446744073709555712.000000"},
        {1e20,               "100000000000000000000.000000"},    // base 10^9 digits that are zeros
        {1.0001e21,          "1000100000000000000000.000000"},   // and one that is 10^8
        {1e22,               "10000000000000000000000.000000"},  // the largest power of ten a double holds
        {-1e22,              "-10000000000000000000000.000000"},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(Betrag(fall.wert), fall.text) << fall.text;
    }
}

// Each power of ten up to the largest double's, its neighbours, and the
// doubles nearest to one below and one above it: the integer part gains a
// digit there, at 10^k or, rounded up from its six decimals, just below.
TEST(Betrag, DigitCountAtEveryPowerOfTen)
{
    for (int k = 1; k <= DBL_MAX_10_EXP; ++k) {
        const double potenz = referenz::Wert("1e" + std::to_string(k)).value();
        for (const double wert :
             {potenz - 1, std::nextafter(potenz, 0.0), potenz, std::nextafter(potenz, inf), potenz + 1}) {
            EXPECT_EQ(Betrag(wert), referenz::BetragExakt(wert)) << "10^" << k << ": " << wert;
        }
    }
}

// The integers of the long division with the fewest and the most bits, at
// every place a mantissa can take in the 32-bit pieces: 2^52 * 2^e and
// (2^53 - 1) * 2^e, whose middle piece is all ones for some e.
TEST(Betrag, LongDivisionAtEveryExponent)
{
    for (int e = 12; e <= 971; ++e) {
        for (const double mantisse : {0x1p52, 0x1p53 - 1}) {
            const double wert = std::ldexp(mantisse, e);
            EXPECT_EQ(Betrag(wert), referenz::BetragExakt(wert)) << mantisse << " * 2^" << e;
        }
    }
}

TEST(Betrag, KeepsItsPointInEveryLocale)
{
    const int anzahl = gebietsschema::InFremdenGebietsschemata([](const char* name) {
        EXPECT_EQ(Betrag(-12.5), "-12.500000") << name;
        EXPECT_EQ(Betrag(1.0 / 128), "0.007812") << name;
        EXPECT_EQ(Betrag(-DBL_MAX), minusDblMax) << name;
    });
    if (anzahl == 0) {
        GTEST_SKIP() << "no locale with another decimal point is installed (Debian: locales-all)";
    }
}

// The longest lines, each with the longest amount twice: 677 bytes with the
// last year a table prints, 692 with the longest year there is.
TEST(Jahreszeile, LongestLines)
{
    const std::string rest = ".Jahr Restkredit: " + minusDblMax + ", gezahlte Zinsen: " + minusDblMax + "\n";
    EXPECT_EQ(tilgungsplan::Jahreszeile(tilgungsplan::maxJahre, -DBL_MAX, -DBL_MAX), "10000" + rest);
    EXPECT_EQ(tilgungsplan::Jahreszeile(std::numeric_limits<std::int64_t>::min(), -DBL_MAX, -DBL_MAX),
              "-9223372036854775808" + rest);
}

// Runs the schedule and collects what it writes. Checks that every piece is
// whole lines of at most maxStueck bytes, and that a piece was handed over
// only when the next line would not have fitted. Counts the pieces and lines.
std::string plan(double kreditsumme, double zins, double tilgung, std::size_t* stuecke = nullptr,
                 std::size_t* zeilen = nullptr)
{
    std::vector<std::string> teile;
    Erstelle(kreditsumme, zins, tilgung, [&](std::string_view stueck) { teile.emplace_back(stueck); });
    std::string ausgabe;
    std::size_t anzahlZeilen = 0;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const std::string& stueck = teile[i];
        EXPECT_FALSE(stueck.empty());
        EXPECT_EQ(stueck.back(), '\n') << "ends inside a line: " << stueck;
        EXPECT_LE(stueck.size(), tilgungsplan::maxStueck);
        if (i + 1 < teile.size()) {
            const std::size_t naechsteZeile = teile[i + 1].find('\n') + 1;
            EXPECT_GT(stueck.size() + naechsteZeile, tilgungsplan::maxStueck) << "piece " << i << " not filled";
        }
        anzahlZeilen += static_cast<std::size_t>(std::count(stueck.begin(), stueck.end(), '\n'));
        ausgabe += stueck;
    }
    if (stuecke != nullptr) {
        *stuecke = teile.size();
    }
    if (zeilen != nullptr) {
        *zeilen = anzahlZeilen;
    }
    return ausgabe;
}

const std::string ablehnung(tilgungsplan::ablehnung);

TEST(Tilgungsplan, Tables)
{
    const struct {
        double kreditsumme, zins, tilgung;
        std::string tabelle;
    } faelle[] = {
        // clang-format off
        {100, 10, 30,    texte::beispielTabelle},
        {1000, 5, 500,
         "1.Jahr Restkredit: 550.000000, gezahlte Zinsen: 50.000000\n"
         "2.Jahr Restkredit: 77.500000, gezahlte Zinsen: 77.500000\n"
         "3.Jahr Restkredit: -418.625000, gezahlte Zinsen: 81.375000\n"},
        {100, 0, 40,
         "1.Jahr Restkredit: 60.000000, gezahlte Zinsen: 0.000000\n"
         "2.Jahr Restkredit: 20.000000, gezahlte Zinsen: 0.000000\n"
         "3.Jahr Restkredit: -20.000000, gezahlte Zinsen: 0.000000\n"},
        // 1e308 * 50 overflows before the division by 100.
        {1e308, 50, 1e308,
         "1.Jahr Restkredit: 50000000000000000548953181472022770870246154838655923168405341451578792702455745768581664"
         "489247344449530624834860586257805795141871570044164153504599073023015635832251466513592848744849794279521"
         "669192233082500589213448813106472588814045597893353729061391985085892207552645901446603936636487442857715"
         "111559168.000000, gezahlte Zinsen: +Inf\n"
         "2.Jahr Restkredit: -2500000000000000027447659073601138543512307741932796158420267072578939635122787288429"
         "0832244623672224765312417430293128902897570935785022082076752299536511507817916125733256796424372424897139"
         "7608345961165412502946067244065532362944070227989466768645306959925429461037763229507233019683182437214288"
         "57555779584.000000, gezahlte Zinsen: +Inf\n"},
        // Both amounts near -DBL_MAX: a line of 671 bytes.
        {1.7976931348623157e306, -100, DBL_MAX,
         "1.Jahr Restkredit: " + minusDblMax + ", gezahlte Zinsen: -17976931348623156333012626297650506308667289363770"
         "037384597525017019148014547637962104496412415163147794808835613050337920014566116760701787182509022756128921"
         "415566700843345587622421652381804200330941309209393200735449544486350797317526935262885938994159056952397913"
         "25170347763968341437224060469123940876288.000000\n"},
        // A balance of exactly 0 ends the table. Run on, this one would swing
        // between 100 and 0 and never end, so the loan would be refused.
        {100, -200, -100,  "1.Jahr Restkredit: 0.000000, gezahlte Zinsen: -200.000000\n"},
        {100, 0, 100,      "1.Jahr Restkredit: 0.000000, gezahlte Zinsen: 0.000000\n"},
        {100, nan, 30,     "1.Jahr Restkredit: NaN, gezahlte Zinsen: NaN\n"},
        {100, 10, nan,     "1.Jahr Restkredit: NaN, gezahlte Zinsen: 10.000000\n"},
        {inf, -100, 5,     "1.Jahr Restkredit: NaN, gezahlte Zinsen: -Inf\n"},  // f is 0, and inf * 0 is NaN
        // Balances at or below 0, and NaN, print no line.
        {0, 10, 30,        ""},
        {-5, 0, 1,         ""},
        {nan, 10, 30,      ""},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(plan(fall.kreditsumme, fall.zins, fall.tilgung), fall.tabelle)
            << fall.kreditsumme << " " << fall.zins << " " << fall.tilgung;
    }
}

TEST(Tilgungsplan, Refusals)
{
    const struct {
        double kreditsumme, zins, tilgung;
    } faelle[] = {
        // clang-format off
        {100, 5, 5},         // the first year's interest equals the payment
        {100, 0, 0},
        {-3, 0, 0},
        {-1, -1, -1},        // every number unreadable
        {100, -1, -1},       // a small file: the rate and payment unreadable
        {inf, 10, 30},
        {inf, -99, 30},
        // Tables that never end: the balance settles above 0.
        {1000, -1, -1},      // just above 100
        {1000, -100, -5},    // at 5 from the second year on
        {1000, -10, 0},      // shrinks into the subnormals and stops there
        {1000, -49, 0},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        std::size_t stuecke = 0;
        EXPECT_EQ(plan(fall.kreditsumme, fall.zins, fall.tilgung, &stuecke), ablehnung)
            << fall.kreditsumme << " " << fall.zins << " " << fall.tilgung;
        EXPECT_EQ(stuecke, 1u);
    }
}

TEST(Tilgungsplan, TenThousandLinesPrintInFull)
{
    std::size_t stuecke = 0;
    std::size_t zeilen = 0;
    const std::string tabelle = plan(10000, 0, 1, &stuecke, &zeilen);
    EXPECT_EQ(zeilen, 10000u);
    EXPECT_GT(stuecke, 1u);  // about 590,000 bytes, so the table is split
    const std::string letzte = "10000.Jahr Restkredit: 0.000000, gezahlte Zinsen: 0.000000\n";
    ASSERT_GE(tabelle.size(), letzte.size());
    EXPECT_EQ(tabelle.substr(tabelle.size() - letzte.size()), letzte);

    EXPECT_EQ(plan(10001, 0, 1), ablehnung);  // would need 10,001 lines
}

// The first 1109 lines of this loan come to 65,536 bytes exactly: they fill
// the first piece to its last byte, and the other 47 lines make the second.
TEST(Tilgungsplan, LinesThatFillAPieceExactly)
{
    std::string erwartet;
    for (std::int64_t jahr = 1; jahr <= 1156; ++jahr) {
        erwartet += tilgungsplan::Jahreszeile(jahr, static_cast<double>(1156 - jahr), 0);
    }
    ASSERT_EQ(erwartet.size(), 68299u);
    std::vector<std::size_t> groessen;
    Erstelle(1156, 0, 1, [&groessen](std::string_view stueck) { groessen.push_back(stueck.size()); });
    EXPECT_EQ(groessen, (std::vector<std::size_t>{tilgungsplan::maxStueck, 68299 - tilgungsplan::maxStueck}));
    EXPECT_EQ(plan(1156, 0, 1), erwartet);
}

// Each balance is (kreditsumme * f) - tilgung with two roundings; a fused
// multiply-add rounds once and prints other digits for this loan.
TEST(Tilgungsplan, MultiplyAndSubtractAreNotFused)
{
    const double kreditsumme = 1234567890123;
    const double zins = 3.7;
    const double tilgung = 617283945061.5;
    EXPECT_EQ(plan(kreditsumme, zins, tilgung),
              "1.Jahr Restkredit: 662962956996.051025, gezahlte Zinsen: 45679011934.551003\n"
              "2.Jahr Restkredit: 70208641343.404907, gezahlte Zinsen: 70208641343.404892\n"
              "3.Jahr Restkredit: -544477583988.389099, gezahlte Zinsen: 72806361073.110870\n");

    // The loan shows the difference: fused, the first balance would differ.
    const double f = 1 + (zins / 100);
    EXPECT_EQ(Betrag(std::fma(kreditsumme, f, -tilgung)), "662962956996.050903");
}

}  // namespace
