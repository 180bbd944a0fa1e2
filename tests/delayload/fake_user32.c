/* A user32.dll that exports none of user32's functions; the tests put it
 * beside a copy of the probe program. */
int __stdcall fake_user32_entry(void *module, unsigned long reason, void *reserved) {
    (void)module, (void)reason, (void)reserved;
    return 1;
}

__declspec(dllexport) int not_a_window_function(void) { return 0; }
