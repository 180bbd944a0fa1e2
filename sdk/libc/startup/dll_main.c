/* The DllMain of a DLL that has none of its own: attaching succeeds. */
int __attribute__((stdcall)) DllMain(void *instance, unsigned long reason, void *reserved) {
    (void)instance; (void)reason; (void)reserved;
    return 1;
}
