// TextZuBoolean: a yes or a no, as a German or an English word or a digit.
#include "einUndAusgabe/EinUndAusgabe.hpp"

namespace einUndAusgabe {

namespace {

struct Wort {
    std::string_view text;  // in lower case
    bool wert;
};

// clang-format off
constexpr Wort woerter[] = {
    {"ja",   true},  {"j", true},  {"wahr",   true},  {"true",  true},  {"1", true},
    {"nein", false}, {"n", false}, {"falsch", false}, {"false", false}, {"0", false},
};
// clang-format on

// Whether `text` is `wort` with any of its ASCII letters in upper case.
bool istWort(std::string_view text, std::string_view wort)
{
    if (text.size() != wort.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char klein = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (klein != wort[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<bool> TextZuBoolean(std::string_view text)
{
    for (const Wort& wort : woerter) {
        if (istWort(text, wort.text)) {
            return wort.wert;
        }
    }
    return std::nullopt;
}

bool EinUndAusgabe::LeseBoolean() const
{
    return TextZuBoolean(LeseString()).value_or(false);
}

}  // namespace einUndAusgabe
