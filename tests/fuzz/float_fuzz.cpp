// The float parser on arbitrary bytes: it never crashes, and it accepts
// exactly the texts the reference accepts, with the same float bit for bit.
#include "Referenz.hpp"

#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    const std::optional<float> wert = einUndAusgabe::TextZuFloat(text);
    const std::optional<float> erwartet = referenz::WertFloat(text);
    if (!referenz::GleicherWert(wert, erwartet)) {
        std::fprintf(stderr, "parser %s %08lx, reference %s %08lx\n", wert ? "accepts" : "rejects",
                     static_cast<unsigned long>(wert ? referenz::Bits(*wert) : 0), erwartet ? "accepts" : "rejects",
                     static_cast<unsigned long>(erwartet ? referenz::Bits(*erwartet) : 0));
        std::abort();
    }
    return 0;
}
