// The schedule for any three doubles: three raw 64-bit patterns from 24
// bytes or more (so NaNs, infinities, subnormals and negatives), or small
// integers from the first three bytes of a shorter input.
//
// The output, taken as one text however it is cut into calls, is checked
// against what holds whatever the code's steps are:
// - it is the refusal alone, or yearly lines in the exact format, numbered
//   from 1, at most 10,000; every balance but the last above 0, the last 0 or
//   below, or NaN; no line at all exactly when the loan is not above 0;
// - with a rate of 0 or more, the interest paid so far never falls;
// - for finite inputs, a second computation in long double with a bound on
//   the rounding error of the double one decides, wherever that bound leaves
//   no doubt, whether the loan is refused and how many lines the table has,
//   and the printed amounts must lie within the bound of its values. Cases
//   that the bound cannot decide (a payment that all but equals the first
//   year's interest, a balance that comes within rounding of 0) are left to
//   the unit tests, which know their exact doubles.
#include "varnolt/Tilgungsplan.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

void fehlschlag(const char* was, std::int64_t jahr)
{
    std::fprintf(stderr, "%s (year %lld)\n", was, static_cast<long long>(jahr));
    std::abort();
}

bool istZiffer(char c)
{
    return c >= '0' && c <= '9';
}

// Reads an amount at `pos`: "NaN", "+Inf", "-Inf", or an optional "-", the
// integer digits without leading zeros, a "." and six digits.
bool leseBetrag(std::string_view zeile, std::size_t& pos, std::string_view& betrag)
{
    const std::size_t anfang = pos;
    for (const std::string_view wort : {"NaN", "+Inf", "-Inf"}) {
        if (zeile.substr(pos, wort.size()) == wort) {
            pos += wort.size();
            betrag = wort;
            return true;
        }
    }
    if (pos < zeile.size() && zeile[pos] == '-') {
        ++pos;
    }
    const std::size_t ganz = pos;
    while (pos < zeile.size() && istZiffer(zeile[pos])) {
        ++pos;
    }
    if (pos == ganz || (pos - ganz > 1 && zeile[ganz] == '0') || pos >= zeile.size() || zeile[pos] != '.') {
        return false;
    }
    ++pos;
    for (int i = 0; i < 6; ++i, ++pos) {
        if (pos >= zeile.size() || !istZiffer(zeile[pos])) {
            return false;
        }
    }
    betrag = zeile.substr(anfang, pos - anfang);
    return true;
}

bool liesWort(std::string_view zeile, std::size_t& pos, std::string_view wort)
{
    if (zeile.substr(pos, wort.size()) != wort) {
        return false;
    }
    pos += wort.size();
    return true;
}

double zahl(std::string_view betrag)
{
    return std::strtod(std::string(betrag).c_str(), nullptr);  // takes "NaN", "+Inf" and "-Inf" too
}

struct Zeile {
    double restkredit;
    double gezahlteZinsen;
};

// The schedule as a second computation sees it, where it can tell.
struct Erwartung {
    bool entschieden = false;  // whether the bound decides refusal and length
    bool abgelehnt = false;
    std::int64_t jahre = 0;
    // Per year, as far as the bound holds: the values and their error bounds.
    std::vector<long double> rest, restFehler, zinsen, zinsenFehler;
};

// The balance runs as b' = b * f - t and the interest as s' = b * z / 100 + s,
// each operation rounded to double. Here the same in long double, with F = 1 +
// z / 100 and a bound on how far the double values can lie from these: each
// rounding adds at most r times the magnitude it rounds (r covers double's
// and long double's unit roundoff, twice over) plus the spacing of the
// subnormals, and an error in b carries into b' times |F| and into s' times
// |z| / 100. Where a double product could overflow, the bound gives up.
Erwartung zweiteRechnung(double kreditsumme, double zins, double tilgung)
{
    Erwartung erwartung;
    if (!std::isfinite(kreditsumme) || !std::isfinite(zins) || !std::isfinite(tilgung)) {
        return erwartung;
    }
    const long double r = 2 * (static_cast<long double>(DBL_EPSILON) / 2 + LDBL_EPSILON / 2);
    const long double k = kreditsumme;
    const long double z = zins;
    const long double t = tilgung;
    const long double q = std::fabs(z) / 100;
    const long double F = 1 + (z / 100);
    const long double fehlerF = r * (q + std::fabs(F));  // the rounding of f itself
    const long double klein = std::numeric_limits<double>::denorm_min();
    const auto schritt = [&](long double b, long double e, long double& neu, long double& neuFehler) {
        const long double a = std::fabs(b) + e;
        neu = (b * F) - t;
        neuFehler = (std::fabs(F) * e) + (a * fehlerF) + (r * ((2 * a * (std::fabs(F) + fehlerF)) + std::fabs(t))) +
                    (4 * klein);
    };
    const auto klar = [](long double wert, long double fehler) {
        return std::isfinite(wert) && std::isfinite(fehler) && std::fabs(wert) + fehler < DBL_MAX / 2;
    };

    // The first year: refused when b1 >= k.
    long double b1 = 0;
    long double e1 = 0;
    schritt(k, 0, b1, e1);
    const long double abstand = b1 - k;
    const long double abstandFehler = e1 + (r * (std::fabs(b1) + std::fabs(k)));
    if (!klar(b1, e1) || !klar(std::fabs(k) * (std::fabs(F) + fehlerF), 0) || std::fabs(abstand) <= abstandFehler) {
        return erwartung;
    }
    if (abstand > 0) {
        erwartung.entschieden = true;
        erwartung.abgelehnt = true;
        return erwartung;
    }

    // The table runs while the balance is above 0.
    long double b = k;
    long double e = 0;
    long double s = 0;
    long double es = 0;
    for (std::int64_t jahr = 0;; ++jahr) {
        if (b <= -e) {
            erwartung.entschieden = true;
            erwartung.jahre = jahr;
            return erwartung;
        }
        if (b <= e) {
            return erwartung;  // within rounding of 0: undecided
        }
        if (jahr == tilgungsplan::maxJahre) {
            erwartung.entschieden = true;
            erwartung.abgelehnt = true;
            return erwartung;
        }
        const long double a = std::fabs(b) + e;
        long double neu = 0;
        long double neuFehler = 0;
        schritt(b, e, neu, neuFehler);
        const long double sNeu = ((b * z) / 100) + s;
        const long double esNeu = es + (q * e) + (r * ((2 * a * q) + std::fabs(sNeu) + es)) + (4 * klein);
        // b * f, b * z and s' stay below the largest double.
        if (!klar(neu, neuFehler) || !klar(sNeu, esNeu) || !klar(a * (std::fabs(F) + fehlerF), 0) ||
            !klar(a * std::fabs(z), 0)) {
            return erwartung;
        }
        b = neu;
        e = neuFehler;
        s = sNeu;
        es = esNeu;
        erwartung.rest.push_back(b);
        erwartung.restFehler.push_back(e);
        erwartung.zinsen.push_back(s);
        erwartung.zinsenFehler.push_back(es);
    }
}

