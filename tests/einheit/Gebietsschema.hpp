// Runs a check under locales whose decimal point is not ".": "," in German,
// and the two bytes of U+066B in Pashto. A library caller may set any of them
// with setlocale; number texts and amounts must not change with it.
#pragma once

#include <clocale>
#include <initializer_list>

namespace gebietsschema {

// Calls pruefe(name) with each such locale in force that this system has,
// then restores the "C" locale. Returns how many there were.
template <class Pruefung>
int InFremdenGebietsschemata(Pruefung pruefe)
{
    int anzahl = 0;
    for (const char* name : {"de_DE.UTF-8", "ps_AF.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            ++anzahl;
            pruefe(name);
        }
    }
    std::setlocale(LC_ALL, "C");
    return anzahl;
}

}  // namespace gebietsschema
