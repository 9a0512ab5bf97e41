// Values of any type as text: Ausgeben of one value, and the conversions of
// Formatiert and FormatiertAusgeben.
#include "einUndAusgabe/EinUndAusgabe.hpp"

#include "Plattform.hpp"
#include "Zahltext.hpp"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace einUndAusgabe {

namespace {

using intern::Wert;

// The largest width and precision taken; larger ones are taken as this.
constexpr int schranke = zahltext::maxPraezision;

// Room for the Ausgeben form of any value that is not a text.
constexpr std::size_t maxForm = 32;

// The Ausgeben form of `w`, in `puffer` (maxForm bytes) unless it is a text.
std::string_view ausgabeForm(const Wert& w, char* puffer)
{
    char* ende = puffer;
    switch (w.art) {
    case Wert::Art::Text:
        return {w.text, w.laenge};
    case Wert::Art::Zeichen:
        *ende++ = static_cast<char>(w.ganz);
        break;
    case Wert::Art::Wahrheit:
        return w.ganz != 0 ? "wahr" : "falsch";
    case Wert::Art::Ganzzahl:
        if (static_cast<std::int64_t>(w.ganz) < 0) {
            *ende++ = '-';
            ende = zahltext::Dezimal(ende, 0 - w.ganz);
        }
        else {
            ende = zahltext::Dezimal(ende, w.ganz);
        }
        break;
    case Wert::Art::Natuerlich:
        ende = zahltext::Dezimal(ende, w.ganz);
        break;
    case Wert::Art::Double:
        ende = zahltext::Kuerzeste(ende, w.zahl);
        break;
    case Wert::Art::Float:
        ende = zahltext::Kuerzeste(ende, static_cast<float>(w.zahl));
        break;
    }
    return {puffer, static_cast<std::size_t>(ende - puffer)};
}

// One conversion as the format gives it.
struct Angabe {
    bool links = false;   // "-": padded on the right
    bool nullen = false;  // "0": numbers padded with zeros after the sign
    bool plus = false;    // "+": a sign on positive numbers too
    bool blank = false;   // " ": a blank in place of a "+"
    int breite = 0;       // at least this many code points
    int praezision = -1;  // none when negative
    char verb = 0;
};

// The text being made: in a buffer of its own while it fits, the usual case,
// so that a line takes one allocation, for the string it ends as.
class Ziel {
public:
    void append(std::string_view text)
    {
        if (!ueberlaufen_ && text.size() <= sizeof puffer_ - laenge_) {
            std::memcpy(puffer_ + laenge_, text.data(), text.size());
            laenge_ += text.size();
            return;
        }
        ueberlaufe();
        text_.append(text);
    }

    void append(std::size_t anzahl, char zeichen)
    {
        if (!ueberlaufen_ && anzahl <= sizeof puffer_ - laenge_) {
            std::memset(puffer_ + laenge_, zeichen, anzahl);
            laenge_ += anzahl;
            return;
        }
        ueberlaufe();
        text_.append(anzahl, zeichen);
    }

    void push_back(char zeichen) { append(1, zeichen); }

    // Room for `anzahl` bytes at the end, to be written and closed by Bis.
    char* Platz(std::size_t anzahl)
    {
        if (!ueberlaufen_) {
            if (anzahl <= sizeof puffer_ - laenge_) {
                return puffer_ + laenge_;
            }
            ueberlaufe();
        }
        const std::size_t bisher = text_.size();
        text_.resize(bisher + anzahl);
        return &text_[bisher];
    }

    // The text written into Platz ends at `ende`.
    void Bis(const char* ende)
    {
        if (!ueberlaufen_) {
            laenge_ = static_cast<std::size_t>(ende - puffer_);
        }
        else {
            text_.resize(static_cast<std::size_t>(ende - text_.data()));
        }
    }

    std::string Text() { return ueberlaufen_ ? std::move(text_) : std::string(puffer_, laenge_); }

private:
    void ueberlaufe()
    {
        if (!ueberlaufen_) {
            text_.assign(puffer_, laenge_);
            ueberlaufen_ = true;
        }
    }

    char puffer_[2048];
    std::size_t laenge_ = 0;
    bool ueberlaufen_ = false;
    std::string text_;
};

bool istFolgebyte(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0U) == 0x80U;
}

std::size_t codepunkte(std::string_view text)
{
    std::size_t anzahl = 0;
    for (const char c : text) {
        anzahl += istFolgebyte(c) ? 0 : 1;
    }
    return anzahl;
}

// The first `anzahl` code points of `text`.
std::string_view anfang(std::string_view text, std::size_t anzahl)
{
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (!istFolgebyte(text[i])) {
            if (anzahl == 0) {
                break;
            }
            --anzahl;
        }
    }
    return text.substr(0, i);
}

