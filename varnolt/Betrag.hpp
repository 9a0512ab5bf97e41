// The rendering of amounts: six decimals from a double's exact value, the
// same bytes with every processor, compiler and standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tilgungsplan {

// The largest double has 309 integer digits; with sign, point and six
// decimals that is 317 characters.
constexpr std::size_t maxBetrag = 317;

// An amount rounded to six decimals from its exact value, ties to even, with a
// "-" whenever the sign bit is set, never in exponent form: "80.000000",
// "-0.000000". NaN is "NaN", the infinities are "+Inf" and "-Inf".
std::string Betrag(double wert);

// Writes Betrag(wert) to `ziel`, which has room for maxBetrag bytes, and
// returns the end of what it wrote.
char* SchreibeBetrag(char* ziel, double wert);

// Writes the decimal digits of `wert`, without leading zeros, to `ziel`,
// which has room for 20 bytes, and returns their end.
char* SchreibeGanzzahl(char* ziel, std::uint64_t wert);

}  // namespace tilgungsplan
