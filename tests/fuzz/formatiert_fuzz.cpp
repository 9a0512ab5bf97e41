// The formatter on arbitrary bytes. The first eight bytes are a double's
// bits and the next one a precision: its shortest digits read back as it,
// and %.Nf and %.Ne give the reference's exact rounding. The rest is a format
// for a value of every kind: whatever it holds, the formatter neither
// crashes nor writes more than its bound allows.
#include "Referenz.hpp"
#include "Referenzformat.hpp"

#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void scheitere(const char* was, double wert, const std::string& ist, const std::string& soll)
{
    std::fprintf(stderr, "%s of %a: \"%s\", expected \"%s\"\n", was, wert, ist.c_str(), soll.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse < 9) {
        return 0;
    }
    double wert = 0;
    std::memcpy(&wert, daten, sizeof wert);
    const int praezision = daten[8] < 250 ? daten[8] % 40 : 1100 - (daten[8] - 250);
    const std::string_view format(reinterpret_cast<const char*>(daten) + 9, groesse - 9);

    if (std::isfinite(wert)) {
        const std::string kuerzeste = einUndAusgabe::Formatiert("%s", wert);
        const std::optional<double> zurueck = referenz::Wert(kuerzeste);
        if (!zurueck || referenz::Bits(*zurueck) != referenz::Bits(wert)) {
            scheitere("%s", wert, kuerzeste, "digits that read back");
        }
        const float einfach = static_cast<float>(wert);
        const std::string kuerzesteFloat = einUndAusgabe::Formatiert("%s", einfach);
        if (std::isfinite(einfach) && std::strtof(kuerzesteFloat.c_str(), nullptr) != einfach) {
            scheitere("%s of the float", wert, kuerzesteFloat, "digits that read back");
        }
        const std::string p = std::to_string(praezision);
        const std::string fest = einUndAusgabe::Formatiert("%." + p + "f", wert);
        if (fest != referenz::FestExakt(wert, praezision)) {
            scheitere("%.Nf", wert, fest, referenz::FestExakt(wert, praezision));
        }
        const std::string exponent = einUndAusgabe::Formatiert("%." + p + "e", wert);
        if (exponent != referenz::ExponentExakt(wert, praezision)) {
            scheitere("%.Ne", wert, exponent, referenz::ExponentExakt(wert, praezision));
        }
    }
    // Each conversion writes at most the bound's 1100 code points or the
    // largest double's 1411 characters; the format's own bytes at most once.
    const std::string text = einUndAusgabe::Formatiert(format, wert, -1, 'c', "Straße", true, std::uint64_t{7}, 0.1F);
    if (text.size() > format.size() + (8 * 2000)) {
        scheitere("a format", wert, std::to_string(text.size()) + " bytes", "fewer");
    }
    return 0;
}
