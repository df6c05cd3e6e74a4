// Callbacks on scene file events.
#pragma once

#include <maya/MMessage.h>

class OPENMAYA_EXPORT MSceneMessage : public MMessage {
  public:
    // Values run on from 0, so kLast is 28, the number of messages before it; a new message put
    // anywhere but just before kLast shifts the numbers that compiled plug-ins hold.
    enum Message {
        kSceneUpdate = 0,
        kBeforeNew,
        kAfterNew,
        kBeforeImport,
        kAfterImport,
        kBeforeOpen,
        kAfterOpen,
        kBeforeExport,
        kAfterExport,
        kBeforeSave,
        kAfterSave,
        kBeforeReference,
        kAfterReference,
        kBeforeRemoveReference,
        kAfterRemoveReference,
        kBeforeImportReference,
        kAfterImportReference,
        kBeforeExportReference,
        kAfterExportReference,
        kBeforeUnloadReference,
        kAfterUnloadReference,
        kBeforeSoftwareRender,
        kAfterSoftwareRender,
        kBeforeSoftwareFrameRender,
        kAfterSoftwareFrameRender,
        kSoftwareRenderInterrupted,
        kMayaInitialized,
        kMayaExiting,
        kLast
    };
    // Takes one message per call, so watching both sides of a save needs two calls, with
    // kBeforeSave and kAfterSave, and two ids to keep. The clientData pointer carries no type or
    // ownership; the caller keeps its target alive while the callback can fire.
    static MCallbackId addCallback(Message message, MMessage::MBasicFunction func, void* clientData = nullptr,
                                   MStatus* ReturnStatus = nullptr);
};
