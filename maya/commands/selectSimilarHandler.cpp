// Select similar. Still an empty named entry, so that its row and runtime command exist.
#include "rowHandlers.h"

void selectSimilarHandler() {}
