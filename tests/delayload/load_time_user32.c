/* A DLL that imports user32 at load time, as brimrt.dll must not: the
 * import check has to reject it. */
__declspec(dllimport) int __stdcall MessageBoxA(void *owner, const char *text, const char *caption,
                                                unsigned type);

int __stdcall load_time_user32_entry(void *module, unsigned long reason, void *reserved) {
    (void)module, (void)reserved;
    return reason == 0xFFFF ? MessageBoxA(0, "", "", 0) : 1;
}
