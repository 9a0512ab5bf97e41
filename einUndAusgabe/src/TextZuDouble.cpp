// TextZuDouble: the number syntax (Zahlsyntax.hpp) read as a double.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include "Zahlsyntax.hpp"

namespace einUndAusgabe {

std::optional<double> TextZuDouble(std::string_view text)
{
    return zahlsyntax::Lies<double>(text);
}

}  // namespace einUndAusgabe
