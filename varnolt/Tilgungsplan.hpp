// The repayment schedule: the test whether a loan can be paid off and the
// yearly lines, whose amounts Betrag.hpp renders.
#pragma once

#include "varnolt/Betrag.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tilgungsplan {

// The longest table printed; a loan that needs more years is refused.
constexpr std::int64_t maxJahre = 10000;

constexpr std::string_view ablehnung = "Kredit so nicht abzahlbar! \n";

// The most bytes `Erstelle` hands over in one piece.
constexpr std::size_t maxStueck = 65536;

// "<jahr>.Jahr Restkredit: <betrag>, gezahlte Zinsen: <betrag>\n"
std::string Jahreszeile(std::int64_t jahr, double restkredit, double gezahlteZinsen);

// Works out the schedule for a loan of `kreditsumme`, a yearly rate of `zins`
// percent and a yearly payment of `tilgung`, and hands `schreibe` either the
// refusal line, in one call, or the yearly lines. The lines come in pieces of
// whole lines, each ending with a line feed and at most `maxStueck` bytes
// long; every piece but the last holds as many lines as fit, so a long table
// takes few calls. All of it has been handed over when `Erstelle` returns. A
// loan is refused when the first year does not lower it or when its table
// would not end within `maxJahre` lines.
void Erstelle(double kreditsumme, double zins, double tilgung, const std::function<void(std::string_view)>& schreibe);

}  // namespace tilgungsplan
