// Callbacks on the commands that run and on what the script editor shows.
#pragma once

#include <maya/MMessage.h>

class OPENMAYA_EXPORT MCommandMessage : public MMessage {
  public:
    enum MessageType { kHistory, kDisplay, kInfo, kWarning, kError, kResult, kStackTrace };
    typedef void (*MMessageFunction)(const MString& message, MCommandMessage::MessageType messageType,
                                     void* clientData);

    // Called with the text of each line shown (without the "// Error: " style decoration).
    static MCallbackId addCommandOutputCallback(MMessageFunction func, void* clientData = nullptr,
                                                MStatus* ReturnStatus = nullptr);
    // Called with the text of each command call (a host or plug-in command, not a MEL procedure) just
    // before the command runs, from MEL or executeCommand, nested calls included.
    static MCallbackId addCommandCallback(MMessage::MStringFunction func, void* clientData = nullptr,
                                          MStatus* ReturnStatus = nullptr);
};
