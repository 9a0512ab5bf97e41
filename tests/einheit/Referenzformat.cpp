/*
 * Both renderings shift a double's exact decimal digits by a power of ten so that one rounding to
 * an integer leaves just the digits to print, then place sign, point and exponent as text.
 */
#include "Referenzformat.hpp"

#include "Referenz.hpp"

#include <cstdint>

namespace referenz {

std::string FestExakt(double wert, int praezision)
{
    const Dezimal exakt = ExaktDezimal(wert);
    std::string ziffern = GerundeteZiffern(exakt.ziffern, exakt.zehnerExponent + praezision);
    const auto p = static_cast<std::size_t>(praezision);
    // Zeros in front leave at least one digit before the point: 0.25 to one decimal rounds to "2",
    // which becomes "02" and prints as 0.2.
    if (ziffern.size() <= p) {
        ziffern.insert(0, p + 1 - ziffern.size(), '0');
    }
    std::string text = (Bits(wert) >> 63) != 0 ? "-" : "";
    text += ziffern.substr(0, ziffern.size() - p);
    if (p > 0) {
        text += '.';
        text += ziffern.substr(ziffern.size() - p);
    }
    return text;
}

std::string ExponentExakt(double wert, int praezision)
{
    const Dezimal exakt = ExaktDezimal(wert);
    const std::size_t erste = exakt.ziffern.find_first_not_of('0');
    // Zero has no first significant digit, so it keeps these zeros and exponent 0.
    std::string ziffern(static_cast<std::size_t>(praezision) + 1, '0');
    int exponent = 0;
    if (erste != std::string::npos) {
        const std::string bedeutend = exakt.ziffern.substr(erste);
        // The first digit stands for 10^exponent.
        exponent = static_cast<int>(bedeutend.size()) - 1 + exakt.zehnerExponent;
        ziffern = GerundeteZiffern(bedeutend, praezision - static_cast<int>(bedeutend.size()) + 1);
        // A carry through all nines adds a digit: 9.5 with praezision 0 rounds to "10", which
        // becomes "1" with the exponent raised to 1.
        if (ziffern.size() > static_cast<std::size_t>(praezision) + 1) {
            ziffern.pop_back();
            ++exponent;
        }
    }
    std::string text = (Bits(wert) >> 63) != 0 ? "-" : "";
    text += ziffern[0];
    if (praezision > 0) {
        text += '.';
        text += ziffern.substr(1);
    }
    text += exponent < 0 ? "e-" : "e+";
    const int betrag = exponent < 0 ? -exponent : exponent;
    if (betrag < 10) {
        text += '0';
    }
    text += std::to_string(betrag);
    return text;
}

}  // namespace referenz
