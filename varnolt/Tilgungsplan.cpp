#include "varnolt/Tilgungsplan.hpp"

#include <charconv>
#include <cmath>
#include <iterator>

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

}  // namespace

std::string Betrag(double wert)
{
    if (std::isnan(wert)) {
        return "NaN";
    }
    if (std::isinf(wert)) {
        return wert > 0 ? "+Inf" : "-Inf";
    }
    // The largest double has 309 integer digits; with sign, point and six
    // decimals that is 317 characters.
    char text[320];
    const auto ergebnis = std::to_chars(std::begin(text), std::end(text), wert, std::chars_format::fixed, 6);
    return std::string(text, ergebnis.ptr);
}

std::string Jahreszeile(std::int64_t jahr, double restkredit, double gezahlteZinsen)
{
    char jahrText[24];
    const auto ergebnis = std::to_chars(std::begin(jahrText), std::end(jahrText), jahr);
    std::string zeile(jahrText, ergebnis.ptr);
    zeile += ".Jahr Restkredit: ";
    zeile += Betrag(restkredit);
    zeile += ", gezahlte Zinsen: ";
    zeile += Betrag(gezahlteZinsen);
    zeile += '\n';
    return zeile;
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

    double gezahlteZinsen = 0;
    for (std::int64_t jahr = 1; kreditsumme > 0; ++jahr) {
        const double rest = restNachJahr(kreditsumme, faktor, tilgung);
        // The interest is the product divided by 100, not the balance times
        // zins / 100: the two round differently.
        gezahlteZinsen = ((kreditsumme * zins) / 100) + gezahlteZinsen;
        schreibe(Jahreszeile(jahr, rest, gezahlteZinsen));
        kreditsumme = rest;
    }
}

}  // namespace tilgungsplan
