// Base of Maya's message classes: callback signatures and callback removal.
#pragma once

#include <maya/MCallbackIdArray.h>
#include <maya/MObject.h>
#include <maya/MString.h>

class OPENMAYA_EXPORT MMessage {
  public:
    typedef void (*MBasicFunction)(void* clientData);
    typedef void (*MNodeFunction)(MObject& node, void* clientData);
    typedef void (*MStringFunction)(const MString& str, void* clientData);
    typedef void (*MNodeStringFunction)(MObject& node, const MString& str, void* clientData);

    static MStatus removeCallback(MCallbackId id);
    static MStatus removeCallbacks(MCallbackIdArray& ids);
    // The id of the callback that is running, 0 outside callbacks.
    static MCallbackId currentCallbackId(MStatus* ReturnStatus = nullptr);
    static MStatus nodeCallbacks(const MObject& node, MCallbackIdArray& ids);
};
