// The parser against the exact reference conversion, on random texts built
// to hit the hard cases: many digits, both ends of the range, values halfway
// between two doubles, the subnormal boundary, long hexadecimal mantissas.
//
// VARNOLT_ZAHLTEXTE sets how many texts (default 20000, a few seconds) and
// VARNOLT_SAAT the random seed (default 1), so a long run is
//   VARNOLT_ZAHLTEXTE=1000000 VARNOLT_SAAT=7 build/ci/tests/unit_tests --gtest_filter='Referenz*'
#include "Referenz.hpp"
#include "Umgebung.hpp"

#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

namespace {

using referenz::Bits;
using referenz::GleicherWert;

std::string zeige(const std::optional<double>& wert)
{
    if (!wert) {
        return "failure";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%a (bits %016llx)", *wert, static_cast<unsigned long long>(Bits(*wert)));
    return text;
}

// The reference on its own, on values whose bits are known independently.
TEST(Referenz, KnownValues)
{
    const struct {
        const char* text;
        std::optional<double> wert;
    } faelle[] = {
        // clang-format off
        {"0",                         0.0},
        {"-0e9999",                   -0.0},
        {"12.5",                      12.5},
        {"1_000.000_1",               1000.0001},
        {"9007199254740993",          0x1p53},       // halfway: the even neighbour
        {"9007199254740995",          0x1p53 + 4},
        {"1.7976931348623157e308",    DBL_MAX},
        {"4.9406564584124654e-324",   0x1p-1074},
        {"2.4703282292062327e-324",   0.0},
        {"2.4703282292062328e-324",   0x1p-1074},
        {"2.2250738585072011e-308",   0x0.fffffffffffffp-1022},
        {"0x1.8p-1074",               0x1p-1073},
        {"0x_1.fffffffffffff8p1_023", std::nullopt},  // halfway, ties up to 2^1024
        {"0x1.fffffffffffff7ffp1023", DBL_MAX},
        {"-INFINITY",                 -DBL_MAX * 2},
        {"1e0000000000000000000000001", 10.0},
        {"0x10",                      std::nullopt},
        {"1_",                        std::nullopt},
        {"0x_p1",                     std::nullopt},
        {"+nan",                      std::nullopt},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        EXPECT_TRUE(GleicherWert(referenz::Wert(fall.text), fall.wert))
            << fall.text << ": " << zeige(referenz::Wert(fall.text)) << ", expected " << zeige(fall.wert);
    }
    const referenz::Dezimal haelfte = referenz::ExaktDezimal(1, -1075);
    EXPECT_EQ(haelfte.ziffern.size(), 752u);
    EXPECT_EQ(haelfte.ziffern.substr(0, 17), "24703282292062327");
    EXPECT_EQ(haelfte.zehnerExponent, -1075);
}

class Zufallstexte {
public:
    explicit Zufallstexte(std::uint64_t saat) : zufall_(saat) {}

    std::string Naechster()
    {
        switch (bis(9)) {
        case 0:
        case 1:
        case 2:
            return dezimalZufall();
        case 3:
        case 4:
        case 5:
            return haelfte();
        case 6:
        case 7:
            return hexZufall();
        default:
            return rauschen();
        }
    }

    // A text for the float conversion: a float's tie (haelfteFloat), or any
    // text of Naechster, which are mostly out of a float's range or no
    // number at all.
    std::string NaechsterFloat() { return einmalIn(3) ? Naechster() : haelfteFloat(); }

private:
    // 0 to n inclusive
    std::int64_t bis(std::int64_t n) { return std::uniform_int_distribution<std::int64_t>(0, n)(zufall_); }
    std::int64_t zwischen(std::int64_t a, std::int64_t b) { return a + bis(b - a); }
    bool einmalIn(std::int64_t n) { return bis(n - 1) == 0; }

    std::string ziffern(std::size_t anzahl, const char* alphabet, std::int64_t groesse)
    {
        std::string s;
        for (std::size_t i = 0; i < anzahl; ++i) {
            s += alphabet[bis(groesse - 1)];
        }
        return s;
    }

    // Puts "_" into some gaps between two digits.
    std::string mitUnterstrichen(const std::string& s, bool hex, bool nachPraefix)
    {
        const auto ziffer = [hex](char c) {
            return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        };
        std::string ergebnis;
        if (nachPraefix && !s.empty() && ziffer(s[0]) && einmalIn(3)) {
            ergebnis += '_';
        }
        for (std::size_t i = 0; i < s.size(); ++i) {
            ergebnis += s[i];
            if (i + 1 < s.size() && ziffer(s[i]) && ziffer(s[i + 1]) && einmalIn(6)) {
                ergebnis += '_';
            }
        }
        const std::size_t erster = ergebnis.find('_');
        if (erster != std::string::npos && einmalIn(8)) {
            ergebnis.insert(erster, 1, '_');  // a double "_" must fail
        }
        return ergebnis;
    }

    std::string exponentText(std::int64_t exponent, bool unterstriche)
    {
        std::string s;
        if (exponent < 0) {
            s += '-';
        }
        else if (einmalIn(3)) {
            s += '+';
        }
        std::string betrag = std::string(einmalIn(5) ? static_cast<std::size_t>(bis(3)) : 0, '0') +
                             std::to_string(exponent < 0 ? -exponent : exponent);
        return s + (unterstriche ? mitUnterstrichen(betrag, false, false) : betrag);
    }

    std::string vorzeichen() { return einmalIn(3) ? (einmalIn(2) ? "-" : "+") : ""; }

    // The value ziffern * 10^zehner, written with the point somewhere and the
    // exponent to match.
    std::string dezimalText(const std::string& s, std::int64_t zehner)
    {
        const bool unterstriche = einmalIn(4);
        std::string mantisse = s;
        std::int64_t exponent = zehner;
        if (!einmalIn(3)) {
            const std::size_t punkt = static_cast<std::size_t>(bis(static_cast<std::int64_t>(s.size())));
            mantisse = s.substr(0, punkt) + "." + s.substr(punkt);
            exponent += static_cast<std::int64_t>(s.size() - punkt);
        }
        if (einmalIn(6)) {
            mantisse = "00" + mantisse;
        }
        std::string text = vorzeichen() + (unterstriche ? mitUnterstrichen(mantisse, false, false) : mantisse);
        if (exponent != 0 || !einmalIn(2)) {
            text += einmalIn(2) ? 'e' : 'E';
            text += exponentText(exponent, unterstriche);
        }
        return text;
    }

    // 1 to 800 random digits, at either end of the range or anywhere in it.
    std::string dezimalZufall()
    {
        const std::size_t anzahl = static_cast<std::size_t>(einmalIn(2) ? zwischen(1, 20) : zwischen(1, 800));
        std::string s = ziffern(anzahl, "0123456789", 10);
        if (!einmalIn(8)) {
            s[0] = "123456789"[bis(8)];
        }
        std::int64_t groesse;  // the power of ten just above the value
        switch (bis(2)) {
        case 0:
            groesse = zwischen(300, 312);
            break;
        case 1:
            groesse = zwischen(-330, -300);
            break;
        default:
            groesse = zwischen(-345, 320);
            break;
        }
        return dezimalText(s, groesse - static_cast<std::int64_t>(anzahl));
    }

    // A double from one of the zones where rounding is hardest.
    std::uint64_t zoneDouble()
    {
        const std::uint64_t mantisse =
            std::uniform_int_distribution<std::uint64_t>(0, (std::uint64_t{1} << 52) - 1)(zufall_);
        const std::uint64_t klein = static_cast<std::uint64_t>(bis(8));
        const std::uint64_t groesst = (std::uint64_t{1} << 52) - 1;
        switch (bis(5)) {
        case 0:
            return mantisse | (static_cast<std::uint64_t>(zwischen(1, 2046)) << 52);
        case 1:
            return einmalIn(2) ? klein : groesst - klein;  // subnormals
        case 2:
            return (std::uint64_t{1} << 52) | (einmalIn(2) ? klein : mantisse);  // smallest normals
        case 3:
            return (std::uint64_t{2046} << 52) | (einmalIn(2) ? groesst - klein : mantisse);  // the top
        case 4:
            return mantisse;
        default:
            return mantisse | (static_cast<std::uint64_t>(zwischen(1, 40)) << 52);
        }
    }

    // The exact midpoint between a double and the next one up (a tie), a
    // little above or below it, or the double's own exact value.
    std::string haelfte()
    {
        const std::uint64_t b = zoneDouble();
        const std::uint64_t feld = b >> 52;
        const std::uint64_t m = (b & ((std::uint64_t{1} << 52) - 1)) | (feld == 0 ? 0 : std::uint64_t{1} << 52);
        const int e = feld == 0 ? -1074 : static_cast<int>(feld) - 1075;

        const std::int64_t art = bis(3);
        referenz::Dezimal d = art == 3 ? referenz::ExaktDezimal(m, e) : referenz::ExaktDezimal(2 * m + 1, e - 1);
        std::string s = d.ziffern;
        std::int64_t zehner = d.zehnerExponent;
        if (art == 1 && s.size() < 790) {
            // A 1 far behind the last digit lifts the value above the tie.
            const std::size_t nullen = static_cast<std::size_t>(zwischen(0, 790 - static_cast<std::int64_t>(s.size())));
            s += std::string(nullen, '0') + "1";
            zehner -= static_cast<std::int64_t>(nullen + 1);
        }
        else if (art == 2 && s.size() > 1 && s.back() != '0') {
            // Cutting the last digit off puts the value below the tie.
            s.pop_back();
            ++zehner;
        }
        if (s.size() > 800) {
            return dezimalZufall();
        }
        return dezimalText(s, zehner);
    }

    // The exact midpoint between a float and the next one up, a little above
    // or below it (where a double would round to the tie itself, and then
    // again to the even float), or the float's own value; in decimal or
    // hexadecimal.
    std::string haelfteFloat()
    {
        const auto mantisse = static_cast<std::uint64_t>(bis((std::int64_t{1} << 23) - 1));
        std::int64_t feld = 0;  // the exponent field: subnormals, the smallest normals, the top, or any
        switch (bis(3)) {
        case 0:
            feld = 0;
            break;
        case 1:
            feld = zwischen(1, 3);
            break;
        case 2:
            feld = zwischen(250, 254);
            break;
        default:
            feld = zwischen(1, 254);
            break;
        }
        const std::uint64_t m = mantisse | (feld == 0 ? 0 : std::uint64_t{1} << 23);
        const int e = feld == 0 ? -149 : static_cast<int>(feld) - 150;
        const bool genau = einmalIn(4);
        const std::uint64_t q = genau ? 2 * m : 2 * m + 1;  // the value is q * 2^(e - 1)
        const std::int64_t art = bis(2);                    // 0 the tie, 1 above it, 2 below it
        const std::int64_t nullen = zwischen(1, 40);
        if (einmalIn(2)) {
            std::string hex;
            for (std::uint64_t rest = q; rest != 0; rest >>= 4) {
                hex.insert(hex.begin(), "0123456789abcdef"[rest & 15]);
            }
            if (hex.empty()) {
                hex = "0";
            }
            std::int64_t exponent = e - 1;
            if (art == 1) {  // one bit far below: q * 16^n + 1
                hex += std::string(static_cast<std::size_t>(nullen), '0') + "1";
                exponent -= 4 * (nullen + 1);
            }
            else if (art == 2 && q != 0) {  // one step far below: q * 16^n - 1
                std::string mal = hex + std::string(static_cast<std::size_t>(nullen), '0');
                std::size_t i = mal.size();
                while (mal[--i] == '0') {
                    mal[i] = 'f';
                }
                mal[i] = "0123456789abcdef"[std::string_view("0123456789abcdef").find(mal[i]) - 1];
                hex = mal;
                exponent -= 4 * nullen;
            }
            return vorzeichen() + "0x" + hex + "p" + std::to_string(exponent);
        }
        referenz::Dezimal d = referenz::ExaktDezimal(q, e - 1);
        std::string ziffern = d.ziffern;
        std::int64_t zehner = d.zehnerExponent;
        if (art == 1) {
            ziffern += std::string(static_cast<std::size_t>(nullen), '0') + "1";
            zehner -= nullen + 1;
        }
        else if (art == 2 && ziffern.size() > 1 && ziffern.back() != '0') {
            ziffern.pop_back();
            ++zehner;
        }
        return dezimalText(ziffern, zehner);
    }

    // 1 to 20 hexadecimal digits with a binary exponent near the subnormals,
    // near 2^1024, or anywhere.
    std::string hexZufall()
    {
        const std::size_t anzahl = static_cast<std::size_t>(zwischen(1, 20));
        std::string s = ziffern(anzahl, "0123456789abcdefABCDEF", 22);
        if (!einmalIn(6)) {
            s[0] = "123456789abcdefABCDEF"[bis(20)];
        }
        std::int64_t groesse;  // the power of two about the value's
        switch (bis(2)) {
        case 0:
            groesse = zwischen(-1085, -1015);
            break;
        case 1:
            groesse = zwischen(1015, 1030);
            break;
        default:
            groesse = zwischen(-1100, 1100);
            break;
        }
        std::string mantisse = s;
        std::int64_t exponent = groesse - 4 * static_cast<std::int64_t>(anzahl);
        if (!einmalIn(3)) {
            const std::size_t punkt = static_cast<std::size_t>(bis(static_cast<std::int64_t>(anzahl)));
            mantisse = s.substr(0, punkt) + "." + s.substr(punkt);
            exponent += 4 * static_cast<std::int64_t>(anzahl - punkt);
        }
        const bool unterstriche = einmalIn(3);
        return vorzeichen() + (einmalIn(2) ? "0x" : "0X") +
               (unterstriche ? mitUnterstrichen(mantisse, true, true) : mantisse) + (einmalIn(2) ? "p" : "P") +
               exponentText(exponent, unterstriche);
    }

    // Short strings of the characters that matter, mostly not numbers: both
    // sides must agree on what they reject.
    std::string rauschen()
    {
        static const char alphabet[] = "0123456789._eEpPxX+-aAfFnNiItTyY ";
        return ziffern(static_cast<std::size_t>(bis(10)), alphabet, sizeof alphabet - 1);
    }

    std::mt19937_64 zufall_;
};

TEST(Referenz, RandomTextsAgreeWithParser)
{
    const std::uint64_t anzahl = umgebung::Zahl("VARNOLT_ZAHLTEXTE", 20000);
    const std::uint64_t saat = umgebung::Zahl("VARNOLT_SAAT", 1);
    Zufallstexte texte(saat);
    std::uint64_t abweichungen = 0;
    std::uint64_t angenommen = 0;
    for (std::uint64_t i = 0; i < anzahl; ++i) {
        const std::string text = texte.Naechster();
        const std::optional<double> erwartet = referenz::Wert(text);
        const std::optional<double> wert = einUndAusgabe::TextZuDouble(text);
        angenommen += erwartet ? 1 : 0;
        if (!GleicherWert(wert, erwartet)) {
            if (++abweichungen <= 20) {
                ADD_FAILURE() << '"' << text << "\": parser " << zeige(wert) << ", reference " << zeige(erwartet);
            }
        }
    }
    std::cout << "compared " << anzahl << " texts (seed " << saat << ", " << angenommen
              << " numbers), mismatches: " << abweichungen << '\n';
    EXPECT_EQ(abweichungen, 0u);
}

std::string zeige(const std::optional<float>& wert)
{
    if (!wert) {
        return "failure";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%a (bits %08lx)", static_cast<double>(*wert),
                  static_cast<unsigned long>(Bits(*wert)));
    return text;
}

// The float conversion of the reference on values whose bits are known.
TEST(Referenz, KnownFloatValues)
{
    const struct {
        const char* text;
        std::optional<std::uint32_t> bits;
    } faelle[] = {
        // clang-format off
        {"1",                                  0x3f800000},
        {"-0",                                 0x80000000},
        {"0.1",                                0x3dcccccd},
        {"16777217",                           0x4b800000},  // halfway: the even 2^24
        {"1.000000059604644775390625",         0x3f800000},  // 1 + 2^-24, halfway: the even 1
        {"1.0000000596046447753906250000001",  0x3f800001},
        {"3.4028234663852886e38",              0x7f7fffff},
        {"3.4028235677973366e38",              0x7f7fffff},  // just below 2^128 - 2^103
        {"3.4028235677973367e38",              std::nullopt},
        {"0x1.fffffep-127",                    0x00800000},  // halfway below the smallest normal
        {"0x1p-149",                           0x00000001},
        {"0x1p-150",                           0x00000000},
        {"-0x1.0000000000001p-150",            0x80000001},
        {"nan",                                0x7fc00000},
        {"-inf",                               0xff800000},
        {"1e39",                               std::nullopt},
        // clang-format on
    };
    for (const auto& fall : faelle) {
        const std::optional<float> wert = referenz::WertFloat(fall.text);
        ASSERT_EQ(wert.has_value(), fall.bits.has_value()) << fall.text;
        if (wert) {
            EXPECT_EQ(Bits(*wert), *fall.bits) << fall.text << ": " << zeige(wert);
        }
    }
}

// The float parser against the reference, on the ties of floats in both
// notations and on the texts of RandomTextsAgreeWithParser.
TEST(Referenz, RandomTextsAgreeWithFloatParser)
{
    const std::uint64_t anzahl = umgebung::Zahl("VARNOLT_ZAHLTEXTE", 20000);
    const std::uint64_t saat = umgebung::Zahl("VARNOLT_SAAT", 1);
    Zufallstexte texte(saat);
    std::uint64_t abweichungen = 0;
    for (std::uint64_t i = 0; i < anzahl; ++i) {
        const std::string text = texte.NaechsterFloat();
        const std::optional<float> erwartet = referenz::WertFloat(text);
        const std::optional<float> wert = einUndAusgabe::TextZuFloat(text);
        if (!GleicherWert(wert, erwartet) && ++abweichungen <= 20) {
            ADD_FAILURE() << '"' << text << "\": parser " << zeige(wert) << ", reference " << zeige(erwartet);
        }
    }
    EXPECT_EQ(abweichungen, 0u);
}

// The integer parser against the reference: digits of any length in both
// bases, the bounds and their neighbours, "_" and stray characters.
TEST(Referenz, RandomIntegerTextsAgreeWithParser)
{
    std::mt19937_64 zufall(umgebung::Zahl("VARNOLT_SAAT", 1));
    const auto bis = [&](std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n)(zufall); };
    static const char zeichen[] = "0123456789abcdefABCDEF_xX+- .";
    std::uint64_t abweichungen = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const bool hex = bis(1) == 0;
        if (bis(2) == 0) {
            text += bis(1) == 0 ? "-" : "+";
        }
        if (hex) {
            text += bis(1) == 0 ? "0x" : "0X";
        }
        if (bis(1) == 0) {
            // Near 2^63, where the range ends on either side.
            const std::uint64_t wert = (std::uint64_t{1} << 63) - 3 + bis(6);
            char ziffern[32];
            std::snprintf(ziffern, sizeof ziffern, hex ? "%llx" : "%llu", static_cast<unsigned long long>(wert));
            text += std::string(static_cast<std::size_t>(bis(3)), '0') + ziffern;
        }
        else {
            const auto laenge = static_cast<std::size_t>(bis(1) == 0 ? bis(24) : bis(4));
            for (std::size_t j = 0; j < laenge; ++j) {
                text += zeichen[bis(hex || bis(3) == 0 ? sizeof zeichen - 2 : 9)];
            }
        }
        const std::optional<std::int64_t> erwartet = referenz::IntegerWert(text);
        const std::optional<std::int64_t> wert = einUndAusgabe::TextZuInteger(text);
        if (wert != erwartet && ++abweichungen <= 20) {
            ADD_FAILURE() << '"' << text << "\": parser " << (wert ? std::to_string(*wert) : "failure")
                          << ", reference " << (erwartet ? std::to_string(*erwartet) : "failure");
        }
    }
    EXPECT_EQ(abweichungen, 0u);
}

// The midpoint between the largest double and 2^1024 is the overflow bound:
// it fails, and every text below it gives the largest double.
TEST(Referenz, OverflowBound)
{
    const referenz::Dezimal grenze = referenz::ExaktDezimal((std::uint64_t{1} << 54) - 1, 970);
    const std::string text = grenze.ziffern;
    std::string darunter = text;
    darunter.back() = static_cast<char>(darunter.back() - 1);
    EXPECT_FALSE(einUndAusgabe::TextZuDouble(text).has_value());
    EXPECT_FALSE(referenz::Wert(text).has_value());
    EXPECT_EQ(einUndAusgabe::TextZuDouble(darunter), DBL_MAX);
    EXPECT_EQ(referenz::Wert(darunter), DBL_MAX);
    EXPECT_EQ(referenz::Wert(darunter + "." + std::string(700, '9')), DBL_MAX);
}

}  // namespace
