// The head-up text of an interactive operation, drawn by the zemManip node during a parameter drag;
// it comes with the operations' own modes.
#include "topology_tools/zemPolyOpParams.h"

void drawPolyOpHud(zemPolyOpParams&, M3dView&) {}
