// Slow, plainly written renderings of a double's exact value as %.Nf and
// %.Ne, to check the library's formatter. They share no code with it: the
// exact digits come from the reference's own big integers (ExaktDezimal),
// and the rounding is done on those digits as text.
#pragma once

#include <string>

namespace referenz {

// A finite double rounded to `praezision` decimals (FestExakt) or
// significant digits after the first (ExponentExakt), ties to even, with a
// "-" whenever the sign bit is set, as C's %.Nf and %.Ne.
std::string FestExakt(double wert, int praezision);
std::string ExponentExakt(double wert, int praezision);

}  // namespace referenz
