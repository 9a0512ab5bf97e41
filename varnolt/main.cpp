// varnolt: asks for a loan, a yearly interest rate and a fixed yearly payment,
// and prints year by year the balance and the interest paid so far.
#include "einUndAusgabe/EinUndAusgabe.hpp"
#include "varnolt/Tilgungsplan.hpp"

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

int main()
{
    varnolt();
    einUndAusgabe::New().Schliessen();
    return 0;
}
