#include "part.h"
int answer(void) { return 42; }
