// Callbacks on changes of the selection model.
#pragma once

#include <maya/MMessage.h>

class OPENMAYA_EXPORT MModelMessage : public MMessage {
  public:
    enum Message { kActiveListModified = 0 };
    static MCallbackId addCallback(Message message, MMessage::MBasicFunction func, void* clientData = nullptr,
                                   MStatus* ReturnStatus = nullptr);
};
