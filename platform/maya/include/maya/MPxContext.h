// Base class of a plug-in's interactive tool. The defaults do nothing.
#pragma once

#include <maya/MCursor.h>
#include <maya/MDoubleArray.h>
#include <maya/MEvent.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

class MPxToolCommand;

namespace mayasim {
namespace detail {
struct ContextAccess;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MPxContext {
  public:
    enum ImageIndex { kImage1 = 0, kImage2, kImage3 };

    MPxContext();
    virtual ~MPxContext();

    virtual void toolOnSetup(MEvent& event);
    // Deletes the manipulators the tool added.
    virtual void toolOffCleanup();
    virtual MStatus doPress(MEvent& event);
    virtual MStatus doRelease(MEvent& event);
    virtual MStatus doDrag(MEvent& event);
    virtual MStatus doHold(MEvent& event);
    virtual MStatus doEnterRegion(MEvent& event);
    virtual MStatus helpStateHasChanged(MEvent& event);
    virtual void deleteAction();
    virtual void completeAction();
    virtual void abortAction();
    virtual MStatus addManipulator(const MObject& manipulator);
    virtual MStatus deleteManipulators();
    // A new instance of the tool command registered with this context's context command; the
    // context keeps it until it is finalized or cancelled.
    virtual MPxToolCommand* newToolCommand();
    virtual void getClassName(MString& name) const;
    virtual bool processNumericalInput(const MDoubleArray& values, const MIntArray& flags, bool isAbsolute);
    virtual bool feedbackNumericalInput() const;
    virtual MSyntax::MArgType argTypeNumericalInput(unsigned int index) const;

    // Shown in Maya's help line while this tool is current.
    MStatus setHelpString(const MString& text);
    MStatus setTitleString(const MString& text);
    MString titleString() const;
    MStatus setImage(const MString& image, ImageIndex index);
    MString image(ImageIndex index, MStatus* ReturnStatus = nullptr) const;
    // The tool's cursor (MCursor::defaultCursor until set), shown at once while the tool is current.
    MStatus setCursor(const MCursor& cursor);

    struct Data;

  protected:
    // Whether the numeric field's entry was left as it is (typed as "."): flags[entry] set, or no entry.
    bool ignoreEntry(const MIntArray& flags, unsigned int entry) const;

  private:
    MPxContext(const MPxContext&) = delete;
    MPxContext& operator=(const MPxContext&) = delete;
    friend struct mayasim::detail::ContextAccess;
    Data* data_;
};
