// The tool context's side of zemCtx's parser flags, and the connect values.
#include "zemCtxContextLinks.h"

#include "zemManipContext.h"

zemConnectOptions connectOptions;

// The context keeps manipHidden, multiComponentMode and setSelectionMode itself; these forward to it.
void setContextManipHidden(bool) {}

void setContextMultiComponentMode(bool) {}

void setContextSelectionMode(const char*) {}
