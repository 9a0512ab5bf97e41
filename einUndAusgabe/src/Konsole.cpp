/*
 * Converts between a console's UTF-16 and the UTF-8 bytes the rest of the program reads and
 * writes. Going in, Konsole::Lies turns each answer into UTF-8, keeps it pending and copies it out
 * in portions of the size asked for, holding back a high surrogate at an answer's end until the
 * next answer arrives. Going out, KonsolenAusgabe::Schreibe splits off an unfinished sequence at
 * the end of the bytes, and zeige passes the rest on in pieces. Both directions replace broken
 * input with U+FFFD instead of failing.
 */
#include "Konsole.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace einUndAusgabe {

namespace {

constexpr char16_t ersatzzeichen = 0xFFFD;

bool istHoheHaelfte(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool istTiefeHaelfte(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Expects a code point up to U+10FFFF that is no surrogate; Utf16ZuUtf8 sees to both before
// calling. The lead byte takes the top bits and each later byte six more: U+20AC gives E2 82 AC.
void haengeAn(std::string& utf8, std::uint32_t zeichen)
{
    const auto byte = [&utf8](std::uint32_t wert) { utf8 += static_cast<char>(static_cast<unsigned char>(wert)); };
    if (zeichen < 0x80) {
        byte(zeichen);
    }
    else if (zeichen < 0x800) {
        byte(0xC0 | (zeichen >> 6));
        byte(0x80 | (zeichen & 0x3F));
    }
    else if (zeichen < 0x10000) {
        byte(0xE0 | (zeichen >> 12));
        byte(0x80 | ((zeichen >> 6) & 0x3F));
        byte(0x80 | (zeichen & 0x3F));
    }
    else {
        byte(0xF0 | (zeichen >> 18));
        byte(0x80 | ((zeichen >> 12) & 0x3F));
        byte(0x80 | ((zeichen >> 6) & 0x3F));
        byte(0x80 | (zeichen & 0x3F));
    }
}

// What the lead byte of a UTF-8 sequence allows: the sequence's length, the
// payload bits the lead byte carries, and the range of the second byte, which
// rules out overlong forms, surrogates and values past U+10FFFF. A byte that
// begins no sequence (ASCII, a continuation byte, C0, C1, F5..FF) has length
// 0.
struct Folge {
    std::size_t laenge = 0;
    std::uint32_t zeichen = 0;
    unsigned char unten = 0x80;
    unsigned char oben = 0xBF;
};

// The narrowed second bytes follow from the values they would give: E0 9F BF would be U+07FF,
// which fits in two bytes, ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000.
Folge folgeNach(unsigned char b)
{
    Folge folge;
    if (b >= 0xC2 && b <= 0xDF) {
        folge.laenge = 2;
        folge.zeichen = b & 0x1Fu;
    }
    else if (b >= 0xE0 && b <= 0xEF) {
        folge.laenge = 3;
        folge.zeichen = b & 0x0Fu;
        folge.unten = b == 0xE0 ? 0xA0 : 0x80;
        folge.oben = b == 0xED ? 0x9F : 0xBF;
    }
    else if (b >= 0xF0 && b <= 0xF4) {
        folge.laenge = 4;
        folge.zeichen = b & 0x07u;
        folge.unten = b == 0xF0 ? 0x90 : 0x80;
        folge.oben = b == 0xF4 ? 0x8F : 0xBF;
    }
    return folge;
}

// The number of bytes at the end of `text` that begin a well-formed sequence
// without completing it: 0 to 3.
std::size_t angefangeneFolge(std::string_view text)
{
    // Three bytes back are enough, since the longest sequence has four and an unfinished one lacks
    // at least its last. For a text ending in E2 82, the first step passes over 82 and the second
    // finds E2, which needs three bytes, so the result is 2.
    for (std::size_t zurueck = 1; zurueck <= 3 && zurueck <= text.size(); ++zurueck) {
        const std::size_t anfang = text.size() - zurueck;
        const auto erstes = static_cast<unsigned char>(text[anfang]);
        if ((erstes & 0xC0) == 0x80) {
            continue;  // a continuation byte: the sequence began further back
        }
        const Folge folge = folgeNach(erstes);
        if (folge.laenge <= zurueck) {
            return 0;  // a complete sequence, or no start of one
        }
        unsigned char unten = folge.unten;
        unsigned char oben = folge.oben;
        for (std::size_t i = anfang + 1; i < text.size(); ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (b < unten || b > oben) {
                // No later byte can complete this sequence, so holding it back would only delay
                // its U+FFFD.
                return 0;
            }
            unten = 0x80;
            oben = 0xBF;
        }
        return zurueck;
    }
    return 0;
}

}  // namespace

std::string Utf16ZuUtf8(std::u16string_view text)
{
    std::string utf8;
    // Three bytes per unit always suffice: a single unit needs at most three, and a surrogate pair
    // needs four for its two units.
    utf8.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (istHoheHaelfte(c) && i + 1 < text.size() && istTiefeHaelfte(text[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            haengeAn(utf8, 0x10000 + ((std::uint32_t{c} - 0xD800) << 10) + (std::uint32_t{text[i + 1]} - 0xDC00));
            ++i;
        }
        else if (istHoheHaelfte(c) || istTiefeHaelfte(c)) {
            haengeAn(utf8, ersatzzeichen);
        }
        else {
            haengeAn(utf8, c);
        }
    }
    return utf8;
}

std::u16string Utf8ZuUtf16(std::string_view text)
{
    std::u16string utf16;
    utf16.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            utf16 += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        Folge folge = folgeNach(b);
        // Each such byte gets its own U+FFFD, so decoding resumes at the very next byte.
        if (folge.laenge == 0) {
            utf16 += ersatzzeichen;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ganz = true;
        // The lead byte's special range applies to the second byte only; after it the bounds widen
        // to 80..BF. E2 82 41 stops at 41, giving one U+FFFD and then "A".
        for (std::size_t k = 1; k < folge.laenge; ++k, ++j) {
            const unsigned char weiter = j < text.size() ? static_cast<unsigned char>(text[j]) : 0;
            if (j == text.size() || weiter < folge.unten || weiter > folge.oben) {
                ganz = false;
                break;
            }
            folge.zeichen = (folge.zeichen << 6) | (weiter & 0x3Fu);
            folge.unten = 0x80;
            folge.oben = 0xBF;
        }
        i = j;  // a broken sequence ends before the byte that broke it
        if (!ganz) {
            utf16 += ersatzzeichen;
        }
        else if (folge.zeichen < 0x10000) {
            utf16 += static_cast<char16_t>(folge.zeichen);
        }
        else {
            // The reverse of the joining in Utf16ZuUtf8: U+1F600 less 0x10000 is 0xF600, whose
            // upper ten bits give D83D and lower ten DE00.
            utf16 += static_cast<char16_t>(0xD800 + ((folge.zeichen - 0x10000) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((folge.zeichen - 0x10000) & 0x3FF));
        }
    }
    return utf16;
}

Konsole::Konsole(KonsolenAntwort antwort) : antwort_(std::move(antwort)) {}

std::ptrdiff_t Konsole::Lies(char* puffer, std::size_t groesse)
{
    if (groesse == 0) {
        return 0;
    }
    // Loops because an answer can leave nothing to deliver: a lone high surrogate is held back
    // whole, and returning 0 for it would read as end of input.
    while (anfang_ == offen_.size()) {
        offen_.clear();
        anfang_ = 0;
        if (vermerktesEnde_) {
            const std::ptrdiff_t ende = *vermerktesEnde_;
            vermerktesEnde_.reset();
            return ende;
        }
        const std::optional<std::u16string> antwort = antwort_();
        std::u16string text;
        if (hoheHaelfte_ != 0) {
            text += std::exchange(hoheHaelfte_, char16_t{0});
        }
        if (antwort && !antwort->empty()) {
            text += *antwort;
            // A pair split between two answers is joined again: the console
            // hands over the rest of a long line at the next read.
            if (istHoheHaelfte(text.back())) {
                hoheHaelfte_ = text.back();
                text.pop_back();
            }
        }
        else if (text.empty()) {
            // With no text ahead of it, the end or failure is reported at once and need not be
            // noted.
            return antwort ? 0 : -1;
        }
        else {
            vermerktesEnde_ = antwort ? 0 : -1;  // after the held half, as U+FFFD
        }
        offen_ = Utf16ZuUtf8(text);
    }

    // Only the Ctrl-Z is consumed, so the text after it stays pending for later reads.
    if (offen_[anfang_] == ctrlZ) {
        ++anfang_;
        return 0;
    }
    const std::size_t ctrlZStelle = std::min(offen_.find(ctrlZ, anfang_), offen_.size());
    // At least 1 here, because pending text exists and does not start with Ctrl-Z; 0 therefore
    // keeps its meaning as end of input. With "ab", Ctrl-Z, "cd" pending, successive large reads
    // return 2, 0 and 2.
    const std::size_t n = std::min(groesse, ctrlZStelle - anfang_);
    std::memcpy(puffer, offen_.data() + anfang_, n);
    anfang_ += n;
    return static_cast<std::ptrdiff_t>(n);
}

KonsolenAusgabe::KonsolenAusgabe(KonsolenSchreiber schreiber) : schreiber_(std::move(schreiber)) {}

KonsolenAusgabe::~KonsolenAusgabe()
{
    // This still calls the writer, so whatever the writer refers to must outlive this object.
    if (!angefangen_.empty()) {
        zeige(Utf8ZuUtf16(angefangen_));
    }
}

void KonsolenAusgabe::Schreibe(std::string_view bytes)
{
    // Declared outside the branch because `bytes` may view it until the end of the function.
    std::string verbunden;
    if (!angefangen_.empty()) {
        verbunden = std::exchange(angefangen_, std::string());
        verbunden += bytes;
        bytes = verbunden;
    }
    const std::size_t ganz = bytes.size() - angefangeneFolge(bytes);
    // Stored before the output, so a failed write does not lose it. After a write of E2 82 nothing
    // is shown; a following AC completes U+20AC.
    angefangen_.assign(bytes.substr(ganz));
    zeige(Utf8ZuUtf16(bytes.substr(0, ganz)));
}

void KonsolenAusgabe::zeige(std::u16string_view text)
{
    while (!text.empty()) {
        std::size_t stueck = std::min(text.size(), maxStueck);
        if (stueck < text.size() && istHoheHaelfte(text[stueck - 1])) {
            --stueck;  // a surrogate pair goes out in one piece
        }
        const std::size_t genommen = schreiber_(text.substr(0, stueck));
        // Stopping here also keeps a writer that takes nothing from looping forever.
        if (genommen == 0) {
            return;
        }
        // The cap keeps the prefix within the piece offered, whatever count the writer returns; a
        // smaller count leaves the remainder to lead the next piece.
        text.remove_prefix(std::min(genommen, stueck));
    }
}

}  // namespace einUndAusgabe