void fuelle(Ziel& ziel, std::size_t laenge, std::size_t breite, char zeichen)
{
    if (breite > laenge) {
        ziel.append(breite - laenge, zeichen);
    }
}

// `text` padded with blanks to the width, cut to the precision first when
// `schneiden`.
void schreibeText(Ziel& ziel, std::string_view text, const Angabe& a, bool schneiden)
{
    if (schneiden && a.praezision >= 0) {
        text = anfang(text, static_cast<std::size_t>(a.praezision));
    }
    const std::size_t laenge = codepunkte(text);
    const auto breite = static_cast<std::size_t>(a.breite);
    if (!a.links) {
        fuelle(ziel, laenge, breite, ' ');
    }
    ziel.append(text);
    if (a.links) {
        fuelle(ziel, laenge, breite, ' ');
    }
}

// A number's sign (none when 0) and digits, padded to the width: with zeros
// between them when `nullenErlaubt` and the format asks for it.
void schreibeZahl(Ziel& ziel, char vorzeichen, std::string_view ziffern, const Angabe& a, bool nullenErlaubt)
{
    const std::size_t laenge = ziffern.size() + (vorzeichen != 0 ? 1 : 0);
    const auto breite = static_cast<std::size_t>(a.breite);
    const bool nullen = a.nullen && nullenErlaubt && !a.links;
    if (!a.links && !nullen) {
        fuelle(ziel, laenge, breite, ' ');
    }
    if (vorzeichen != 0) {
        ziel.push_back(vorzeichen);
    }
    if (nullen) {
        fuelle(ziel, laenge, breite, '0');
    }
    ziel.append(ziffern);
    if (a.links) {
        fuelle(ziel, laenge, breite, ' ');
    }
}

char vorzeichen(bool negativ, const Angabe& a)
{
    if (negativ) {
        return '-';
    }
    if (a.plus) {
        return '+';
    }
    return a.blank ? ' ' : 0;
}

// d, x and X of an integer: at least `praezision` digits, none for a zero
// with precision 0, as C has it.
void schreibeGanzzahl(Ziel& ziel, const Wert& w, const Angabe& a)
{
    const bool negativ = w.art == Wert::Art::Ganzzahl && static_cast<std::int64_t>(w.ganz) < 0;
    const std::uint64_t betrag = negativ ? 0 - w.ganz : w.ganz;
    char puffer[schranke + 24];
    char* ziffern = puffer + schranke;
    char* ende = ziffern;
    if (betrag != 0 || a.praezision != 0) {
        ende =
            a.verb == 'd' ? zahltext::Dezimal(ziffern, betrag) : zahltext::Hexadezimal(ziffern, betrag, a.verb == 'X');
    }
    const auto laenge = static_cast<int>(ende - ziffern);
    if (a.praezision > laenge) {
        ziffern -= a.praezision - laenge;
        std::memset(ziffern, '0', static_cast<std::size_t>(a.praezision - laenge));
    }
    schreibeZahl(ziel, vorzeichen(negativ, a), {ziffern, static_cast<std::size_t>(ende - ziffern)}, a,
                 a.praezision < 0);
}

// f, e and g of a double, an integer as the nearest double.
void schreibeGleitkomma(Ziel& ziel, const Wert& w, const Angabe& a)
{
    double zahl = w.zahl;
    if (w.art == Wert::Art::Ganzzahl) {
        zahl = static_cast<double>(static_cast<std::int64_t>(w.ganz));
    }
    else if (w.art == Wert::Art::Natuerlich) {
        zahl = static_cast<double>(w.ganz);
    }
    if (!std::isfinite(zahl)) {
        char puffer[maxForm];
        schreibeText(ziel, ausgabeForm(Wert{Wert::Art::Double, nullptr, 0, 0, zahl}, puffer), a, false);
        return;
    }
    const int praezision = a.praezision < 0 ? 6 : a.praezision;
    const double betrag = std::fabs(zahl);
    const char vor = vorzeichen(std::signbit(zahl), a);
    const auto rendere = [&](char* z) {
        return a.verb == 'f'   ? zahltext::Fest(z, betrag, praezision)
               : a.verb == 'e' ? zahltext::Exponent(z, betrag, praezision)
                               : zahltext::Allgemein(z, betrag, praezision);
    };
    // Without a width, as a table's amounts mostly are, straight into the text.
    if (a.breite == 0) {
        char* z = ziel.Platz(zahltext::maxText + 1);
        if (vor != 0) {
            *z++ = vor;
        }
        ziel.Bis(rendere(z));
        return;
    }
    char puffer[zahltext::maxText];
    schreibeZahl(ziel, vor, {puffer, static_cast<std::size_t>(rendere(puffer) - puffer)}, a, true);
}

