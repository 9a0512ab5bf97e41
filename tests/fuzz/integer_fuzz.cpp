// The integer parser on arbitrary bytes: it never crashes, and it accepts
// exactly the texts the reference accepts, with the same value.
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
    const std::optional<std::int64_t> wert = einUndAusgabe::TextZuInteger(text);
    const std::optional<std::int64_t> erwartet = referenz::IntegerWert(text);
    if (wert != erwartet) {
        std::fprintf(stderr, "parser %s %lld, reference %s %lld\n", wert ? "accepts" : "rejects",
                     static_cast<long long>(wert.value_or(0)), erwartet ? "accepts" : "rejects",
                     static_cast<long long>(erwartet.value_or(0)));
        std::abort();
    }
    return 0;
}
