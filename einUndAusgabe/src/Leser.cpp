// The line reader: lines out of any source of bytes, with the bytes read
// beyond a line's end kept for the next line.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <cstring>
#include <utility>

namespace einUndAusgabe {

namespace {
constexpr std::size_t anfangsKapazitaet = 4096;
constexpr char LF = '\n';
constexpr char CR = '\r';

std::string ohneEinCR(const char* anfang, std::size_t laenge)
{
    if (laenge > 0 && anfang[laenge - 1] == CR) {
        --laenge;
    }
    return std::string(anfang, laenge);
}
}  // namespace

Leser::Leser(Quelle quelle)
    : quelle_(std::move(quelle)),
      puffer_(new char[anfangsKapazitaet]),
      kapazitaet_(anfangsKapazitaet)
{
}

// Makes room behind the pending bytes, which must number fewer than maxZeile:
// moves them to the front, or grows the buffer up to maxZeile bytes.
void Leser::machePlatz()
{
    if (ende_ < kapazitaet_) {
        return;
    }
    if (anfang_ > 0) {
        std::memmove(puffer_.get(), puffer_.get() + anfang_, ende_ - anfang_);
        ende_ -= anfang_;
        anfang_ = 0;
        return;
    }
    const std::size_t neu = 2 * kapazitaet_;
    std::unique_ptr<char[]> groesser(new char[neu]);
    std::memcpy(groesser.get(), puffer_.get(), ende_);
    puffer_ = std::move(groesser);
    kapazitaet_ = neu;
}

std::string Leser::Zeile()
{
    std::size_t gesucht = anfang_;  // [anfang_, gesucht) holds no line feed
    bool ueberlang = false;         // skipping the rest of an overlong line
    for (;;) {
        const char* p = puffer_.get();
        if (const void* lf = std::memchr(p + gesucht, LF, ende_ - gesucht)) {
            const std::size_t pos = static_cast<std::size_t>(static_cast<const char*>(lf) - p);
            std::string zeile = ueberlang ? std::string() : ohneEinCR(p + anfang_, pos - anfang_);
            anfang_ = pos + 1;
            return zeile;
        }
        if (!ueberlang && ende_ - anfang_ >= maxZeile) {
            ueberlang = true;
        }
        if (ueberlang) {
            anfang_ = ende_ = 0;  // the held part of the line is dropped
        }
        else {
            machePlatz();
        }
        gesucht = ende_;

        const std::ptrdiff_t n = quelle_(puffer_.get() + ende_, kapazitaet_ - ende_);
        if (n <= 0) {
            std::string zeile = ueberlang ? std::string() : ohneEinCR(puffer_.get() + anfang_, ende_ - anfang_);
            anfang_ = ende_ = 0;
            return zeile;
        }
        ende_ += static_cast<std::size_t>(n);
    }
}

}  // namespace einUndAusgabe
