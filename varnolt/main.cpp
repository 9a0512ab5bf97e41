// varnolt: asks for a loan, a yearly interest rate and a fixed yearly payment,
// and prints year by year the balance and the interest paid so far.
#include "einUndAusgabe/EinUndAusgabe.hpp"
#include "einUndAusgabe/Plattform.hpp"
#include "varnolt/Befehlszeile.hpp"
#include "varnolt/Tilgungsplan.hpp"

#include <string_view>
#include <vector>

namespace {

// The dialogue. An unreadable number arrives as -1 and is used as it is.
void varnolt()
{
    const einUndAusgabe::EinUndAusgabe io = einUndAusgabe::New();
    io.Ausgeben("Kreditsumme: ");
    const double kreditsumme = io.LeseDouble();
    io.Ausgeben("Zinssatz: ");
    const double zins = io.LeseDouble();
    io.Ausgeben("Tilgung: ");
    const double tilgung = io.LeseDouble();

    tilgungsplan::Erstelle(kreditsumme, zins, tilgung, [&io](std::string_view zeile) { io.Ausgeben(zeile); });
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> argumente(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const befehlszeile::Auftrag auftrag = befehlszeile::Lies(argumente);
    if (!auftrag.dialog) {
        einUndAusgabe::plattform::SchreibeStandardausgabe(auftrag.ausgabe.data(), auftrag.ausgabe.size());
        einUndAusgabe::plattform::SchreibeStandardfehler(auftrag.fehler.data(), auftrag.fehler.size());
        return auftrag.status;
    }
    varnolt();
    einUndAusgabe::New().Schliessen();
    return 0;
}
