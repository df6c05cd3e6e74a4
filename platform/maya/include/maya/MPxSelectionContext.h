// Base class of a tool that also selects. The selection behaviour comes with the scene; for now
// its event handlers do nothing.
#pragma once

#include <maya/MPxContext.h>

class OPENMAYA_EXPORT MPxSelectionContext : public MPxContext {
  public:
    MPxSelectionContext();
    ~MPxSelectionContext() override;

    MStatus doPress(MEvent& event) override;
    MStatus doRelease(MEvent& event) override;
    MStatus doDrag(MEvent& event) override;
    MStatus doHold(MEvent& event) override;
};
