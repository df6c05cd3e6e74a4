// The transform snapshot: loading a selection, copying, restoring and applying.
#include "transformSnapshot.h"

bool symMeshInSnapshot = false;
bool softSelListValid = false;

zemTransformSnapshot::~zemTransformSnapshot() = default;
