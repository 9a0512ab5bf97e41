// Runs the program under test as a real process, with its standard input
// and output connected as a test asks, and collects what it wrote.
#pragma once

#include "Texte.hpp"

#include <cstddef>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/types.h>

namespace prozess {

// What the program writes around a table: the three prompts, the refusal and
// the closing notice, as the program's code has them (tests/Texte.cmake).
using texte::ablehnung;
using texte::fragen;
using texte::notiz;

// The table for 10000, 0 and 1: the longest there is, 10,000 lines.
std::string LaengsteTabelle();

enum class Eingabe {
    Pipe,         // a pipe, fed by `fuettern` on its own thread, closed when it returns
    Datei,        // a regular file holding `datei`
    Geschlossen,  // no standard input at all
};

enum class Ausgabe {
    Pipe,              // a pipe, read until the program closes it, or until `lesenBis` bytes
    NichtBlockierend,  // such a pipe, its writing end left non-blocking (O_NONBLOCK)
    Datei,             // a regular file, read once the program has ended
    Geschlossen,       // no standard output at all
};

struct Aufruf {
    Eingabe eingabe = Eingabe::Pipe;
    std::function<void(int fd)> fuettern;  // writes the piped input to fd
    std::string datei;                     // the file's content
    Ausgabe ausgabe = Ausgabe::Pipe;
    std::size_t lesenBis = std::string::npos;  // then the reader goes away
    rlim_t dateiGrenze = RLIM_INFINITY;        // the program's file-size limit (RLIMIT_FSIZE), in bytes
    // Runs once the program has started, before its output is read: gets the
    // program's process id and the reading end of the output pipe, and
    // appends what it reads from it to `gelesen`. It must not reap the program.
    std::function<void(pid_t programm, int fd, std::string& gelesen)> vorDemLesen;
    std::string programm;  // the program to run; empty: Programm()

    static Aufruf Pipe(std::function<void(int fd)> fuettern);
    static Aufruf Pipe(std::string eingabe);  // written at once, then the pipe closes
    static Aufruf Datei(std::string inhalt);
    static Aufruf OhneEingabe();
};

struct Lauf {
    std::string ausgabe;
    int status = -1;             // the raw wait status
    long maxResidentKiB = 0;     // the process's peak resident memory
    bool endeteMitNull() const;  // exited normally with status 0
};

// The program under test: the executable built with the tests, unless the
// environment variable VARNOLT_PROGRAMM names another one to run in its place,
// such as a script that starts another build of it under an emulator.
std::string Programm();

// Runs the program.
Lauf Starte(const Aufruf& aufruf);

// Writes all of `daten` to `fd`, or as much as the reader takes.
void SchreibeAlles(int fd, const std::string& daten);

}  // namespace prozess
