/* Shared by the defining and the calling source, so both agree on the type. */
int answer(void);
