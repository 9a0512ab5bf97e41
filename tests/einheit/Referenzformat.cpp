#include "Referenzformat.hpp"

#include "Referenz.hpp"

#include <cstdint>

namespace referenz {

namespace {

// The exact value as digits and the power of ten they stand before.
Dezimal exaktVon(double wert)
{
    const std::uint64_t bits = Bits(wert);
    const int feld = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantisse = bits & ((std::uint64_t{1} << 52) - 1);
    if (feld != 0) {
        mantisse |= std::uint64_t{1} << 52;
    }
    return ExaktDezimal(mantisse, (feld == 0 ? 1 : feld) - 1075);
}

// `ziffern` * 10^exponent rounded to an integer, ties to even, as digits
// without leading zeros ("0" for zero).
std::string gerundet(std::string ziffern, int exponent)
{
    std::string weg;
    if (exponent >= 0) {
        ziffern.append(static_cast<std::size_t>(exponent), '0');
    }
    else {
        const auto anzahl = static_cast<std::size_t>(-exponent);
        if (ziffern.size() < anzahl) {
            ziffern.insert(0, anzahl - ziffern.size(), '0');
        }
        weg = ziffern.substr(ziffern.size() - anzahl);
        ziffern.erase(ziffern.size() - anzahl);
    }
    if (ziffern.empty()) {
        ziffern.push_back('0');
    }
    if (!weg.empty()) {
        const bool restNull = weg.find_first_not_of('0', 1) == std::string::npos;
        const bool ungerade = ((ziffern.back() - '0') % 2) != 0;
        if (weg[0] > '5' || (weg[0] == '5' && (!restNull || ungerade))) {
            std::size_t i = ziffern.size();
            while (i > 0 && ziffern[i - 1] == '9') {
                ziffern[--i] = '0';
            }
            if (i == 0) {
                ziffern.insert(0, 1, '1');
            }
            else {
                ++ziffern[i - 1];
            }
        }
    }
    const std::size_t erste = ziffern.find_first_not_of('0');
    return erste == std::string::npos ? "0" : ziffern.substr(erste);
}

}  // namespace

std::string FestExakt(double wert, int praezision)
{
    const Dezimal exakt = exaktVon(wert);
    std::string ziffern = gerundet(exakt.ziffern, exakt.zehnerExponent + praezision);
    const auto p = static_cast<std::size_t>(praezision);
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
    const Dezimal exakt = exaktVon(wert);
    const std::size_t erste = exakt.ziffern.find_first_not_of('0');
    std::string ziffern(static_cast<std::size_t>(praezision) + 1, '0');
    int exponent = 0;
    if (erste != std::string::npos) {
        const std::string bedeutend = exakt.ziffern.substr(erste);
        // The first digit stands for 10^exponent.
        exponent = static_cast<int>(bedeutend.size()) - 1 + exakt.zehnerExponent;
        ziffern = gerundet(bedeutend, praezision - static_cast<int>(bedeutend.size()) + 1);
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