// Whether a printed amount lies within `fehler` of `wert`, besides the six
// decimals' rounding and the reading of the text.
bool nahe(double gedruckt, long double wert, long double fehler)
{
    return std::fabs(gedruckt - wert) <= fehler + 5e-7L + (std::fabs(wert) * DBL_EPSILON);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    double werte[3] = {0, 0, 0};
    if (groesse >= sizeof werte) {
        std::memcpy(werte, daten, sizeof werte);
    }
    else {
        for (std::size_t i = 0; i < 3 && i < groesse; ++i) {
            werte[i] = static_cast<std::int8_t>(daten[i]);
        }
    }
    const double kreditsumme = werte[0];
    const double zins = werte[1];
    const double tilgung = werte[2];

    std::string ausgabe;
    tilgungsplan::Erstelle(kreditsumme, zins, tilgung, [&ausgabe](std::string_view stueck) { ausgabe += stueck; });
    const bool abgelehnt = ausgabe == tilgungsplan::ablehnung;

    std::vector<Zeile> zeilen;
    for (std::string_view rest = abgelehnt ? std::string_view() : ausgabe; !rest.empty();) {
        const std::int64_t jahr = static_cast<std::int64_t>(zeilen.size()) + 1;
        const std::size_t lf = rest.find('\n');
        if (lf == std::string_view::npos) {
            fehlschlag("last line without its line feed", jahr);
        }
        const std::string_view zeile = rest.substr(0, lf);
        rest.remove_prefix(lf + 1);

        std::size_t pos = 0;
        std::string_view restkredit;
        std::string_view zinsen;
        if (!liesWort(zeile, pos, std::to_string(jahr) + ".Jahr Restkredit: ") || !leseBetrag(zeile, pos, restkredit) ||
            !liesWort(zeile, pos, ", gezahlte Zinsen: ") || !leseBetrag(zeile, pos, zinsen) || pos != zeile.size()) {
            fehlschlag("line not in the format", jahr);
        }
        // Only the last balance is 0 or below, or NaN; one that prints as
        // 0.000000 may still be above 0.
        const bool letzte = rest.empty();
        const bool nichtPositiv = restkredit[0] == '-' || restkredit == "NaN";
        if (letzte ? !(nichtPositiv || restkredit == "0.000000") : nichtPositiv) {
            fehlschlag("balance and end of the table disagree", jahr);
        }
        zeilen.push_back({zahl(restkredit), zahl(zinsen)});
    }
    const auto jahre = static_cast<std::int64_t>(zeilen.size());
    if (jahre > tilgungsplan::maxJahre) {
        fehlschlag("more lines than the longest table", jahre);
    }
    if (!abgelehnt && (jahre == 0) != !(kreditsumme > 0)) {
        fehlschlag("a table without lines, or lines for nothing owed", 0);
    }
    if (zins >= 0) {
        for (std::size_t i = 1; i < zeilen.size(); ++i) {
            const double vorher = zeilen[i - 1].gezahlteZinsen;
            const double jetzt = zeilen[i].gezahlteZinsen;
            if (std::isnan(vorher) ? !std::isnan(jetzt) : jetzt < vorher) {
                fehlschlag("the interest paid so far fell", static_cast<std::int64_t>(i) + 1);
            }
        }
    }

    const Erwartung erwartung = zweiteRechnung(kreditsumme, zins, tilgung);
    if (erwartung.entschieden) {
        if (abgelehnt != erwartung.abgelehnt) {
            fehlschlag(abgelehnt ? "refused, though the second computation pays it off in time"
                                 : "not refused, though the second computation refuses it",
                       jahre);
        }
        if (!abgelehnt && jahre != erwartung.jahre) {
            fehlschlag("number of lines differs from the second computation", jahre);
        }
    }
    for (std::size_t i = 0; i < zeilen.size() && i < erwartung.rest.size(); ++i) {
        const auto jahr = static_cast<std::int64_t>(i) + 1;
        if (!nahe(zeilen[i].restkredit, erwartung.rest[i], erwartung.restFehler[i])) {
            fehlschlag("balance off the second computation", jahr);
        }
        if (!nahe(zeilen[i].gezahlteZinsen, erwartung.zinsen[i], erwartung.zinsenFehler[i])) {
            fehlschlag("interest off the second computation", jahr);
        }
    }
    return 0;
}
