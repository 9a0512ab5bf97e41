#include "varnolt/Tilgungsplan.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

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

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 u128;

// Writes the six decimals of q < 1,000,000 with leading zeros.
char* sechsStellen(char* ziel, std::uint32_t q)
{
    for (int i = 5; i >= 0; --i) {
        ziel[i] = static_cast<char>('0' + q % 10);
        q /= 10;
    }
    return ziel + 6;
}

// The exact rendering of a finite amount below 2^63 in magnitude, in integer
// arithmetic: the double is m * 2^e, its integer part m >> -e, and its
// fraction f / 2^-e, whose millionths (f * 5^6 * 2^6) / 2^-e are rounded
// to nearest, ties to even, from the exact remainder. Returns nullptr for an
// amount too large for it.
char* schreibeKleinenBetrag(char* ziel, double wert)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &wert, sizeof bits);
    const bool negativ = (bits >> 63) != 0;
    const int feld = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t bruch = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = feld == 0 ? bruch : bruch | (std::uint64_t{1} << 52);
    const int e = (feld == 0 ? 1 : feld) - 1075;

    std::uint64_t ganz = 0;
    std::uint32_t millionstel = 0;
    if (e >= 0) {
        if (e > 10) {
            return nullptr;  // 2^63 or more: left to the general conversion
        }
        ganz = m << e;
    }
    else {
        const int k = -e;  // the value is m / 2^k
        ganz = k < 64 ? m >> k : 0;
        const std::uint64_t f = k < 64 ? m & ((std::uint64_t{1} << k) - 1) : m;
        const u128 p = static_cast<u128>(f) * 15625;  // below 2^67
        u128 q = 0;
        if (k <= 6) {
            q = p << (6 - k);
        }
        else if (k - 6 < 68) {
            const int s = k - 6;
            q = p >> s;
            const u128 rest = p & ((static_cast<u128>(1) << s) - 1);
            const u128 haelfte = static_cast<u128>(1) << (s - 1);
            if (rest > haelfte || (rest == haelfte && (q & 1) != 0)) {
                ++q;
            }
        }
        // else p < 2^67 <= 2^(s - 1): below half a millionth, q stays 0.
        if (q == 1000000) {
            ++ganz;
            q = 0;
        }
        millionstel = static_cast<std::uint32_t>(q);
    }

    if (negativ) {
        *ziel++ = '-';
    }
    ziel = std::to_chars(ziel, ziel + 20, ganz).ptr;
    *ziel++ = '.';
    return sechsStellen(ziel, millionstel);
}
#else
char* schreibeKleinenBetrag(char*, double) { return nullptr; }
#endif

// Writes Betrag(wert) to `ziel`, which has room for maxBetrag bytes.
char* schreibeBetrag(char* ziel, double wert)
{
    if (std::isnan(wert)) {
        return kopiere(ziel, "NaN");
    }
    if (std::isinf(wert)) {
        return kopiere(ziel, wert > 0 ? "+Inf" : "-Inf");
    }
    if (char* ende = schreibeKleinenBetrag(ziel, wert)) {
        return ende;
    }
    return std::to_chars(ziel, ziel + maxBetrag, wert, std::chars_format::fixed, 6).ptr;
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

void Erstelle(double kreditsumme, double zins, double tilgung,
                  const std::function<void(std::string_view)>& schreibe)
{
    const double faktor = 1 + (zins / 100);
    if (restNachJahr(kreditsumme, faktor, tilgung) >= kreditsumme
        || !endetRechtzeitig(kreditsumme, faktor, tilgung)) {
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
