// The line reader over an arbitrary byte stream cut into arbitrary reads,
// with ends of input and failing reads among them. Every line it returns
// must be the one a plain model of the rules expects, in order: the bytes up
// to a line feed, an end of input or a failing read, less one carriage return
// at the end, and the empty text for a line of 65536 bytes or more. No read
// may ask for more than 65536 bytes, so no more than that is ever held.
//
// The input: a byte n, then n % 16 little-endian 16-bit read rules, then the
// stream. A rule v is an end of input (v % 8 == 0), a failing read (1), or a
// piece of (v / 8 + 1) bytes, times 16 when v % 8 == 7; the rules repeat
// until the stream is used up. In the stream, FE n x stands for n * 512
// bytes x (for x alone when n is 0), so that long lines need short inputs.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t maxZeile = einUndAusgabe::Leser::maxZeile;
constexpr std::size_t maxStrom = std::size_t{1} << 17;

// One read's worth of the stream: bytes strom[anfang, anfang + laenge), or
// an end of input, or a failing read.
struct Stueck {
    enum Art { Daten, Ende, Fehler } art;
    std::size_t anfang;
    std::size_t laenge;
};

void fehlschlag(const char* was, std::size_t zeile)
{
    std::fprintf(stderr, "%s (line %zu)\n", was, zeile);
    std::abort();
}

std::string entpacke(const std::uint8_t* p, std::size_t n)
{
    std::string strom;
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] == 0xFE && i + 2 < n) {
            const std::size_t wiederholt = p[i + 1] == 0 ? 1 : std::size_t{p[i + 1]} * 512;
            strom.append(std::min(wiederholt, maxStrom - std::min(maxStrom, strom.size())),
                         static_cast<char>(p[i + 2]));
            i += 2;
        }
        else {
            strom += static_cast<char>(p[i]);
        }
    }
    return strom;
}

std::vector<Stueck> zerschneide(const std::string& strom, const std::vector<std::uint16_t>& regeln)
{
    std::vector<Stueck> stuecke;
    if (regeln.empty()) {
        if (!strom.empty()) {
            stuecke.push_back({Stueck::Daten, 0, strom.size()});
        }
        return stuecke;
    }
    std::size_t pos = 0;
    while (pos < strom.size()) {
        const std::size_t vorher = pos;
        for (const std::uint16_t v : regeln) {
            switch (v % 8) {
            case 0:
                stuecke.push_back({Stueck::Ende, 0, 0});
                break;
            case 1:
                stuecke.push_back({Stueck::Fehler, 0, 0});
                break;
            default: {
                const std::size_t laenge = (std::size_t{v} / 8 + 1) * (v % 8 == 7 ? 16 : 1);
                const std::size_t n = std::min(laenge, strom.size() - pos);
                if (n > 0) {
                    stuecke.push_back({Stueck::Daten, pos, n});
                    pos += n;
                }
            }
            }
        }
        if (pos == vorher) {  // rules without a piece: the rest in one
            stuecke.push_back({Stueck::Daten, pos, strom.size() - pos});
            pos = strom.size();
        }
    }
    return stuecke;
}

// The lines the rules give, in order, the last one ended by the end of input.
std::vector<std::string> modell(const std::string& strom, const std::vector<Stueck>& stuecke)
{
    std::vector<std::string> zeilen;
    std::string zeile;
    const auto beende = [&] {
        if (zeile.size() >= maxZeile) {
            zeile.clear();
        }
        else if (!zeile.empty() && zeile.back() == '\r') {
            zeile.pop_back();
        }
        zeilen.push_back(zeile);
        zeile.clear();
    };
    for (const Stueck& stueck : stuecke) {
        if (stueck.art != Stueck::Daten) {
            beende();
            continue;
        }
        for (std::size_t i = stueck.anfang; i < stueck.anfang + stueck.laenge; ++i) {
            if (strom[i] == '\n') {
                beende();
            }
            else if (zeile.size() < maxZeile) {  // an overlong line reads as empty anyway
                zeile += strom[i];
            }
        }
    }
    beende();
    return zeilen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    std::vector<std::uint16_t> regeln;
    std::size_t i = 0;
    if (groesse > 0) {
        const std::size_t anzahl = daten[0] % 16;
        i = 1;
        for (std::size_t r = 0; r < anzahl && i + 1 < groesse; ++r, i += 2) {
            regeln.push_back(static_cast<std::uint16_t>(daten[i] | (daten[i + 1] << 8)));
        }
    }
    const std::string strom = entpacke(daten + i, groesse - i);
    const std::vector<Stueck> stuecke = zerschneide(strom, regeln);
    const std::vector<std::string> erwartet = modell(strom, stuecke);

    std::size_t naechstes = 0;
    std::size_t genommen = 0;
    std::size_t nachDemEnde = 0;
    std::size_t zeile = 0;
    einUndAusgabe::Leser leser([&](char* puffer, std::size_t frei) -> std::ptrdiff_t {
        if (frei == 0 || frei > maxZeile) {
            fehlschlag("read of 0 or more than 65536 bytes", zeile);
        }
        if (naechstes == stuecke.size()) {
            ++nachDemEnde;
            return 0;
        }
        const Stueck& stueck = stuecke[naechstes];
        if (stueck.art != Stueck::Daten) {
            ++naechstes;
            return stueck.art == Stueck::Ende ? 0 : -1;
        }
        const std::size_t n = std::min(frei, stueck.laenge - genommen);
        std::copy_n(strom.data() + stueck.anfang + genommen, n, puffer);
        genommen += n;
        if (genommen == stueck.laenge) {
            ++naechstes;
            genommen = 0;
        }
        return static_cast<std::ptrdiff_t>(n);
    });

    for (; zeile < erwartet.size(); ++zeile) {
        if (leser.Zeile() != erwartet[zeile]) {
            fehlschlag("line differs from the model", zeile);
        }
    }
    if (naechstes != stuecke.size() || nachDemEnde != 1) {
        fehlschlag("stream not read to its end exactly once", zeile);
    }
    if (!leser.Zeile().empty() || nachDemEnde != 2) {
        fehlschlag("no empty line at the end of input", zeile);
    }
    return 0;
}
