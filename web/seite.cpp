// The program's one entry for the page besides main: whether an answer is a
// number by the program's own rules, so that the page can say so when it is
// not (the program itself goes on silently with -1). The page calls it
// between the program's reads, with the answer's bytes in
// Module.varnoltPruefling (in quotes, which the page's minifier keeps); no
// rule of the syntax is repeated in the page.
#include <einUndAusgabe/EinUndAusgabe.hpp>

#include <emscripten.h>

#include <cstddef>
#include <string>

// clang-format off
EM_JS(void, varnoltSeitePruefling, (char* puffer, int laenge), {
    HEAPU8.set(Module['varnoltPruefling'].subarray(0, laenge), puffer);
});
// clang-format on

// 1 when the `laenge` bytes of Module.varnoltPruefling are a number as
// LeseDouble reads it, else 0. (A line too long for the program reads as the
// empty text; the page knows that without asking.)
extern "C" EMSCRIPTEN_KEEPALIVE int varnoltIstZahl(int laenge)
{
    if (laenge < 0) {
        return 0;
    }
    std::string text(static_cast<std::size_t>(laenge), '\0');
    varnoltSeitePruefling(text.data(), laenge);
    return einUndAusgabe::TextZuDouble(text).has_value() ? 1 : 0;
}
