// Standard input and output in a web page. The program runs on the page's one
// thread, so a read must not block it: through Emscripten's Asyncify the read
// unwinds the program's stack, the page goes on handling keys, and when it
// hands over its next line the stack is rewound and the read returns. No
// threads, so the page needs no cross-origin isolation.
//
// The page gives the module two functions (named in quotes below, which the
// page's minifier keeps):
//   varnoltLies(groesse)     a promise of at most `groesse` bytes of input, a
//                            Uint8Array, empty at the end of input
//   varnoltSchreibe(bytes)   takes a copy of bytes the program writes
#include "Plattform.hpp"

#include <emscripten.h>

#include <algorithm>
#include <climits>

// clang-format off
EM_ASYNC_JS(int, varnoltSeiteLies, (char* puffer, int groesse), {
    try {
        const bytes = await Module['varnoltLies'](groesse);
        if (bytes.length > groesse) {
            return -1;
        }
        HEAPU8.set(bytes, puffer);
        return bytes.length;
    } catch (fehler) {
        return -1;
    }
});

EM_JS(void, varnoltSeiteSchreibe, (const char* daten, int laenge), {
    try {
        Module['varnoltSchreibe'](HEAPU8.slice(daten, daten + laenge));
    } catch (fehler) {
        // A page that cannot show the output loses it, as a closed stream would.
    }
});
// clang-format on

namespace einUndAusgabe::plattform {

std::ptrdiff_t LeseStandardeingabe(char* puffer, std::size_t groesse)
{
    const int anfrage = static_cast<int>(std::min<std::size_t>(groesse, INT_MAX));
    return varnoltSeiteLies(puffer, anfrage);
}

void SchreibeStandardausgabe(const char* daten, std::size_t laenge)
{
    while (laenge > 0) {
        const std::size_t stueck = std::min<std::size_t>(laenge, INT_MAX);
        varnoltSeiteSchreibe(daten, static_cast<int>(stueck));
        daten += stueck;
        laenge -= stueck;
    }
}

}  // namespace einUndAusgabe::plattform
