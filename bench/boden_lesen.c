/* The floor of the dialogue: a process that reads its standard input to the
 * end and exits. What remains is the cost of starting and ending a process. */
#include <unistd.h>

int main(void)
{
    char puffer[4096];
    while (read(STDIN_FILENO, puffer, sizeof puffer) > 0) {
    }
    return 0;
}
