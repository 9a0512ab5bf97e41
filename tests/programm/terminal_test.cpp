// The whole program at a terminal, as a user in a console window meets it:
// standard input and output are the terminal, and each answer is typed only
// once its prompt shows. What the terminal shows is compared without its
// control sequences and carriage returns, which differ between terminals.
#include "Prozess.hpp"
#include "Prozesszustand.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace {

using Uhr = std::chrono::steady_clock;

// The time allowed for one step: a program under an emulator may take seconds
// to start its console.
constexpr auto frist = std::chrono::seconds(60);

// The text without escape sequences (ESC, "[", parameters, one final byte)
// and without carriage returns.
std::string sichtbar(const std::string& roh)
{
    std::string text;
    for (std::size_t i = 0; i < roh.size(); ++i) {
        if (roh[i] == '\x1b') {
            if (i + 1 < roh.size() && roh[i + 1] == '[') {
                i += 2;
                while (i < roh.size() && !(roh[i] >= 0x40 && roh[i] <= 0x7e)) {
                    ++i;
                }
            }
            continue;
        }
        if (roh[i] != '\r') {
            text += roh[i];
        }
    }
    return text;
}

// The program on a new pseudo-terminal. Ends it if a test leaves it running.
class AmTerminal {
public:
    // `nichtBlockierend`: the program gets the terminal non-blocking
    // (O_NONBLOCK), as a program that ran on it before may leave it.
    explicit AmTerminal(bool nichtBlockierend = false) : nichtBlockierend_(nichtBlockierend)
    {
        winsize groesse{};
        groesse.ws_row = 25;
        groesse.ws_col = 80;
        int terminal = -1;
        if (::openpty(&steuerung_, &terminal, nullptr, nullptr, &groesse) != 0) {
            fehlt_ = std::string("no pseudo-terminal can be opened (openpty: ") + std::strerror(errno) + ")";
            return;
        }
        ::fcntl(steuerung_, F_SETFD, FD_CLOEXEC);
        const std::string name = ::ttyname(terminal);
        ::fstat(terminal, &terminal_);
        ::close(terminal);

        // In a session of its own, the program opens the terminal and so
        // makes it its controlling terminal, as a shell's child has it.
        posix_spawnattr_t eigenschaften;
        posix_spawnattr_init(&eigenschaften);
        posix_spawnattr_setflags(&eigenschaften, POSIX_SPAWN_SETSID);
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addopen(&aktionen, STDIN_FILENO, name.c_str(),
                                         O_RDWR | (nichtBlockierend ? O_NONBLOCK : 0), 0);
        posix_spawn_file_actions_adddup2(&aktionen, STDIN_FILENO, STDOUT_FILENO);
        std::string programm = prozess::Programm();
        char* argv[] = {programm.data(), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, programm.c_str(), &aktionen, &eigenschaften, argv, environ), 0) << programm;
        posix_spawn_file_actions_destroy(&aktionen);
        posix_spawnattr_destroy(&eigenschaften);
    }

    ~AmTerminal()
    {
        if (pid_ > 0 && !beendet_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (steuerung_ >= 0) {
            ::close(steuerung_);
        }
    }

    // Reads what the terminal shows until `text` shows after what earlier
    // calls waited for. False when the time is up or the terminal closes.
    bool warteAuf(const std::string& text)
    {
        const auto ende = Uhr::now() + frist;
        while (Uhr::now() < ende) {
            const std::size_t stelle = sichtbar(roh_).find(text, gesehen_);
            if (stelle != std::string::npos) {
                gesehen_ = stelle + text.size();
                return true;
            }
            if (!lies(std::chrono::milliseconds(100))) {
                return false;
            }
        }
        return false;
    }

    // Why the test cannot run here; empty when it can.
    const std::string& fehlt() const { return fehlt_; }

    // Types once the program reads the terminal. A console host that reads
    // the terminal itself (Wine's) switches it from line mode to raw when the
    // program first reads; typed before that, Return would reach it as a line
    // feed. So the keys go in once the terminal is raw, or once the program
    // itself waits for it.
    void tippe(const std::string& tasten)
    {
        const bool liest = warte([this] {
            termios modus{};
            return (::tcgetattr(steuerung_, &modus) == 0 && (modus.c_lflag & ICANON) == 0) || liestSelbst();
        });
        EXPECT_TRUE(liest) << "the program does not read the terminal";
        prozess::SchreibeAlles(steuerung_, tasten);
    }

    // Whether the program waits for input: it sleeps in a read of the
    // terminal, or, where a console host reads the terminal for it (the
    // terminal is raw), it sleeps. False once it has ended.
    bool wartetAufEingabe()
    {
        return warte([this] {
            termios modus{};
            const bool konsolenHost = ::tcgetattr(steuerung_, &modus) == 0 && (modus.c_lflag & ICANON) == 0;
            return liestSelbst() || (konsolenHost && prozess::Zustand(pid_) == 'S');
        });
    }

    // Waits for the end of the program and returns its wait status, or -1
    // when it does not end in time.
    int ende()
    {
        const auto ende = Uhr::now() + frist;
        while (Uhr::now() < ende) {
            lies(std::chrono::milliseconds(20));
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                beendet_ = true;
                return status;
            }
        }
        return -1;
    }

    std::string text() const { return sichtbar(roh_); }

