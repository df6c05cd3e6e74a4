// The embedded MEL procedures as the start-up executes them.
#include "embeddedMelProcs.h"

const MString gEmbeddedMelProcs(kEmbeddedMelProcsText);
