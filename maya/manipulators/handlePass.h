// The GL frame in which the move, rotate, scale and pivot modes draw their handles: drawn over the
// scene (lighting off, depth range (0, 0), every fragment passing), or in GL selection mode with a pick
// square around the tracked cursor. The model-view matrix is translated to the manipulator position
// for the handles; everything is put back at the end.
#pragma once

#include <maya/M3dView.h>
#include <maya/MPoint.h>

class zemHandlePass {
  public:
    // Which record wins a pick.
    enum Rule { kFirstHit, kNearestHit };
    // Where a handle lies when it overlaps another under the cursor. The nearest hit takes the highest
    // layer first and the smallest depth only within it: a face-on centre square must beat the
    // edge-on rings crossing it nearer the camera, and a ring the disc it shares a depth with.
    enum Layer { kBelow = -1, kLevel = 0, kAbove = 1 };

    // Begins the pass between the view's beginGL and endGL. `setViewport` sets the viewport to the
    // whole port first.
    zemHandlePass(M3dView& view, bool picking, bool setViewport, const MPoint& position);
    ~zemHandlePass();
    zemHandlePass(const zemHandlePass&) = delete;
    zemHandlePass& operator=(const zemHandlePass&) = delete;

    bool picking() const { return picking_; }
    // The name the following handle is picked by, and its layer.
    void name(unsigned int handle, Layer layer = kLevel);
    // Ends the pass; when picking, the handle the rule chooses (0 none). Once only; the destructor
    // ends a pass that was not ended.
    int finish(Rule rule);

  private:
    M3dView& view_;
    bool picking_;
    bool finished_ = false;
    unsigned int buffer_[32];
    signed char layers_[16] = {};  // by name; names past the table lie level
    unsigned char lighting_ = 0;
    double depthRange_[2] = {0, 1};
    int depthFunction_ = 0;
};
