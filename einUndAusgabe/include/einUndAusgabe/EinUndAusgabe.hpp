// Console input and output for a German dialogue program: texts out, lines
// and numbers in, and a closing notice that keeps a console window open.
//
// Nothing here throws or reports an error. A line that cannot be read comes
// back empty or shortened, a number that cannot be read comes back as -1, and
// a failed write is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace einUndAusgabe {

// Reads at most `groesse` bytes into `puffer`. Returns how many it delivered;
// 0 means end of input and a negative count a failed read.
using Quelle = std::function<std::ptrdiff_t(char* puffer, std::size_t groesse)>;

// A buffered line reader. Bytes taken in beyond a line's end stay pending for
// the next call, so no byte of the stream is ever lost between lines.
class Leser {
public:
    // The longest line returned: a line with this many bytes or more before
    // its line feed (or before the end of input) reads as the empty text.
    static constexpr std::size_t maxZeile = 65536;

    explicit Leser(Quelle quelle);

    // The next line without its line feed and without one carriage return
    // right before it. At the end of input, or when a read fails, the bytes
    // held so far (less one trailing carriage return) make the line. An
    // overlong line is skipped through its line feed and reads as the empty
    // text. Never holds more than `maxZeile` bytes.
    std::string Zeile();

private:
    void machePlatz();

    Quelle quelle_;
    std::unique_ptr<char[]> puffer_;
    std::size_t kapazitaet_;
    std::size_t anfang_ = 0;  // first pending byte
    std::size_t ende_ = 0;    // one past the last pending byte
};

// Parses a whole text as a double, nearest value, ties to even, for any number
// of digits. Accepts "[+-]digits[.digits][e[+-]digits]", "[+-]0x hexdigits
// [.hexdigits] p[+-]digits", "_" between two digits, "[+-]inf",
// "[+-]infinity" and "nan" (words in any case). Nothing else: no blanks, no
// trailing characters, no ",". A magnitude that rounds to infinity is empty;
// one that rounds below the subnormals gives zero with its sign.
std::optional<double> TextZuDouble(std::string_view text);

// The whole text as an integer: "[+-]digits" in decimal (leading zeros
// included: "010" is 10) or "[+-]0x hexdigits", "_" between digits as for
// TextZuDouble. Empty outside -2^63 ... 2^63-1, never wrapped or clamped.
std::optional<std::int64_t> TextZuInteger(std::string_view text);
// TextZuDouble's syntax and words, rounded once to the nearest float, ties
// to even, for any number of digits. Empty when the magnitude rounds to
// infinity (2^128 - 2^103 and above); below the subnormals zero with its sign.
std::optional<float> TextZuFloat(std::string_view text);
// "ja", "j", "wahr", "true", "1" and "nein", "n", "falsch", "false", "0", in
// any mix of case; nothing else.
std::optional<bool> TextZuBoolean(std::string_view text);
// Seeds the process-wide generator that EinUndAusgabe::Zufall draws from:
// after the same seed the same calls give the same numbers on every system.
void Saat(std::uint64_t saat);

// What Ausgeben, FormatiertAusgeben and Formatiert take: a text
// (std::string_view, std::string, const char*), a char, a bool, a standard
// integer type (signed char and unsigned char are numbers), a float or a
// double. Each value is handed to the library's sources as a Wert.
namespace intern {

template <class T>
constexpr bool istText = std::is_convertible_v<const T&, std::string_view> && !std::is_null_pointer_v<T>;

template <class T>
constexpr bool istGanzzahl =
    std::is_same_v<T, signed char> || std::is_same_v<T, short> || std::is_same_v<T, int> || std::is_same_v<T, long> ||
    std::is_same_v<T, long long> || std::is_same_v<T, unsigned char> || std::is_same_v<T, unsigned short> ||
    std::is_same_v<T, unsigned> || std::is_same_v<T, unsigned long> || std::is_same_v<T, unsigned long long>;

template <class T>
constexpr bool istWert = istText<T> || istGanzzahl<T> || std::is_same_v<T, char> || std::is_same_v<T, bool> ||
                         std::is_same_v<T, double> || std::is_same_v<T, float>;

struct Wert {
    enum class Art : unsigned char { Text, Zeichen, Wahrheit, Ganzzahl, Natuerlich, Double, Float };
    Art art = Art::Text;
    const char* text = nullptr;  // Text: its bytes
    std::size_t laenge = 0;      // Text: how many
    std::uint64_t ganz = 0;      // Zeichen, Wahrheit, Natuerlich: the value; Ganzzahl: its two's complement
    double zahl = 0;             // Double, and Float exactly
};

template <class T>
Wert Als(const T& w)
{
    Wert x;
    if constexpr (istText<T>) {
        const std::string_view s(w);
        x.text = s.data();
        x.laenge = s.size();
    }
    else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, bool>) {
        x.art = std::is_same_v<T, char> ? Wert::Art::Zeichen : Wert::Art::Wahrheit;
        x.ganz = static_cast<unsigned char>(w);
    }
    else if constexpr (istGanzzahl<T>) {
        x.art = std::is_signed_v<T> ? Wert::Art::Ganzzahl : Wert::Art::Natuerlich;
        x.ganz = static_cast<std::uint64_t>(w);
    }
    else {
        x.art = std::is_same_v<T, float> ? Wert::Art::Float : Wert::Art::Double;
        x.zahl = w;
    }
    return x;
}

