// Callbacks on polygon meshes. They fire once meshes exist in the scene.
#pragma once

#include <maya/MMessage.h>

class OPENMAYA_EXPORT MPolyMessage : public MMessage {
  public:
    static MCallbackId addPolyTopologyChangedCallback(MObject& node, MMessage::MNodeFunction func,
                                                      void* clientData = nullptr,
                                                      MStatus* ReturnStatus = nullptr);
};
