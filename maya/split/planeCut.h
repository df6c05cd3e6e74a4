// The plane cut: the cut mode's two-point screen line becomes a plane through the eye that cuts, with
// polyCut, the faces the line crosses on every hilited mesh (or exactly the selected faces).
#pragma once

class vLCutManipulator;

// Runs only for a two-point drawnLine; clears the line and refreshes the views whatever it cut. The
// user's selection settings, and in orthographic views the active selection the screen probes
// replace, are back as they were before the polyCut commands are queued on idle.
void performPlaneCut(vLCutManipulator& manip);
