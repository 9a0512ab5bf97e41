/* Times two commands as whole processes against each other, for figures of a
 * few per cent that a timer running all of one command's runs before all of
 * the other's (hyperfine) would lose in the machine's drift between them:
 *   takt [-n RUNS] [-k COPIES] [-e TEXT] [-o FILE] -- A [ARG...] -- B [ARG...]
 * Each command's program is copied COPIES times (default 4) into a folder of
 * of its own ($TMPDIR, else /tmp; it must not be a tmpfs), and every copy is evicted from the page cache
 * (posix_fadvise(POSIX_FADV_DONTNEED)) and run once before the timing: so
 * each copy sits in the cache as an installed program does, read back from
 * the disk, not as the linker or cp left it, and one copy's placement in
 * memory does not weigh on the figure alone. With -k 0 the programs run
 * where they are. Then RUNS rounds, each running every copy of A and of B
 * once, the two in turns of order. Each run is posix_spawn and wait4, timed
 * from before the one to after the other; its standard input is a pipe that
 * holds TEXT ("\n" read as a line feed; empty without -e), closed behind it,
 * and its standard output is FILE (default /dev/null). A run that does not
 * end with status 0 stops the timing.
 * Prints the mean time of A, that of B (microseconds) and their ratio, then
 * the mean user and system time of A and of B (microseconds, as the kernel
 * counts them for wait4). Pin it
 * to one core (taskset -c N takt ...) so that both share the same one. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static const char* text = "";
static size_t textLaenge = 0;
static const char* ausgabe = "/dev/null";

static void fehler(const char* was)
{
    perror(was);
    exit(2);
}

/* Copies the file `von` to `nach`, executable, on the disk, out of the page
 * cache. */
static void kopiere(const char* von, const char* nach)
{
    const int ein = open(von, O_RDONLY);
    const int aus = open(nach, O_WRONLY | O_CREAT | O_TRUNC, 0755);
    if (ein < 0 || aus < 0) {
        fehler(von);
    }
    static char puffer[1 << 16];
    ssize_t n;
    while ((n = read(ein, puffer, sizeof puffer)) > 0) {
        if (write(aus, puffer, (size_t)n) != n) {
            fehler(nach);
        }
    }
    if (n < 0 || fsync(aus) != 0 || posix_fadvise(aus, 0, 0, POSIX_FADV_DONTNEED) != 0) {
        fehler(nach);
    }
    close(ein);
    close(aus);
}

/* The user and system time of all runs of a command, in nanoseconds. */
struct Verbrauch {
    double benutzer;
    double system;
};

static double nanosekunden(struct timeval zeit)
{
    return (double)zeit.tv_sec * 1e9 + (double)zeit.tv_usec * 1e3;
}

/* One run of `argv`; returns its time in nanoseconds and adds its user and
 * system time to `summe`. */