// The format with its conversions replaced by the `anzahl` values.
std::string Formatiere(std::string_view format, const Wert* werte, std::size_t anzahl);

}  // namespace intern

#define EINUNDAUSGABE_WERTE                                                                                            \
    "a text (std::string_view, std::string, const char*), a char, a bool, a standard integer type, a float or a "      \
    "double"

struct EinUndAusgabe {
    // The one buffered reader over standard input, shared by all records.
    Leser* Reader;

    // Writes `s` unchanged to standard output in one piece, unbuffered.
    void Ausgeben(std::string_view s) const;

    // Writes one value in one piece: a char as its byte, a bool as "wahr" or
    // "falsch", an integer in decimal, a double or float by the shortest
    // digits that read back as it (TextZuDouble), plainly for a decimal
    // exponent from -4 to 15 and otherwise as "1e+16", "1.5e-05"; "-0",
    // "NaN", "+Inf", "-Inf".
    template <class T, std::enable_if_t<!intern::istText<T>, int> = 0>
    void Ausgeben(const T& w) const
    {
        static_assert(intern::istWert<T>, "Ausgeben takes " EINUNDAUSGABE_WERTE);
        if constexpr (intern::istWert<T>) {
            ausgebenWert(intern::Als(w));
        }
    }

    // Writes Formatiert(format, werte...) in one piece.
    template <class... Werte>
    void FormatiertAusgeben(std::string_view format, const Werte&... werte) const
    {
        static_assert((intern::istWert<Werte> && ...), "FormatiertAusgeben takes " EINUNDAUSGABE_WERTE);
        if constexpr ((intern::istWert<Werte> && ...)) {
            const intern::Wert liste[] = {intern::Als(werte)..., intern::Wert{}};
            Ausgeben(intern::Formatiere(format, liste, sizeof...(Werte)));
        }
    }

    // The next line of standard input (see Leser::Zeile).
    std::string LeseString() const;

    // The next line parsed by TextZuDouble; -1 when it is not a number.
    double LeseDouble() const;

    // The next line parsed by TextZuInteger, TextZuFloat, TextZuBoolean;
    // -1, -1 and false when it is not one value.
    std::int64_t LeseInteger() const;
    float LeseFloat() const;
    bool LeseBoolean() const;

    // Uniform over every integer from the smaller bound to the larger, both
    // included; and uniform over the multiples of 2^-53 in [0, 1). Both draw
    // from the one generator of the process (Saat), safe from any thread.
    std::int64_t Zufall(std::int64_t von, std::int64_t bis) const;
    double Zufall() const;

    // Writes the closing notice and waits for one line of input.
    void Schliessen() const;

private:
    void ausgebenWert(const intern::Wert& w) const;
};

// The format's text with each conversion %[flags][width][.precision]verb
// replaced by the next value, as C's printf has them: verbs d, x, X, f, e, g,
// s (any value as Ausgeben writes it), c (a char as its byte, an integer as
// that code point in UTF-8) and %%; flags "-", "0", "+" and " "; width and
// precision count code points for s and c, and are taken as 1100 when larger.
// f, e and g round the exact value, ties to even. A mistake shows in the
// text: a value that does not fit its verb is written as Ausgeben writes it,
// a conversion without a value, an unknown or unfinished one as it stands;
// values left over are not written.
template <class... Werte>
std::string Formatiert(std::string_view format, const Werte&... werte)
{
    static_assert((intern::istWert<Werte> && ...), "Formatiert takes " EINUNDAUSGABE_WERTE);
    if constexpr ((intern::istWert<Werte> && ...)) {
        const intern::Wert liste[] = {intern::Als(werte)..., intern::Wert{}};
        return intern::Formatiere(format, liste, sizeof...(Werte));
    }
    else {
        return {};
    }
}

#undef EINUNDAUSGABE_WERTE

// Seeds std::srand and the generator of Zufall from the clock and returns a
// record over the process's standard input and output.
EinUndAusgabe New();

}  // namespace einUndAusgabe
