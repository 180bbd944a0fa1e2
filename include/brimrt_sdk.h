/* Internal interface between the start-up objects and the SDK's static
 * library (libbrimc.a), which every program built with brimcc links. */
#ifndef _BRIMRT_SDK_H_INCLUDED
#define _BRIMRT_SDK_H_INCLUDED
#ifdef __cplusplus
extern "C" {
#endif

/* Installs what the static library provides to the run-time (such as the
 * floating-point text routines); called by the start-up before main. */
void __brt_sdk_init(void);

#ifdef __cplusplus
}
#endif
#endif