static double lauf(char** argv, struct Verbrauch* summe)
{
    int rohr[2];
    if (pipe(rohr) != 0) {
        fehler("pipe");
    }
    /* The text fits into the pipe, so it is all there before the start. */
    if (textLaenge > 0 && write(rohr[1], text, textLaenge) != (ssize_t)textLaenge) {
        fehler("write");
    }
    close(rohr[1]);
    const int aus = open(ausgabe, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (aus < 0) {
        fehler(ausgabe);
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&aktionen, aus, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    posix_spawn_file_actions_addclose(&aktionen, aus);

    struct timespec anfang, ende;
    clock_gettime(CLOCK_MONOTONIC, &anfang);
    pid_t kind;
    const int fehlerNummer = posix_spawnp(&kind, argv[0], &aktionen, NULL, argv, environ);
    if (fehlerNummer != 0) {
        errno = fehlerNummer;
        fehler(argv[0]);
    }
    int status = 0;
    struct rusage verbrauch;
    if (wait4(kind, &status, 0, &verbrauch) != kind) {
        fehler("wait4");
    }
    clock_gettime(CLOCK_MONOTONIC, &ende);
    posix_spawn_file_actions_destroy(&aktionen);
    summe->benutzer += nanosekunden(verbrauch.ru_utime);
    summe->system += nanosekunden(verbrauch.ru_stime);
    close(rohr[0]);
    close(aus);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s ended with status %d\n", argv[0], status);
        exit(1);
    }
    return (double)(ende.tv_sec - anfang.tv_sec) * 1e9 + (double)(ende.tv_nsec - anfang.tv_nsec);
}

/* The path of the program that `name` runs, as posix_spawnp finds it. */
static char* pfad(const char* name)
{
    if (strchr(name, '/') != NULL) {
        return strdup(name);
    }
    const char* suche = getenv("PATH");
    char* ordner = strdup(suche != NULL ? suche : "/usr/bin:/bin");
    for (char* teil = strtok(ordner, ":"); teil != NULL; teil = strtok(NULL, ":")) {
        char* kandidat = malloc(strlen(teil) + strlen(name) + 2);
        sprintf(kandidat, "%s/%s", teil, name);
        if (access(kandidat, X_OK) == 0) {
            free(ordner);
            return kandidat;
        }
        free(kandidat);
    }
    fprintf(stderr, "%s: not found\n", name);
    exit(2);
}

/* The command lines of the copies: argv with argv[0] replaced. */
static char*** kopien(char** argv, int anzahl, const char* ordner, char name)
{
    char*** ergebnis = calloc((size_t)(anzahl > 0 ? anzahl : 1), sizeof *ergebnis);
    if (anzahl == 0) {
        ergebnis[0] = argv;
        return ergebnis;
    }
    int argc = 0;
    while (argv[argc] != NULL) {
        ++argc;
    }
    char* quelle = pfad(argv[0]);
    for (int k = 0; k < anzahl; ++k) {
        char** zeile = calloc((size_t)argc + 1, sizeof *zeile);
        memcpy(zeile, argv, (size_t)argc * sizeof *zeile);
        zeile[0] = malloc(strlen(ordner) + 16);
        sprintf(zeile[0], "%s/%c%d", ordner, name, k);
        kopiere(quelle, zeile[0]);
        ergebnis[k] = zeile;
    }
    free(quelle);
    return ergebnis;
}

static void entferne(char*** zeilen, int anzahl)
{
    for (int k = 0; k < anzahl; ++k) {
        unlink(zeilen[k][0]);
    }
}

int main(int argc, char** argv)
{
    int laeufe = 1000;
    int anzahl = 4;
    int i = 1;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc) {
            return 2;
        }
        if (strcmp(argv[i], "-n") == 0) {
            laeufe = atoi(argv[++i]);
        }
        else if (strcmp(argv[i], "-k") == 0) {
            anzahl = atoi(argv[++i]);
        }
        else if (strcmp(argv[i], "-o") == 0) {
            ausgabe = argv[++i];
        }
        else if (strcmp(argv[i], "-e") == 0) {
            const char* roh = argv[++i];
            char* puffer = malloc(strlen(roh) + 1);
            size_t laenge = 0;
            for (size_t j = 0; roh[j] != '\0'; ++j) {
                if (roh[j] == '\\' && roh[j + 1] == 'n') {
                    puffer[laenge++] = '\n';
                    ++j;
                }
                else {
                    puffer[laenge++] = roh[j];
                }
            }
            text = puffer;
            textLaenge = laenge;
        }
        else {
            return 2;
        }
    }
    /* argv[i] is the first "--"; the second splits A from B. */
    char** a = argv + i + 1;
    int trenner = i + 1;
    while (trenner < argc && strcmp(argv[trenner], "--") != 0) {
        ++trenner;
    }
    if (i >= argc || trenner >= argc || trenner == i + 1 || trenner + 1 >= argc || laeufe < 1 || anzahl < 0) {
        fprintf(stderr, "usage: takt [-n RUNS] [-k COPIES] [-e TEXT] [-o FILE] -- A [ARG...] -- B [ARG...]\n");
        return 2;
    }
    argv[trenner] = NULL;
    char** b = argv + trenner + 1;

    const char* tmp = getenv("TMPDIR");
    char ordner[4096];
    snprintf(ordner, sizeof ordner, "%s/taktXXXXXX", tmp != NULL && tmp[0] != '\0' ? tmp : "/tmp");
    if (anzahl > 0 && mkdtemp(ordner) == NULL) {
        fehler("mkdtemp");
    }
    char*** kopienA = kopien(a, anzahl, ordner, 'a');
    char*** kopienB = kopien(b, anzahl, ordner, 'b');
    const int spalten = anzahl > 0 ? anzahl : 1;
    struct Verbrauch verbrauchA = {0, 0};
    struct Verbrauch verbrauchB = {0, 0};
    for (int k = 0; k < spalten; ++k) {
        lauf(kopienA[k], &verbrauchA); /* the one exec that reads the copy back */
        lauf(kopienB[k], &verbrauchB);
    }
    verbrauchA = verbrauchB = (struct Verbrauch){0, 0};

    double summeA = 0;
    double summeB = 0;
    for (int r = 0; r < laeufe; ++r) {
        for (int k = 0; k < spalten; ++k) {
            if ((r + k) % 2 == 0) {
                summeA += lauf(kopienA[k], &verbrauchA);
                summeB += lauf(kopienB[k], &verbrauchB);
            }
            else {
                summeB += lauf(kopienB[k], &verbrauchB);
                summeA += lauf(kopienA[k], &verbrauchA);
            }
        }
    }
    if (anzahl > 0) {
        entferne(kopienA, anzahl);
        entferne(kopienB, anzahl);
        rmdir(ordner);
    }
    const double n = (double)laeufe * spalten;
    printf("%.2f %.2f %.4f %.2f %.2f %.2f %.2f\n", summeA / n / 1e3, summeB / n / 1e3, summeA / summeB,
           verbrauchA.benutzer / n / 1e3, verbrauchA.system / n / 1e3, verbrauchB.benutzer / n / 1e3,
           verbrauchB.system / n / 1e3);
    return 0;
}
