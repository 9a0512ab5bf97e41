// Standard input and output when they are a console that speaks UTF-16, as
// Windows' console does: it hands over typed text one answer at a time, with a
// Ctrl-Z in it standing for the end of input, and takes the text to show in
// pieces of UTF-16. Only the Windows platform file uses this layer, which
// holds what is not the system's own (the conversions, what is held over from
// one read or write to the next) so that the unit tests reach it on every
// system; the platform file only fetches the answers and hands on the pieces.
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

// One write to the console: shows `text` from its start and returns how many
// UTF-16 code units of it the console took, 0 when the write failed.
using KonsolenSchreiber = std::function<std::size_t(std::u16string_view text)>;

// Standard output over a console: bytes written show as the characters they
// encode in UTF-8 (Utf8ZuUtf16), whatever the console's code page.
//
// A character may be split between two writes, as on any byte stream: a
// write that ends in the start of a well-formed sequence holds that start back
// and puts it before the next write's bytes. So the console shows the same
// whichever way the bytes are cut into writes. A start still held when the
// object ends shows as one U+FFFD, as a sequence broken off does.
//
// The text goes to the console in pieces of at most `maxStueck` code units,
// each surrogate pair within one piece; what a piece's write did not take is
// written again. A failed write drops the rest of that write's text.
class KonsolenAusgabe {
public:
    static constexpr std::size_t maxStueck = 8192;

    explicit KonsolenAusgabe(KonsolenSchreiber schreiber);
    ~KonsolenAusgabe();
    KonsolenAusgabe(const KonsolenAusgabe&) = delete;
    KonsolenAusgabe& operator=(const KonsolenAusgabe&) = delete;

    void Schreibe(std::string_view bytes);

private:
    void zeige(std::u16string_view text);

    KonsolenSchreiber schreiber_;
    std::string angefangen_;  // the start of a character, held back for the next write
};

// UTF-16 to UTF-8. Each surrogate without its partner becomes U+FFFD.
std::string Utf16ZuUtf8(std::u16string_view text);

// UTF-8 to UTF-16. Each maximal run of bytes that does not begin a valid
// sequence, or begins one and breaks off, becomes one U+FFFD.
std::u16string Utf8ZuUtf16(std::string_view text);

}  // namespace einUndAusgabe