private:
    // Whether the program itself waits for the terminal's input: it sleeps in
    // a read of it, or, on a non-blocking terminal, where no read waits, in
    // poll; the WebAssembly program under Node.js, which has no poll for it,
    // sleeps in a pause.
    bool liestSelbst() const
    {
        if (prozess::SchlaeftImLesen(pid_, terminal_)) {
            return true;
        }
        const char* emulator = std::getenv("VARNOLT_EMULATOR");
        const bool unterNode = emulator != nullptr && std::string(emulator).find("node") != std::string::npos;
        return nichtBlockierend_ && (prozess::SchlaeftInPoll(pid_) || (unterNode && prozess::Zustand(pid_) == 'S'));
    }

    // Reads what the terminal shows until `bedingung()` holds: true then,
    // false once the program has ended or after `frist`.
    template <typename Bedingung>
    bool warte(Bedingung bedingung)
    {
        return prozess::WarteBis(pid_, [&] {
            lies(std::chrono::milliseconds(0));
            return bedingung();
        });
    }

    // One wait of at most `dauer` for output. False once the terminal is
    // closed on the program's side.
    bool lies(std::chrono::milliseconds dauer)
    {
        pollfd warte{steuerung_, POLLIN, 0};
        if (::poll(&warte, 1, static_cast<int>(dauer.count())) <= 0) {
            return true;
        }
        char puffer[4096];
        const ssize_t n = ::read(steuerung_, puffer, sizeof puffer);
        if (n <= 0) {
            std::this_thread::sleep_for(dauer);
            return false;
        }
        roh_.append(puffer, static_cast<std::size_t>(n));
        return true;
    }

    bool nichtBlockierend_ = false;
    int steuerung_ = -1;
    pid_t pid_ = -1;
    bool beendet_ = false;
    struct stat terminal_ {};  // the program's side of the terminal
    std::string fehlt_;
    std::string roh_;
    std::size_t gesehen_ = 0;
};

// The worked example, typed.
void tippeBeispiel(AmTerminal& terminal)
{
    // Each prompt, each line of the table and of the notice, in order; as
    // far as a blank at its end, which a terminal (Wine's console) need not
    // show.
    const auto gezeigt = [](const std::string& text) {
        const auto ende = text.find_last_not_of(' ');
        return ende + 1 == text.size() ? text + "\n" : text.substr(0, ende + 1);
    };
    const char* antworten[] = {"100\r", "10\r", "30\r"};
    for (std::size_t i = 0; i < texte::fragenListe.size(); ++i) {
        ASSERT_TRUE(terminal.warteAuf(gezeigt(texte::fragenListe[i]))) << terminal.text();
        terminal.tippe(antworten[i]);
    }
    std::istringstream zeilen(texte::beispielTabelle + texte::notiz);
    for (std::string zeile; std::getline(zeilen, zeile);) {
        if (!zeile.empty()) {
            ASSERT_TRUE(terminal.warteAuf(gezeigt(zeile))) << terminal.text();
        }
    }
    // The notice waits for Return: a read of the terminal that failed or
    // reported the end at once would end the program here.
    EXPECT_TRUE(terminal.wartetAufEingabe()) << terminal.text();
    terminal.tippe("\r");
    const int status = terminal.ende();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(Terminal, TypedAnswersGiveTheTable)
{
    if (!prozess::ZeigtSystemaufrufe()) {
        GTEST_SKIP() << "the system shows no system calls in /proc/PID/task/TID/syscall";
    }
    AmTerminal terminal;
    if (!terminal.fehlt().empty()) {
        GTEST_SKIP() << terminal.fehlt();
    }
    tippeBeispiel(terminal);
}

// A terminal that a program before left non-blocking: every read finds no
// input at once (EAGAIN), yet each prompt must still wait for its answer and
// the notice for Return, and the output must not lose what the terminal
// takes only a bit later.
TEST(Terminal, NonBlockingTerminalWaitsForEachAnswer)
{
    if (!prozess::ZeigtSystemaufrufe()) {
        GTEST_SKIP() << "the system shows no system calls in /proc/PID/task/TID/syscall";
    }
    AmTerminal terminal(true);
    if (!terminal.fehlt().empty()) {
        GTEST_SKIP() << terminal.fehlt();
    }
    tippeBeispiel(terminal);
}

}  // namespace
