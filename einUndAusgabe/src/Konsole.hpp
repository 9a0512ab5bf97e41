// Standard input when it is a console: the console hands over typed text one
// answer at a time, as UTF-16, and a Ctrl-Z in it stands for the end of input.
// This part is the same on every system; the platform file only fetches the
// answers.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace einUndAusgabe {

// One answer of the console: what one read of it delivered, in UTF-16 code
// units. Empty when the read delivered nothing (end of input), none when the
// read failed.
using KonsolenAntwort = std::function<std::optional<std::u16string>()>;

// A source of bytes for a Leser (see Quelle) over a console.
//
// Typed text arrives as UTF-8. What a read did not take stays pending here and
// goes to the next read, so no part of an answer is lost. A Ctrl-Z (byte 26)
// ends the read where it stands: the read that reaches it delivers the text
// before it, the next read reports the end of input and drops the Ctrl-Z, and
// what follows it is delivered after that. End of input holds only for the
// read that reports it: the read after it asks the console again.
class Konsole {
public:
    static constexpr char ctrlZ = 26;

    explicit Konsole(KonsolenAntwort antwort);

    // Reads at most `groesse` bytes into `puffer`, as a Quelle does.
    std::ptrdiff_t Lies(char* puffer, std::size_t groesse);

private:
    KonsolenAntwort antwort_;
    std::string offen_;  // pending UTF-8 text, from `anfang_` on
    std::size_t anfang_ = 0;
    char16_t hoheHaelfte_ = 0;                      // a high surrogate that ended the last answer
    std::optional<std::ptrdiff_t> vermerktesEnde_;  // an end or failure not yet reported
};

// UTF-16 to UTF-8. Each surrogate without its partner becomes U+FFFD.
std::string Utf16ZuUtf8(std::u16string_view text);

// UTF-8 to UTF-16. Each maximal run of bytes that does not begin a valid
// sequence, or begins one and breaks off, becomes one U+FFFD.
std::u16string Utf8ZuUtf16(std::string_view text);

}  // namespace einUndAusgabe
