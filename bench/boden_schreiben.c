/* The floor of the table: a process that writes the bytes of the file named
 * by its argument to standard output, straight from the page cache, with as
 * few writes as the pipe takes. It does not read its standard input. */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        return 1;
    }
    size_t laenge = (size_t)info.st_size;
    if (laenge == 0) {
        return 0;
    }
    const char* daten = mmap(NULL, laenge, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (daten == MAP_FAILED) {
        return 1;
    }
    while (laenge > 0) {
        const ssize_t n = write(STDOUT_FILENO, daten, laenge);
        if (n <= 0) {
            return 1;
        }
        daten += n;
        laenge -= (size_t)n;
    }
    return 0;
}
