// Callbacks on Maya's UI: here, the model panels' 3D views.
#pragma once

#include <maya/MMessage.h>
#include <maya/MString.h>

class OPENMAYA_EXPORT MUiMessage : public MMessage {
  public:
    // Called after every render of the model panel's view, before its buffers are swapped, with the
    // panel's name, the view's GL context current, its camera matrices loaded and GL_BACK the draw
    // buffer. Fails for a name that is not a model panel. Remove it with MMessage::removeCallback.
    static MCallbackId add3dViewPostRenderMsgCallback(const MString& modelPanel,
                                                      MMessage::MStringFunction func,
                                                      void* clientData = nullptr,
                                                      MStatus* ReturnStatus = nullptr);
};
