/* Prints what a program sees of its environment and command line. */
#include <stdlib.h>
#include "../programs/probe_out.h"

int main(void) {
    char buf[8] = "unset";
    char whole[256];
    int i;
    for (i = 0; environ[i]; ++i) {
        out(environ[i]);
        out("\n");
    }
    out("--\n");
    out(getenv("first") ? getenv("first") : "(null)");
    out("\n");
    out(getenv("=c:") ? getenv("=c:") : "(null)");
    out("\n");
    out_int(_bgetcmd(NULL, 0));
    out("|");
    out_int(_bgetcmd(buf, 4));
    out("|");
    out(buf);
    out("|");
    out(getcmd(whole));
    out("|\n");
    return 0;
}
