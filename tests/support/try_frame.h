/* A function with guarded blocks as the compiler lays it out, for tests:
 * try_frame_run builds the registration record in its frame, links it with
 * __TryInit (or __TryInit2), runs the script's body inside it and unlinks
 * it with __TryFini. The scope table is the script's; its code addresses
 * come from try_filters1 (first form), try_filters2 (second form) and
 * try_terminations, one per scope index 0 to 3. The body enters a scope by
 * storing its index in the record's current scope, as compiled code does.
 *
 * A filter of scope k calls script->filter(script, k, pointers) and hands
 * the verdict to __Except; its handler block calls script->handler_block
 * (when set) and makes try_frame_run return k.
 * A termination block of scope k calls script->termination(script, k,
 * record). try_frame_run returns -1 when the body returns. */
#ifndef TRY_FRAME_H
#define TRY_FRAME_H

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)
struct try_scope {
    unsigned char enclosing;
    unsigned char kind; /* 0 filter, 1 termination */
    void *code;
};
#pragma pack(pop)

struct try_rec {
    struct try_rec *next;
    void *handler;
    unsigned long frame;
    const struct try_scope *scopes;
    unsigned char current, unwinding, target, reserved;
    void *exception_information;
    void *exception_pointers;
};

struct try_script {
    const struct try_scope *scopes;
    int form; /* 1 or 2 */
    void (*body)(struct try_script *, struct try_rec *);
    int (*filter)(struct try_script *, int scope, void *pointers);
    void (*termination)(struct try_script *, int scope, struct try_rec *);
    void *user;
    unsigned long block_sp;    /* ESP at the start of the last handler block */
    struct try_rec *record;    /* the record of the last run */
    /* Called from the handler block of scope k, when set. */
    void (*handler_block)(struct try_script *, int scope, struct try_rec *);
};

int try_frame_run(struct try_script *script);

extern void *const try_filters1[4];
extern void *const try_filters2[4];
extern void *const try_terminations[4];

#ifdef __cplusplus
}
#endif
#endif
