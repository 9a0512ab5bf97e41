// Numbers as text, the same bytes on every processor, system and standard
// library: integers in decimal and hexadecimal, doubles and floats by their
// shortest digits that read back as the same value, and doubles rounded from
// their exact value, ties to even, as printf's %f, %e and %g.
#pragma once

#include <cstddef>
#include <cstdint>

namespace einUndAusgabe::zahltext {

// The largest precision the renderings below take: enough for every digit of
// every double's exact value (the smallest subnormal has 1074 decimals).
constexpr int maxPraezision = 1100;

// Room that each rendering below needs at most: %.1100f of the largest
// double is its 309 integer digits, the point and 1100 decimals.
constexpr std::size_t maxText = 1536;

// The decimal digits of `wert`, without leading zeros.
char* Dezimal(char* ziel, std::uint64_t wert);

// The hexadecimal digits of `wert`, without leading zeros, in small or
// capital letters.
char* Hexadezimal(char* ziel, std::uint64_t wert, bool gross);

// The shortest digits that read back as `wert`, of all such the nearest to
// it, written plainly for a decimal exponent from -4 to 15 ("123", "0.5",
// "0.0001") and with an exponent of at least two digits otherwise ("1e+16",
// "1.5e-05"). "-" whenever the sign bit is set ("-0"); NaN is "NaN", the
// infinities "+Inf" and "-Inf".
char* Kuerzeste(char* ziel, double wert);
char* Kuerzeste(char* ziel, float wert);

// A finite, non-negative `betrag` rounded from its exact value, ties to even,
// as %.Nf, %.Ne and %.Ng of C (no flags), for a precision from 0 to
// maxPraezision.
char* Fest(char* ziel, double betrag, int praezision);
char* Exponent(char* ziel, double betrag, int praezision);
char* Allgemein(char* ziel, double betrag, int praezision);

}  // namespace einUndAusgabe::zahltext
