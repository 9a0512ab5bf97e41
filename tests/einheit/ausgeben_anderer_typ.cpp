// Must not compile: Ausgeben of a type it does not take, whose message names
// what it takes (the test Ausgeben.OtherTypesDoNotCompile).
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <vector>

int main()
{
    const einUndAusgabe::EinUndAusgabe io = einUndAusgabe::New();
    io.Ausgeben(std::vector<int>{1, 2});
    return 0;
}
