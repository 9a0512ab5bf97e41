/* The floor of the short dialogue (100, 10, 30, Return): a process that makes
 * the same reads and writes as the program does for it, in the same order,
 * and nothing else. What remains is the cost of starting and ending a
 * process and of those system calls. */
#include <string.h>
#include <unistd.h>

static void schreibe(const char* text)
{
    if (write(STDOUT_FILENO, text, strlen(text)) < 0) {
        _exit(1);
    }
}

int main(void)
{
    char puffer[4096];
    schreibe("Kreditsumme: ");
    if (read(STDIN_FILENO, puffer, sizeof puffer) < 0) {
        return 1;
    }
    schreibe("Zinssatz: ");
    schreibe("Tilgung: ");
    schreibe(
        "1.Jahr Restkredit: 80.000000, gezahlte Zinsen: 10.000000\n"
        "2.Jahr Restkredit: 58.000000, gezahlte Zinsen: 18.000000\n"
        "3.Jahr Restkredit: 33.800000, gezahlte Zinsen: 23.800000\n"
        "4.Jahr Restkredit: 7.180000, gezahlte Zinsen: 27.180000\n"
        "5.Jahr Restkredit: -22.102000, gezahlte Zinsen: 27.898000\n");
    schreibe("\nDamit sich dieses Fenster nicht sofort schliesst");
    schreibe("\nmuss anders als bei Ihrem Java-Programm die ");
    schreibe("\n<Return>-Taste zum Beenden und Schliessen des Fensters");
    schreibe("\ngedrueckt werden.\n");
    return 0;
}
