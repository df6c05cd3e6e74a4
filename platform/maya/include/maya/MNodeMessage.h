// Callbacks on events of one node. They fire once nodes exist in the scene.
#pragma once

#include <maya/MMessage.h>

class OPENMAYA_EXPORT MNodeMessage : public MMessage {
  public:
    static MCallbackId addNodeDirtyCallback(MObject& node, MMessage::MBasicFunction func,
                                            void* clientData = nullptr, MStatus* ReturnStatus = nullptr);
    static MCallbackId addNodePreRemovalCallback(MObject& node, MMessage::MBasicFunction func,
                                                 void* clientData = nullptr, MStatus* ReturnStatus = nullptr);
    static MCallbackId addNameChangedCallback(MObject& node, MMessage::MNodeStringFunction func,
                                              void* clientData = nullptr, MStatus* ReturnStatus = nullptr);
};
