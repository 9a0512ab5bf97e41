#include "varnolt/Tilgungsplan.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

// Every operation on a double here must round to double by itself: that is
// what the printed digits are on every processor. A compiler that keeps
// intermediate results in a wider format (FLT_EVAL_METHOD 2, such as the x87
// unit's 80 bits) or in one it does not fix (-1) would round a balance twice
// and could print other digits, so such a build must not compile.
#if !defined(FLT_EVAL_METHOD) || (FLT_EVAL_METHOD != 0 && FLT_EVAL_METHOD != 1)
// One line, so that the compiler quotes the message whole.
// clang-format off
#error "double arithmetic keeps excess precision in this build (FLT_EVAL_METHOD is neither 0 nor 1) and would print other digits; on 32-bit x86 build with -msse2 -mfpmath=sse"
// clang-format on
#endif

namespace tilgungsplan {

namespace {

// The balance after a year; every operation is rounded by itself.
double restNachJahr(double kreditsumme, double faktor, double tilgung)
{
    return (kreditsumme * faktor) - tilgung;
}

// Whether the table, which runs while the balance is above 0, ends within
// maxJahre lines. A NaN balance ends it as well.
bool endetRechtzeitig(double kreditsumme, double faktor, double tilgung)
{
    for (std::int64_t jahr = 1; jahr <= maxJahre && kreditsumme > 0; ++jahr) {
        kreditsumme = restNachJahr(kreditsumme, faktor, tilgung);
    }
    return !(kreditsumme > 0);
}

// The largest double has 309 integer digits; with sign, point and six
// decimals that is 317 characters.
constexpr std::size_t maxBetrag = 317;

constexpr std::string_view restText = ".Jahr Restkredit: ";
constexpr std::string_view zinsenText = ", gezahlte Zinsen: ";

// The longest yearly line: a year of up to 20 characters, two amounts, the
// texts between them and the line feed.
constexpr std::size_t maxZeile = 20 + restText.size() + maxBetrag + zinsenText.size() + maxBetrag + 1;
static_assert(maxZeile <= maxStueck, "a piece must hold at least one line");

char* kopiere(char* ziel, std::string_view text)
{
    std::memcpy(ziel, text.data(), text.size());
    return ziel + text.size();
}

// Writes a finite `wert` rounded to six decimals from its exact value, ties
// to even, to `ziel`, which has room for maxBetrag bytes.
char* schreibeEndlich(char* ziel, double wert)
{
#if VARNOLT_TO_CHARS_DOUBLE
    return std::to_chars(ziel, ziel + maxBetrag, wert, std::chars_format::fixed, 6).ptr;
#else
    // Where the standard library has no to_chars for double (Emscripten),
    // the C library's "%.6f", which rounds from the exact value in glibc,
    // musl and the BSDs' C libraries. It writes the locale's decimal point,
    // which may be another character or several bytes; the point is put
    // back here, so the text is the same whatever locale the process set.
    char text[maxBetrag + 8];
    const int laenge = std::snprintf(text, sizeof text, "%.6f", wert);
    if (laenge < 8 || static_cast<std::size_t>(laenge) >= sizeof text) {
        return ziel;  // not reached: "%.6f" of a finite double fits and has six decimals
    }
    const char* ende = text + laenge;
    const char* ganz = text;  // past the sign and the integer digits
    while (ganz < ende && (*ganz == '-' || (*ganz >= '0' && *ganz <= '9'))) {
        ++ganz;
    }
    ziel = kopiere(ziel, std::string_view(text, static_cast<std::size_t>(ganz - text)));
    *ziel++ = '.';
    return kopiere(ziel, std::string_view(ende - 6, 6));
#endif
}

// Writes Betrag(wert) to `ziel`, which has room for maxBetrag bytes.
char* schreibeBetrag(char* ziel, double wert)
{
    if (std::isnan(wert)) {
        return kopiere(ziel, "NaN");
    }
    if (std::isinf(wert)) {
        return kopiere(ziel, wert > 0 ? "+Inf" : "-Inf");
    }
    return schreibeEndlich(ziel, wert);
}

// Writes Jahreszeile(...) to `ziel`, which has room for maxZeile bytes.
char* schreibeJahreszeile(char* ziel, std::int64_t jahr, double restkredit, double gezahlteZinsen)
{
    ziel = std::to_chars(ziel, ziel + 20, jahr).ptr;
    ziel = kopiere(ziel, restText);
    ziel = schreibeBetrag(ziel, restkredit);
    ziel = kopiere(ziel, zinsenText);
    ziel = schreibeBetrag(ziel, gezahlteZinsen);
    *ziel++ = '\n';
    return ziel;
}

}  // namespace

std::string Betrag(double wert)
{
    char text[maxBetrag];
    return std::string(text, schreibeBetrag(text, wert));
}

std::string Jahreszeile(std::int64_t jahr, double restkredit, double gezahlteZinsen)
{
    char zeile[maxZeile];
    return std::string(zeile, schreibeJahreszeile(zeile, jahr, restkredit, gezahlteZinsen));
}

void Erstelle(double kreditsumme, double zins, double tilgung, const std::function<void(std::string_view)>& schreibe)
{
    const double faktor = 1 + (zins / 100);
    if (restNachJahr(kreditsumme, faktor, tilgung) >= kreditsumme || !endetRechtzeitig(kreditsumme, faktor, tilgung)) {
        schreibe(ablehnung);
        return;
    }

    // Lines gather in `stueck` until the next one would not fit.
    const std::unique_ptr<char[]> stueck(new char[maxStueck]);
    std::size_t belegt = 0;
    char zeile[maxZeile];
    double gezahlteZinsen = 0;
    for (std::int64_t jahr = 1; kreditsumme > 0; ++jahr) {
        const double rest = restNachJahr(kreditsumme, faktor, tilgung);
        // The interest is the product divided by 100, not the balance times
        // zins / 100: the two round differently.
        gezahlteZinsen = ((kreditsumme * zins) / 100) + gezahlteZinsen;
        const std::size_t laenge =
            static_cast<std::size_t>(schreibeJahreszeile(zeile, jahr, rest, gezahlteZinsen) - zeile);
        if (belegt + laenge > maxStueck) {
            schreibe(std::string_view(stueck.get(), belegt));
            belegt = 0;
        }
        std::memcpy(stueck.get() + belegt, zeile, laenge);
        belegt += laenge;
        kreditsumme = rest;
    }
    if (belegt > 0) {
        schreibe(std::string_view(stueck.get(), belegt));
    }
}

}  // namespace tilgungsplan
