// Renderings of pseudo-random values, the same sequence on every system, for
// the comparison of a cross build with this machine's (vergleich_test.cpp):
// doubles and floats of every kind by their bits, amounts, integers, under
// every verb; and the library's random numbers after a fixed seed. Each line
// is one write of the library.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// splitmix64: the sequence depends on nothing but the seed.
std::uint64_t zustand = 32;

std::uint64_t naechste()
{
    std::uint64_t z = (zustand += 0x9e3779b97f4a7c15U);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9U;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebU;
    return z ^ (z >> 31);
}

}  // namespace

int main()
{
    const einUndAusgabe::EinUndAusgabe io = einUndAusgabe::New();
    for (int i = 0; i < 4000; ++i) {
        const std::uint64_t bits = naechste();
        double wert = 0;
        std::memcpy(&wert, &bits, sizeof wert);
        float einfach = 0;
        const auto bits32 = static_cast<std::uint32_t>(bits >> 32);
        std::memcpy(&einfach, &bits32, sizeof einfach);
        // An amount as a table has them: 53 bits at a scale from 2^-60 to 2^40.
        const double betrag = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(bits % 101) - 113);
        // "%.Nf %.Ne" with N from 0 to 29, drawn in this order.
        const std::uint64_t fest = naechste() % 30;
        const std::uint64_t exponent = naechste() % 30;
        const std::string genau = einUndAusgabe::Formatiert("%%.%df %%.%de\n", fest, exponent);
        io.FormatiertAusgeben("%s|%s|%s|%.17g|%e|%g|%f|%.2f|%+.0f|%.40e|%08.3f|", wert, einfach, betrag, wert, wert,
                              betrag, betrag, betrag, betrag, betrag, betrag);
        io.FormatiertAusgeben("%s %d %x %X %c|", static_cast<std::int64_t>(bits), bits, static_cast<std::int64_t>(bits),
                              bits >> 40, static_cast<std::int64_t>(bits % 0x110000));
        io.FormatiertAusgeben(genau, std::isfinite(wert) ? wert : betrag, betrag);
    }
    einUndAusgabe::Saat(32);
    for (int i = 0; i < 2000; ++i) {
        // One draw after the other: the order of a call's arguments is the
        // compiler's.
        const std::int64_t wuerfel = io.Zufall(1, 6);
        const std::int64_t ganz = io.Zufall(INT64_MIN, INT64_MAX);
        const double bruch = io.Zufall();
        io.FormatiertAusgeben("%d %d %s\n", wuerfel, ganz, bruch);
    }
    return 0;
}
