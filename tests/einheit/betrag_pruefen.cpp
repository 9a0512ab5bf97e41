// The rendering of amounts (tilgungsplan::Betrag) against an exact
// reference, on the doubles where a rounding fault would show: every amount
// of the tables below, the doubles around the points halfway between two
// millionths, both sides of the powers of two where the rendering changes
// its way of working (2^53, 2^64), both sides of every power of ten, where
// the integer part gains a digit, the subnormals, every binary exponent, the
// infinities and NaN, and random bit patterns. The reference is std::to_chars(fixed, 6) where the
// standard library has it, else the exact decimal expansion of the test
// suite (referenz::BetragExakt), which is slow for tiny and huge values; a
// sample of each kind is also held against that expansion everywhere, so
// both references are checked too.
//
//   betrag_pruefen [HALB [ZUFALL [SAAT [TEIL ANZAHL]]]]
// HALB: every k below HALB is taken, and as many random k up to 10^15
// (default 20000); ZUFALL: random bit patterns (default 20000); SAAT: the
// seed (default 1). TEIL and ANZAHL split the work into ANZAHL shares, of
// which this run checks share TEIL (0 to ANZAHL - 1), for runs side by side.
// Exits with status 1 on the first differences, which it prints.
#include "Referenz.hpp"
#include "varnolt/Tilgungsplan.hpp"

#include <cfloat>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::uint64_t fehler = 0;
std::uint64_t geprueft = 0;

double ausBits(std::uint64_t bits)
{
    double wert = 0;
    std::memcpy(&wert, &bits, sizeof wert);
    return wert;
}

// The reference rendering of a finite `wert`, fast where the standard
// library can give it.
std::string erwartet(double wert)
{
#if VARNOLT_TO_CHARS_DOUBLE
    char text[400];
    return std::string(text, std::to_chars(text, text + sizeof text, wert, std::chars_format::fixed, 6).ptr);
#else
    return referenz::BetragExakt(wert);
#endif
}

void melde(const char* art, double wert, const std::string& ist, const std::string& soll)
{
    if (++fehler <= 10) {
        std::printf("%s: %a (bits %016llx): Betrag %s, reference %s\n", art, wert,
                    static_cast<unsigned long long>(referenz::Bits(wert)), ist.c_str(), soll.c_str());
    }
}

void pruefe(const char* art, double wert)
{
    ++geprueft;
    std::string soll;
    if (std::isnan(wert)) {
        soll = "NaN";
    }
    else if (std::isinf(wert)) {
        soll = wert > 0 ? "+Inf" : "-Inf";
    }
    else {
        soll = erwartet(wert);
    }
    const std::string ist = tilgungsplan::Betrag(wert);
    if (ist != soll) {
        melde(art, wert, ist, soll);
    }
}

// Also held against the exact expansion, whatever the reference above is.
void pruefeExakt(const char* art, double wert)
{
    ++geprueft;
    const std::string soll = referenz::BetragExakt(wert);
    if (tilgungsplan::Betrag(wert) != soll) {
        melde(art, wert, tilgungsplan::Betrag(wert), soll);
    }
#if VARNOLT_TO_CHARS_DOUBLE
    if (erwartet(wert) != soll) {
        melde("to_chars against the exact expansion", wert, erwartet(wert), soll);
    }
#endif
}

// `wert` and its `ulps` neighbours on either side, with either sign.
void umgebung(const char* art, double wert, int ulps)
{
    const std::uint64_t mitte = referenz::Bits(std::fabs(wert));
    for (int d = -ulps; d <= ulps; ++d) {
        const std::uint64_t bits = mitte + static_cast<std::uint64_t>(static_cast<std::int64_t>(d));
        if (bits >= 0x7ff0000000000000U) {
            continue;  // past the largest double, or below zero
        }
        pruefe(art, ausBits(bits));
        pruefe(art, -ausBits(bits));
    }
}

// The doubles within 8 ulps of k millionths plus half a millionth.
void umHalbeMillionstel(std::uint64_t k)
{
    umgebung("halfway", static_cast<double>((2 * k) + 1) / 2e6, 8);
}

