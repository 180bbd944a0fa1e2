/* A program linked against plugin.dll through its import library. */
#include <string.h>
#include "check.h"

__declspec(dllimport) int plugin_state(void);
__declspec(dllimport) int plugin_describe(char *buf, size_t size);

int main(void) {
    char buf[64];
    CHECK(plugin_state() == 1);
    CHECK(plugin_describe(buf, sizeof buf) == 17 && strcmp(buf, "plugin attached 1") == 0);
    CHECK(plugin_describe(buf, 7) == 17 && strcmp(buf, "plugin") == 0);
    return CHECK_DONE("plugin");
}
