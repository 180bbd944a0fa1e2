/* Called by the static library's start-up, before main and before other
 * threads exist: stores the floating-point text routines in the hooks. */
#ifndef FPTEXT_INSTALL_H
#define FPTEXT_INSTALL_H
#ifdef __cplusplus
extern "C" {
#endif
void __brt_fptext_install(void);
#ifdef __cplusplus
}
#endif
#endif
