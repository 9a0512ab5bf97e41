// The library's random numbers: one generator for the whole process,
// SplitMix64 (Steele, Lea and Flood, 2014; the generator of Java's
// SplittableRandom). Its state is one 64-bit counter that each draw advances
// by a fixed odd step and hands through a mixing function. The step is one
// atomic addition, so threads draw from it without a lock and without a data
// race, and every draw gets a state of its own. Everything after the
// addition is integer arithmetic of fixed width, so a seed gives the same
// numbers on every processor, system and standard library.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <atomic>
#include <utility>

namespace einUndAusgabe {

namespace {

constexpr std::uint64_t schritt = 0x9e3779b97f4a7c15;  // 2^64 divided by the golden ratio, odd

// Constant-initialised: the generator needs no start-up code. Until the first
// Saat or New it runs from the seed 0.
std::atomic<std::uint64_t> zustand{0};

std::uint64_t naechste()
{
    std::uint64_t z = zustand.fetch_add(schritt, std::memory_order_relaxed) + schritt;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

// Uniform over 0 ... spanne, both included: the draw's low bits up to the
// highest bit of spanne, drawn again while they lie above it. That keeps
// every value equally likely (no bias, as a remainder would have), and more
// than half of the masked values are accepted, so a draw takes fewer than
// two tries on average.
std::uint64_t gleichverteiltBis(std::uint64_t spanne)
{
    std::uint64_t maske = spanne;
    maske |= maske >> 1;
    maske |= maske >> 2;
    maske |= maske >> 4;
    maske |= maske >> 8;
    maske |= maske >> 16;
    maske |= maske >> 32;
    for (;;) {
        const std::uint64_t wert = naechste() & maske;
        if (wert <= spanne) {
            return wert;
        }
    }
}

}  // namespace

void Saat(std::uint64_t saat)
{
    zustand.store(saat, std::memory_order_relaxed);
}

std::int64_t EinUndAusgabe::Zufall(std::int64_t von, std::int64_t bis) const
{
    if (von > bis) {
        std::swap(von, bis);
    }
    // In unsigned arithmetic, which wraps, the span and the sum are exact
    // even across the whole range of std::int64_t.
    const std::uint64_t unten = static_cast<std::uint64_t>(von);
    const std::uint64_t spanne = static_cast<std::uint64_t>(bis) - unten;
    return static_cast<std::int64_t>(unten + gleichverteiltBis(spanne));
}

double EinUndAusgabe::Zufall() const
{
    // The top 53 bits of a draw, as a multiple of 2^-53: exact in a double.
    return static_cast<double>(naechste() >> 11) * 0x1p-53;
}

}  // namespace einUndAusgabe