// c of an integer: that code point in UTF-8, U+FFFD where there is none.
void schreibeCodepunkt(Ziel& ziel, const Wert& w, const Angabe& a)
{
    // A negative value, in two's complement, lies above U+10FFFF too.
    std::uint64_t c = w.ganz;
    if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
        c = 0xfffd;
    }
    char puffer[4];
    std::size_t laenge = 0;
    if (c < 0x80) {
        puffer[laenge++] = static_cast<char>(c);
    }
    else {
        const std::size_t folge = c < 0x800 ? 1 : (c < 0x10000 ? 2 : 3);
        const unsigned kopf = folge == 1 ? 0xc0U : (folge == 2 ? 0xe0U : 0xf0U);
        puffer[laenge++] = static_cast<char>(kopf | (c >> (6 * folge)));
        for (std::size_t i = folge; i-- > 0;) {
            puffer[laenge++] = static_cast<char>(0x80U | ((c >> (6 * i)) & 0x3fU));
        }
    }
    schreibeText(ziel, {puffer, laenge}, a, false);
}

bool istGanzzahl(const Wert& w)
{
    return w.art == Wert::Art::Ganzzahl || w.art == Wert::Art::Natuerlich;
}

void schreibe(Ziel& ziel, const Wert& w, const Angabe& a)
{
    const bool ganz = istGanzzahl(w);
    switch (a.verb) {
    case 'd':
    case 'x':
    case 'X':
        if (ganz || w.art == Wert::Art::Zeichen) {
            schreibeGanzzahl(ziel, w, a);
            return;
        }
        break;
    case 'f':
    case 'e':
    case 'g':
        if (ganz || w.art == Wert::Art::Double || w.art == Wert::Art::Float) {
            schreibeGleitkomma(ziel, w, a);
            return;
        }
        break;
    case 'c':
        if (ganz) {
            schreibeCodepunkt(ziel, w, a);
            return;
        }
        break;
    default:  // s
        break;
    }
    char puffer[maxForm];
    schreibeText(ziel, ausgabeForm(w, puffer), a, a.verb == 's');
}

bool istVerb(char c)
{
    switch (c) {
    case 'd':
    case 'x':
    case 'X':
    case 'f':
    case 'e':
    case 'g':
    case 's':
    case 'c':
        return true;
    default:
        return false;
    }
}

// Reads decimal digits from `format` at `i` as a number that stops growing
// at the bound.
int zahlBei(std::string_view format, std::size_t& i)
{
    int zahl = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        zahl = zahl >= schranke ? schranke : (zahl * 10) + (format[i] - '0');
        ++i;
    }
    return zahl > schranke ? schranke : zahl;
}

}  // namespace

namespace intern {

std::string Formatiere(std::string_view format, const Wert* werte, std::size_t anzahl)
{
    Ziel ziel;
    std::size_t naechster = 0;
    std::size_t i = 0;
    for (;;) {
        const std::size_t prozent = format.find('%', i);
        if (prozent == std::string_view::npos) {
            ziel.append(format.substr(i));
            break;
        }
        ziel.append(format.substr(i, prozent - i));
        std::size_t j = prozent + 1;
        if (j < format.size() && format[j] == '%') {
            ziel.push_back('%');
            i = j + 1;
            continue;
        }
        Angabe a;
        for (; j < format.size(); ++j) {
            const char c = format[j];
            if (c == '-') {
                a.links = true;
            }
            else if (c == '0') {
                a.nullen = true;
            }
            else if (c == '+') {
                a.plus = true;
            }
            else if (c == ' ') {
                a.blank = true;
            }
            else {
                break;
            }
        }
        a.breite = zahlBei(format, j);
        if (j < format.size() && format[j] == '.') {
            ++j;
            a.praezision = zahlBei(format, j);
        }
        // An unfinished conversion, an unknown verb or one without a value
        // left is written as it stands.
        if (j == format.size()) {
            ziel.append(format.substr(prozent));
            break;
        }
        a.verb = format[j];
        i = j + 1;
        if (!istVerb(a.verb) || naechster == anzahl) {
            ziel.append(format.substr(prozent, i - prozent));
            continue;
        }
        schreibe(ziel, werte[naechster++], a);
    }
    return ziel.Text();
}

}  // namespace intern

void EinUndAusgabe::ausgebenWert(const intern::Wert& w) const
{
    char puffer[maxForm];
    Ausgeben(ausgabeForm(w, puffer));
}

}  // namespace einUndAusgabe
