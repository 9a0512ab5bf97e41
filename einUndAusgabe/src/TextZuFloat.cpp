// TextZuFloat: the number syntax of TextZuDouble (Zahlsyntax.hpp), its
// digits rounded once to a float, never through a double, which would round
// twice.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include "Zahlsyntax.hpp"

namespace einUndAusgabe {

std::optional<float> TextZuFloat(std::string_view text)
{
    return zahlsyntax::Lies<float>(text);
}

float EinUndAusgabe::LeseFloat() const
{
    return TextZuFloat(LeseString()).value_or(-1.0F);
}

}  // namespace einUndAusgabe
