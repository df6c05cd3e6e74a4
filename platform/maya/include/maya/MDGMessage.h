// Callbacks on nodes being added to or removed from the dependency graph.
#pragma once

#include <maya/MMessage.h>

class OPENMAYA_EXPORT MDGMessage : public MMessage {
  public:
    // nodeType "dependNode" matches every node.
    static MCallbackId addNodeAddedCallback(MMessage::MNodeFunction func,
                                            const MString& nodeType = "dependNode",
                                            void* clientData = nullptr, MStatus* ReturnStatus = nullptr);
    static MCallbackId addNodeRemovedCallback(MMessage::MNodeFunction func,
                                              const MString& nodeType = "dependNode",
                                              void* clientData = nullptr, MStatus* ReturnStatus = nullptr);
};
