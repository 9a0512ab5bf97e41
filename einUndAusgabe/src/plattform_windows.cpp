// Standard input and output on Windows, through the system's handles. No byte
// passes the C runtime's text mode, so both streams are binary: a line feed
// goes out without a carriage return, and a carriage return read comes in for
// the line reader to handle, as on every system.
//
// Nothing here handles Ctrl-C, Ctrl-Break or the closing of the console
// window: the system's default ends the process.
#include "Plattform.hpp"

#include "Konsole.hpp"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace einUndAusgabe::plattform {

namespace {

bool istKonsole(HANDLE handle)
{
    DWORD modus = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &modus) != 0;
}

// Which stream is a console is settled once, at the first use of either.
// The console's mode is only queried, never changed, so its own line editing
// applies and it hands over one typed line per read.
struct Standardstroeme {
    HANDLE eingabe = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE ausgabe = GetStdHandle(STD_OUTPUT_HANDLE);
    bool eingabeIstKonsole = istKonsole(eingabe);
    bool ausgabeIstKonsole = istKonsole(ausgabe);
};

const Standardstroeme& stroeme()
{
    static const Standardstroeme standardstroeme;
    return standardstroeme;
}

// One console answer. The console keeps what does not fit for the next read.
std::optional<std::u16string> konsolenAntwort()
{
    constexpr DWORD zeichen = 4096;
    wchar_t puffer[zeichen];
    DWORD gelesen = 0;
    if (!ReadConsoleW(stroeme().eingabe, puffer, zeichen, &gelesen, nullptr)) {
        return std::nullopt;
    }
    return std::u16string(puffer, puffer + std::min(gelesen, zeichen));
}

// One write of UTF-16 text to the console.
std::size_t konsolenSchreiber(std::u16string_view text)
{
    const std::wstring teil(text.begin(), text.end());
    DWORD geschrieben = 0;
    if (!WriteConsoleW(stroeme().ausgabe, teil.data(), static_cast<DWORD>(teil.size()), &geschrieben, nullptr)) {
        return 0;
    }
    return geschrieben;
}

}  // namespace

std::ptrdiff_t LeseStandardeingabe(char* puffer, std::size_t groesse)
{
    if (stroeme().eingabeIstKonsole) {
        static Konsole konsole(konsolenAntwort);
        return konsole.Lies(puffer, groesse);
    }
    const DWORD anfrage = static_cast<DWORD>(std::min<std::size_t>(groesse, MAXDWORD));
    DWORD gelesen = 0;
    if (ReadFile(stroeme().eingabe, puffer, anfrage, &gelesen, nullptr)) {
        return static_cast<std::ptrdiff_t>(gelesen);
    }
    // A pipe whose writer has closed it is at its end, as on other systems.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

void SchreibeStandardausgabe(const char* daten, std::size_t laenge)
{
    if (stroeme().ausgabeIstKonsole) {
        static KonsolenAusgabe konsole(konsolenSchreiber);
        konsole.Schreibe(std::string_view(daten, laenge));
        return;
    }
    while (laenge > 0) {
        const DWORD stueck = static_cast<DWORD>(std::min<std::size_t>(laenge, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(stroeme().ausgabe, daten, stueck, &n, nullptr) || n == 0) {
            return;
        }
        daten += n;
        laenge -= n;
    }
}

}  // namespace einUndAusgabe::plattform