// Every balance and interest total of the loans of the schedule's tests.
void tabellen()
{
    const struct {
        double kreditsumme, zins, tilgung;
    } kredite[] = {
        // clang-format off
        {100, 10, 30},      {1000, 5, 500},        {100, 0, 40},     {1e308, 50, 1e308},
        {1.7976931348623157e306, -100, DBL_MAX},   {100, -200, -100}, {100, 0, 100},
        {10000, 0, 1},      {10000, 1, 101},       {1156, 0, 1},     {1234567890123, 3.7, 617283945061.5},
        {1e6, 7.25, 81234.56}, {0.1, 3, 0.01},     {1e15, 0.5, 3e13},
        // clang-format on
    };
    for (const auto& kredit : kredite) {
        double kreditsumme = kredit.kreditsumme;
        double gezahlteZinsen = 0;
        const double faktor = 1 + (kredit.zins / 100);
        for (int jahr = 1; jahr <= tilgungsplan::maxJahre && kreditsumme > 0; ++jahr) {
            const double rest = (kreditsumme * faktor) - kredit.tilgung;
            gezahlteZinsen = ((kreditsumme * kredit.zins) / 100) + gezahlteZinsen;
            pruefe("table", rest);
            pruefe("table", gezahlteZinsen);
            kreditsumme = rest;
        }
    }
    // The cases of the rendering's own test table.
    const double werte[] = {80,
                            0.1,
                            -12.5,
                            1.0 / 128,
                            3.0 / 128,
                            0.0000015,
                            0.0000025,
                            0.0,
                            -0.0,
                            -1e-7,
                            5e-324,
                            0.9999995,
                            123456.0000005,
                            1e9 + 1.0 / 128,
                            1e9 + 3.0 / 128,
                            4503599627370495.5,
                            9223372036854774784.0,
                            9223372036854775808.0,
                            DBL_MIN,
                            1e23,
                            DBL_MAX,
                            -DBL_MAX};
    for (const double wert : werte) {
        pruefe("table", wert);
        pruefeExakt("table", wert);
    }
    for (const double wert : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()}) {
        pruefe("table", wert);
    }
}

// Every power of ten up to the largest double's, the doubles next to it, and
// those nearest to one below and above it: where the integer part, or the
// integer part after rounding, gains a digit. The sign has its own cases
// above.
void zehnerPotenzen()
{
    const double unendlich = std::numeric_limits<double>::infinity();
    for (int k = 0; k <= DBL_MAX_10_EXP; ++k) {
        const double potenz = referenz::Wert("1e" + std::to_string(k)).value();
        for (const double wert :
             {potenz - 1, std::nextafter(potenz, 0.0), potenz, std::nextafter(potenz, unendlich), potenz + 1}) {
            pruefe("power of ten", wert);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::uint64_t halb = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20000;
    const std::uint64_t zufall = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20000;
    const std::uint64_t saat = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    const std::uint64_t teil = argc > 5 ? std::strtoull(argv[4], nullptr, 10) : 0;
    const std::uint64_t anzahl = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1;
    if (anzahl == 0 || teil >= anzahl) {
        std::fprintf(stderr, "usage: betrag_pruefen [HALB [ZUFALL [SAAT [TEIL ANZAHL]]]]\n");
        return 2;
    }
    const auto anfang = std::chrono::steady_clock::now();
    std::mt19937_64 zufallszahlen(saat + teil);

    if (teil == 0) {
        tabellen();
        zehnerPotenzen();
        // Both sides of the powers of two where the rendering changes its
        // way: below 2^53 a double may have a fraction, from 2^53 on it is an
        // integer; from 2^64 on its digits take more than one 64-bit word.
        // 2^-11 and 2^-12: the fraction's bits times 10^6 fill two words.
        // 2^-20 to 2^-21: the largest doubles that round to zero.
        for (const double grenze : {0x1p53, 0x1p52, 0x1p64, 0x1p63, 0x1p65, 0x1p108, 0x1p-11, 0x1p-12, 0x1p-20, 0x1p-21,
                                    1.0, DBL_MAX, DBL_MIN}) {
            umgebung("power of two", grenze, 64);
        }
        // The subnormals: the smallest, the largest, and one of each binary
        // exponent's.
        umgebung("subnormal", 0x1p-1074, 1000);
        umgebung("subnormal", DBL_MIN, 1000);
        for (int e = -1074; e < -1022; ++e) {
            pruefeExakt("subnormal", std::ldexp(1.0, e) * 1.5);
        }
        // Every binary exponent, each with a few mantissas.
        for (int e = -1074; e <= 1023; ++e) {
            for (int i = 0; i < 4; ++i) {
                const std::uint64_t bruch = zufallszahlen() & ((std::uint64_t{1} << 52) - 1);
                const std::uint64_t feld = static_cast<std::uint64_t>(e < -1022 ? 0 : e + 1023);
                pruefe("exponent", ausBits((feld << 52) | bruch));
            }
        }
    }
    for (std::uint64_t k = teil; k < halb; k += anzahl) {
        umHalbeMillionstel(k);
    }
    std::uniform_int_distribution<std::uint64_t> bisBillarde(0, 1000000000000000U);
    for (std::uint64_t i = teil; i < halb; i += anzahl) {
        umHalbeMillionstel(bisBillarde(zufallszahlen));
    }
    for (std::uint64_t i = teil; i < zufall; i += anzahl) {
        pruefe("random bits", ausBits(zufallszahlen()));
    }
    // A sample held against the exact expansion too.
    for (std::uint64_t i = teil; i < 200; i += anzahl) {
        pruefeExakt("random bits, exact", ausBits(zufallszahlen()));
        pruefeExakt("halfway, exact", static_cast<double>((2 * bisBillarde(zufallszahlen)) + 1) / 2e6);
    }

    const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    std::printf("%llu amounts checked in %.1f s, %llu different\n", static_cast<unsigned long long>(geprueft), sekunden,
                static_cast<unsigned long long>(fehler));
    return fehler == 0 ? 0 : 1;
}
