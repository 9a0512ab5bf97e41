// The record: a dialogue's writes and reads over the process's standard
// input and output.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include "Plattform.hpp"

#include <chrono>
#include <cstdlib>

namespace einUndAusgabe {

void EinUndAusgabe::Ausgeben(std::string_view s) const
{
    plattform::SchreibeStandardausgabe(s.data(), s.size());
}

std::string EinUndAusgabe::LeseString() const
{
    return Reader->Zeile();
}

double EinUndAusgabe::LeseDouble() const
{
    return TextZuDouble(LeseString()).value_or(-1.0);
}

void EinUndAusgabe::Schliessen() const
{
    Ausgeben("\nDamit sich dieses Fenster nicht sofort schliesst");
    Ausgeben("\nmuss anders als bei Ihrem Java-Programm die ");
    Ausgeben("\n<Return>-Taste zum Beenden und Schliessen des Fensters");
    Ausgeben("\ngedrueckt werden.\n");
    static_cast<void>(LeseString());
}

EinUndAusgabe New()
{
    // Nothing here draws from std::rand; it is seeded so that code which
    // does gets a different sequence on every run, as Zufall does from the
    // same nanoseconds.
    const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
    const auto nanosekunden = std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count();
    std::srand(static_cast<unsigned>(nanosekunden));
    Saat(static_cast<std::uint64_t>(nanosekunden));

    static Leser standardeingabe(plattform::LeseStandardeingabe);
    return EinUndAusgabe{&standardeingabe};
}

}  // namespace einUndAusgabe
