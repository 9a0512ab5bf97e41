// The number parser on arbitrary bytes: it never crashes, and it accepts
// exactly the texts the reference accepts, with the same value bit for bit.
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
    const std::optional<double> wert = einUndAusgabe::TextZuDouble(text);
    const std::optional<double> erwartet = referenz::Wert(text);
    if (!referenz::GleicherWert(wert, erwartet)) {
        std::fprintf(stderr, "parser %s %016llx, reference %s %016llx\n", wert ? "accepts" : "rejects",
                     static_cast<unsigned long long>(wert ? referenz::Bits(*wert) : 0),
                     erwartet ? "accepts" : "rejects",
                     static_cast<unsigned long long>(erwartet ? referenz::Bits(*erwartet) : 0));
        std::abort();
    }
    return 0;
}
