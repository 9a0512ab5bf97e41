// The schedule for any three doubles: three raw 64-bit patterns from 24
// bytes or more (so NaNs, infinities, subnormals and negatives), or small
// integers from the first three bytes of a shorter input. The output, taken
// as one text however it is cut into calls, must be the refusal alone or
// consecutive yearly lines in the exact format, as many as the balance needs
// to reach 0 or below, and never more than 10,000.
#include "varnolt/Tilgungsplan.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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

    // How many lines the rules call for: the loop runs while the balance is
    // above 0, and a loan that the first year does not lower is refused, as
    // is one that needs more than 10,000 years.
    const double f = 1 + (zins / 100);
    bool abgelehnt = (kreditsumme * f) - tilgung >= kreditsumme;
    std::int64_t jahre = 0;
    for (double rest = kreditsumme; !abgelehnt && rest > 0; ++jahre) {
        if (jahre == tilgungsplan::maxJahre) {
            abgelehnt = true;
            break;
        }
        rest = (rest * f) - tilgung;
    }

    std::string ausgabe;
    tilgungsplan::Erstelle(kreditsumme, zins, tilgung, [&ausgabe](std::string_view stueck) { ausgabe += stueck; });

    if (abgelehnt) {
        if (ausgabe != tilgungsplan::ablehnung) {
            fehlschlag("not the refusal alone", 0);
        }
        return 0;
    }
    std::string_view rest = ausgabe;
    std::int64_t jahr = 0;
    while (!rest.empty()) {
        ++jahr;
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
    }
    if (jahr != jahre) {
        fehlschlag("number of lines", jahr);
    }
    return 0;
}
