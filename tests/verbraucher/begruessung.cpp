// Two questions and an answer through einUndAusgabe: a name as text, an age
// as a number, and the closing notice.
#include <einUndAusgabe/EinUndAusgabe.hpp>

#include <charconv>
#include <string>

int main()
{
    const einUndAusgabe::EinUndAusgabe io = einUndAusgabe::New();
    io.Ausgeben("Wie heissen Sie? ");
    const std::string name = io.LeseString();
    io.Ausgeben("Wie alt sind Sie? ");
    const double alter = io.LeseDouble();

    char zahl[32];
    char* ende = std::to_chars(zahl, zahl + sizeof zahl, alter + 10).ptr;
    io.Ausgeben("Guten Tag, " + name + ". In zehn Jahren sind Sie " + std::string(zahl, ende) + ".\n");
    io.Schliessen();
    return 0;
}
