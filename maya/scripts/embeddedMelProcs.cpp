// The text of the embedded MEL procedures.
#include "embeddedMelProcs.h"

const MString gEmbeddedMelProcs("");
