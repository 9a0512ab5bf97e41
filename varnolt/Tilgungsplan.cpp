#include "varnolt/Tilgungsplan.hpp"

#include <algorithm>
#include <cfloat>
#include <cstdint>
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

// The number of lines of the table, which runs while the balance is above 0,
// or maxJahre + 1 when it does not end within maxJahre lines. A NaN balance
// ends it as well.
std::int64_t anzahlJahre(double kreditsumme, double faktor, double tilgung)
{
    std::int64_t jahre = 0;
    for (; jahre <= maxJahre && kreditsumme > 0; ++jahre) {
        kreditsumme = restNachJahr(kreditsumme, faktor, tilgung);
    }
    return jahre;
}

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

// The year of a line as text: its first `laenge` of 20 bytes.
struct Jahr {
    const char* text;
    std::size_t laenge;
};

// Writes a yearly line to `ziel`, which has room for maxZeile bytes. The
// year's 20 bytes are copied whole, the fastest way, and the line goes on
// behind its digits.
char* schreibeJahreszeile(char* ziel, Jahr jahr, double restkredit, double gezahlteZinsen)
{
    std::memcpy(ziel, jahr.text, 20);
    ziel += jahr.laenge;
    ziel = kopiere(ziel, restText);
    ziel = SchreibeBetrag(ziel, restkredit);
    ziel = kopiere(ziel, zinsenText);
    ziel = SchreibeBetrag(ziel, gezahlteZinsen);
    *ziel++ = '\n';
    return ziel;
}

// The year of a table as text, counted up in place from 1: cheaper than
// converting each year anew.
class Jahrestext {
public:
    Jahr Text() const { return {ziffern_, laenge_}; }

    void Weiter()
    {
        for (std::size_t i = laenge_; i-- > 0;) {
            if (ziffern_[i] != '9') {
                ++ziffern_[i];
                return;
            }
            ziffern_[i] = '0';
        }
        ziffern_[0] = '1';  // 9...9 became 0...0: one digit more, 10...0
        ziffern_[laenge_++] = '0';
    }

private:
    static_assert(maxJahre < 10000000000000000000U, "a table's years have at most 19 digits");
    char ziffern_[20] = {'1'};
    std::size_t laenge_ = 1;
};

}  // namespace

std::string Jahreszeile(std::int64_t jahr, double restkredit, double gezahlteZinsen)
{
    char jahrText[20] = {};
    const auto betrag = static_cast<std::uint64_t>(jahr);
    char* ende = jahrText;
    if (jahr < 0) {
        *ende++ = '-';
    }
    // The magnitude, also that of the smallest year, in unsigned arithmetic.
    ende = SchreibeGanzzahl(ende, jahr < 0 ? 0 - betrag : betrag);
    char zeile[maxZeile];
    return std::string(zeile, schreibeJahreszeile(zeile, Jahr{jahrText, static_cast<std::size_t>(ende - jahrText)},
                                                  restkredit, gezahlteZinsen));
}

void Erstelle(double kreditsumme, double zins, double tilgung, const std::function<void(std::string_view)>& schreibe)
{
    const double faktor = 1 + (zins / 100);
    if (restNachJahr(kreditsumme, faktor, tilgung) >= kreditsumme) {
        schreibe(ablehnung);
        return;
    }
    const std::int64_t jahre = anzahlJahre(kreditsumme, faktor, tilgung);
    if (jahre > maxJahre) {
        schreibe(ablehnung);
        return;
    }

    // Lines gather in `stueck` until the next one would not fit. A short
    // table takes a buffer of its own size at most, which the heap has at
    // hand; the pieces are the same either way, since such a table fits
    // whole into one. A line is written straight into the buffer while it
    // has room for the longest line; only near the buffer's end does it go
    // to `zeile` first, to see whether it still fits.
    const std::size_t groesse = std::min(maxStueck, static_cast<std::size_t>(jahre) * maxZeile);
    const std::unique_ptr<char[]> stueck(new char[groesse]);
    std::size_t belegt = 0;
    char zeile[maxZeile];
    double gezahlteZinsen = 0;
    for (Jahrestext jahr; kreditsumme > 0; jahr.Weiter()) {
        const double rest = restNachJahr(kreditsumme, faktor, tilgung);
        // The interest is the product divided by 100, not the balance times
        // zins / 100: the two round differently.
        gezahlteZinsen = ((kreditsumme * zins) / 100) + gezahlteZinsen;
        kreditsumme = rest;
        if (groesse - belegt >= maxZeile) {
            char* frei = stueck.get() + belegt;
            belegt += static_cast<std::size_t>(schreibeJahreszeile(frei, jahr.Text(), rest, gezahlteZinsen) - frei);
            continue;
        }
        const std::size_t laenge =
            static_cast<std::size_t>(schreibeJahreszeile(zeile, jahr.Text(), rest, gezahlteZinsen) - zeile);
        if (belegt + laenge > groesse) {
            schreibe(std::string_view(stueck.get(), belegt));
            belegt = 0;
        }
        std::memcpy(stueck.get() + belegt, zeile, laenge);
        belegt += laenge;
    }
    if (belegt > 0) {
        schreibe(std::string_view(stueck.get(), belegt));
    }
}

}  // namespace tilgungsplan
