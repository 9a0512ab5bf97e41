// A number-guessing game through einUndAusgabe, using every operation of the
// library. With a number as its argument the game seeds its random numbers
// with it, so that a test knows the numbers it will think of.
#include <einUndAusgabe/EinUndAusgabe.hpp>

#include <cstdint>
#include <string>

// Plays rounds until the player declines another, each allowing up to seven guesses at a newly
// drawn number. Name, stake and estimate are asked once and kept for all rounds, while each round
// adds its line to a summary printed after the last.
int main(int argc, char** argv)
{
    const einUndAusgabe::EinUndAusgabe io = einUndAusgabe::New();
    if (argc > 1) {
        // Has to come before the first draw, or the argument would not fix that number. Text that
        // yields no integer seeds with 0; a negative one wraps, so -1 becomes 2^64 - 1.
        einUndAusgabe::Saat(static_cast<std::uint64_t>(einUndAusgabe::TextZuInteger(argv[1]).value_or(0)));
    }
    io.Ausgeben("Wie heissen Sie? ");
    const std::string name = io.LeseString();
    io.Ausgeben("Ihr Einsatz in Euro: ");
    const double einsatz = io.LeseDouble();
    io.Ausgeben("Wie viele Versuche brauchen Sie wohl? ");
    const float schaetzung = io.LeseFloat();

    std::string bilanz;
    std::int64_t runde = 0;
    bool nochEinmal = true;
    while (nochEinmal) {
        ++runde;
        const std::int64_t zahl = io.Zufall(1, 100);
        io.FormatiertAusgeben("Ich denke mir eine Zahl zwischen %d und %d, %s.\n", 1, 100, name);
        std::int64_t versuche = 0;
        bool geraten = false;
        // A correct seventh guess also leaves versuche at 7, so what follows must test geraten,
        // not the count.
        while (!geraten && versuche < 7) {
            io.Ausgeben("Ihr Tipp: ");
            const std::int64_t tipp = io.LeseInteger();
            ++versuche;
            geraten = tipp == zahl;
            io.Ausgeben(geraten ? "Richtig!\n" : (tipp < zahl ? "Zu klein.\n" : "Zu gross.\n"));
        }
        double gewinn = 0;
        if (geraten) {
            // A stake of 10 and a draw of 0.25 give 12.50; a lost round keeps 0.
            gewinn = einsatz * (1 + io.Zufall());
            io.FormatiertAusgeben("Nach %d Versuchen (geschaetzt: %s) gewinnen Sie %.2f Euro.\n", versuche, schaetzung,
                                  gewinn);
        }
        else {
            io.Ausgeben("Es war die ");
            io.Ausgeben(zahl);
            io.Ausgeben(".\n");
        }
        // The widths keep the columns aligned up to round 99.
        bilanz += einUndAusgabe::Formatiert("Runde %2d: %-6s %8.2f Euro\n", runde, geraten, gewinn);
        io.Ausgeben("Noch einmal? (j/n) ");
        nochEinmal = io.LeseBoolean();
    }
    io.Ausgeben(bilanz);
    io.Schliessen();
    return 0;
}
