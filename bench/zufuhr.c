/* Runs a program with its standard input fed from a pipe, as a shell pipeline
 * would, but without a shell, so that a timing holds little besides the
 * program itself:
 *   zufuhr TEXT PROGRAM [ARGUMENT...]      feeds TEXT, with "\n" read as a line feed
 *   zufuhr -n BYTES PROGRAM [ARGUMENT...]  feeds BYTES times "x", without a line end
 * Then closes the pipe, waits for the program and exits with its status. */
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

static int schreibeAlles(int fd, const char* daten, size_t laenge)
{
    while (laenge > 0) {
        const ssize_t n = write(fd, daten, laenge);
        if (n <= 0) {
            return -1;
        }
        daten += n;
        laenge -= (size_t)n;
    }
    return 0;
}

int main(int argc, char** argv)
{
    const int mitLaenge = argc >= 2 && strcmp(argv[1], "-n") == 0;
    const int programm = mitLaenge ? 3 : 2;
    if (argc <= programm) {
        return 2;
    }
    int rohr[2];
    if (pipe(rohr) != 0) {
        return 2;
    }
    signal(SIGPIPE, SIG_IGN); /* a program that stops reading just ends the feed */
    const pid_t kind = fork();
    if (kind < 0) {
        return 2;
    }
    if (kind == 0) {
        dup2(rohr[0], STDIN_FILENO);
        close(rohr[0]);
        close(rohr[1]);
        signal(SIGPIPE, SIG_DFL);
        execvp(argv[programm], argv + programm);
        _exit(127);
    }
    close(rohr[0]);

    if (mitLaenge) {
        unsigned long long rest = strtoull(argv[2], NULL, 10);
        static char puffer[1 << 16];
        memset(puffer, 'x', sizeof puffer);
        while (rest > 0) {
            const size_t stueck = rest < sizeof puffer ? (size_t)rest : sizeof puffer;
            if (schreibeAlles(rohr[1], puffer, stueck) != 0) {
                break;
            }
            rest -= stueck;
        }
    }
    else {
        const char* text = argv[1];
        char* puffer = malloc(strlen(text) + 1);
        size_t laenge = 0;
        if (puffer == NULL) {
            return 2;
        }
        for (size_t i = 0; text[i] != '\0'; ++i) {
            if (text[i] == '\\' && text[i + 1] == 'n') {
                puffer[laenge++] = '\n';
                ++i;
            }
            else {
                puffer[laenge++] = text[i];
            }
        }
        schreibeAlles(rohr[1], puffer, laenge);
        free(puffer);
    }
    close(rohr[1]);

    int status = 0;
    if (waitpid(kind, &status, 0) != kind) {
        return 2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
