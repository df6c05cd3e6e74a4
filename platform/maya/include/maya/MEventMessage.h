// Callbacks on Maya's named events ("Undo", "ToolChanged", "quitApplication", ...).
#pragma once

#include <maya/MMessage.h>
#include <maya/MStringArray.h>

class OPENMAYA_EXPORT MEventMessage : public MMessage {
  public:
    // Fails for a name that is not one of Maya's events.
    static MCallbackId addEventCallback(const MString& event, MMessage::MBasicFunction func,
                                        void* clientData = nullptr, MStatus* ReturnStatus = nullptr);
    static void getEventNames(MStringArray& eventNames);
};
