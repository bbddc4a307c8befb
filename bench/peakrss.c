/* Runs a program and reports its peak resident set in KiB.
 *
 * The kernel's figure for a child (ru_maxrss) includes the memory of the
 * process it was forked from, up to its exec: a child forked from Python
 * would count Python. This helper is small and built static, so what it
 * hands down is a few pages, and the figure is the program's own.
 * Usage: peakrss OUTFILE PROGRAM [ARGS...]; exits as the program did. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fputs("usage: peakrss OUTFILE PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  /* The terminal's signals are for the program. */
  signal(SIGINT, SIG_IGN);
  signal(SIGQUIT, SIG_IGN);
  int status = 0;
  struct rusage ru;
  if (wait4(pid, &status, 0, &ru) != pid) return 2;
  FILE* out = fopen(argv[1], "w");
  if (out != NULL) {
    fprintf(out, "%ld\n", ru.ru_maxrss);
    fclose(out);
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
