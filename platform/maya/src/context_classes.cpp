// MPxContext, MPxContextCommand and MEvent.
#include <maya/MEvent.h>
#include <maya/MPxContext.h>
#include <maya/MPxContextCommand.h>
#include <maya/MPxManipContainer.h>
#include <maya/MPxToolCommand.h>

#include <algorithm>

#include "command_access.h"
#include "context_data.h"
#include "nodes.h"
#include "registry.h"

using namespace mayasim::detail;

// ------------------------------------------------------------------------------------------------
// MPxContext

MPxContext::MPxContext() : data_(new Data) {}

// Frees what the context still holds: its manipulator nodes and the tool commands that were
// neither finalized nor cancelled. Finished ones left the list through forgetToolCommand and have
// another owner by now. data_ goes last because both lists live in it.
MPxContext::~MPxContext() {
    for (MObject& m : data_->manipulators) destroyNode(m);
    for (MPxCommand* cmd : data_->toolCommands) delete cmd;
    delete data_;
}

void MPxContext::toolOnSetup(MEvent&) {}
// switchTool calls this when the user leaves the tool. An override that skips this base version
// keeps its manipulators until deleteManipulators is called or the context is destroyed.
void MPxContext::toolOffCleanup() {
    deleteManipulators();
}
// This and the other event handlers accept the event and do nothing, so a tool overrides just the
// ones it uses.
MStatus MPxContext::doPress(MEvent&) {
    return MS::kSuccess;
}
MStatus MPxContext::doRelease(MEvent&) {
    return MS::kSuccess;
}
MStatus MPxContext::doDrag(MEvent&) {
    return MS::kSuccess;
}
MStatus MPxContext::doHold(MEvent&) {
    return MS::kSuccess;
}
MStatus MPxContext::doEnterRegion(MEvent&) {
    return MS::kSuccess;
}
MStatus MPxContext::helpStateHasChanged(MEvent&) {
    return MS::kSuccess;
}
void MPxContext::deleteAction() {}
void MPxContext::completeAction() {}
void MPxContext::abortAction() {}

// Keeps the manipulator for drawing and for later destruction. The same object is listed once, so
// destroyNode is not called on it twice; adding it again still succeeds.
MStatus MPxContext::addManipulator(const MObject& manipulator) {
    if (manipulator.isNull()) return MS::kInvalidParameter;
    auto& list = data_->manipulators;
    if (std::find(list.begin(), list.end(), manipulator) == list.end()) list.push_back(manipulator);
    return MS::kSuccess;
}

MStatus MPxContext::deleteManipulators() {
    std::vector<MObject> list;
    // The member list is emptied before any node is destroyed, so a manipulator added during the
    // loop goes into the new list and does not disturb the one being walked.
    list.swap(data_->manipulators);
    for (MObject& m : list) destroyNode(m);
    return MS::kSuccess;
}

namespace mayasim {
namespace detail {

// Draws the manipulators of the current tool, which may be a built-in one, since
// currentContextObject covers both kinds.
void drawContextManipulators(M3dView& view, M3dView::DisplayStyle style) {
    MPxContext* context = currentContextObject();
    if (!context) return;
    // A container's draw may make or delete manipulators: draw from a copy of the list.
    const std::vector<MObject> list = ContextAccess::data(*context).manipulators;
    // dynamic_cast gives null for a null pointer and for a node of another class, so such an entry
    // is skipped.
    for (const MObject& m : list)
        if (auto* container = dynamic_cast<MPxManipContainer*>(nodeOfObject(m)))
            container->draw(view, MDagPath(), style, M3dView::kActive);
}

}  // namespace detail
}  // namespace mayasim

// Makes the command that was registered together with the context command, looked up by name at
// each call. It gives null if there is no such name, the registration is gone or the creator
// fails. The context owns the command until finalize or cancel.
MPxToolCommand* MPxContext::newToolCommand() {
    CommandReg* reg = data_->toolCommand.empty() ? nullptr : findCommand(data_->toolCommand);
    if (!reg) return nullptr;
    auto* cmd = static_cast<MPxToolCommand*>(reg->creator());
    if (!cmd) return nullptr;
    MPxCommand::Data& d = CommandAccess::data(*cmd);
    d.syntax = reg->syntax;
    // This link sets a tool command apart from one run by MEL: cancel and doFinalize do their work
    // only when it is set.
    d.context = this;
    if (d.commandString.length() == 0) d.commandString = reg->name.c_str();
    data_->toolCommands.push_back(cmd);
    return cmd;
}

// By default this is the name of the context command. runContextCommand stores it after makeObj
// returns, so it is still empty in the context's constructor.
void MPxContext::getClassName(MString& name) const {
    name = data_->contextCommand.c_str();
}
bool MPxContext::processNumericalInput(const MDoubleArray&, const MIntArray&, bool) {
    return false;
}
// An entry beyond the end of the flags is ignored like one with a nonzero flag. With flags {0, 1},
// entry 0 is used while entries 1 and 2 are ignored.
bool MPxContext::ignoreEntry(const MIntArray& flags, unsigned int entry) const {
    return entry >= flags.length() || flags[entry] != 0;
}
bool MPxContext::feedbackNumericalInput() const {
    return false;
}
MSyntax::MArgType MPxContext::argTypeNumericalInput(unsigned int) const {
    return MSyntax::kNoArg;
}

MStatus MPxContext::setHelpString(const MString& text) {
    data_->help = text.asChar();
    return MS::kSuccess;
}
MStatus MPxContext::setTitleString(const MString& text) {
    data_->title = text.asChar();
    return MS::kSuccess;
}
MString MPxContext::titleString() const {
    return data_->title.c_str();
}
// images has three slots, and this check keeps a bad index from writing outside them.
MStatus MPxContext::setImage(const MString& image, ImageIndex index) {
    if (index < kImage1 || index > kImage3) return MS::kInvalidParameter;
    data_->images[index] = image.asChar();
    return MS::kSuccess;
}
// A bad index gives an empty string; the caller can tell it from an image that was not set by
// passing ReturnStatus, which may be null.
MString MPxContext::image(ImageIndex index, MStatus* ReturnStatus) const {
    bool ok = index >= kImage1 && index <= kImage3;
    if (ReturnStatus) *ReturnStatus = ok ? MS::kSuccess : MS::kInvalidParameter;
    return ok ? MString(data_->images[index].c_str()) : MString();
}
// The pointer on screen changes at once only if this is the current tool, so a context in the
// background does not alter the pointer of the active one.
MStatus MPxContext::setCursor(const MCursor& cursor) {
    data_->cursor = cursor;
    if (currentContextObject() == this) SetCursor(cursor.cursor_);
    return MS::kSuccess;
}

// ------------------------------------------------------------------------------------------------
// MPxContextCommand

MPxContextCommand::MPxContextCommand() : data_(new Data) {}
MPxContextCommand::~MPxContextCommand() {
    delete data_;
}
// runFlags calls this for an edit and also at creation, where a failure destroys the new context.
MStatus MPxContextCommand::doEditFlags() {
    return MS::kSuccess;
}
MStatus MPxContextCommand::doQueryFlags() {
    return MS::kSuccess;
}
// Has to be overridden: on null, runContextCommand reports an error and makes no instance.
MPxContext* MPxContextCommand::makeObj() {
    return nullptr;
}
// Called once the common flags are stored, so an override adds its own to them.
MStatus MPxContextCommand::appendSyntax() {
    return MS::kSuccess;
}

MSyntax MPxContextCommand::syntax(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return data_->syntax;
}
// Holds the call's arguments only while runFlags is inside doEditFlags or doQueryFlags; at other
// times it is a default parser.
MArgParser MPxContextCommand::parser(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return data_->parser;
}

// This and the setters below forward to MPxCommand and add a status. runContextCommand returns
// what they set after an edit or query, but answers a creation with the context's name.
MStatus MPxContextCommand::clearResult() {
    MPxCommand::clearResult();
    return MS::kSuccess;
}
MStatus MPxContextCommand::setResult(bool result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}
MStatus MPxContextCommand::setResult(int result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}
MStatus MPxContextCommand::setResult(double result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}
MStatus MPxContextCommand::setResult(const char* result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}
MStatus MPxContextCommand::setResult(const MString& result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}
MStatus MPxContextCommand::setResult(const MIntArray& result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}
MStatus MPxContextCommand::setResult(const MDoubleArray& result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}
MStatus MPxContextCommand::setResult(const MStringArray& result) {
    MPxCommand::setResult(result);
    return MS::kSuccess;
}
MStatus MPxContextCommand::appendToResult(int result) {
    MPxCommand::appendToResult(result);
    return MS::kSuccess;
}
MStatus MPxContextCommand::appendToResult(double result) {
    MPxCommand::appendToResult(result);
    return MS::kSuccess;
}
MStatus MPxContextCommand::appendToResult(const MString& result) {
    MPxCommand::appendToResult(result);
    return MS::kSuccess;
}

// ------------------------------------------------------------------------------------------------
// MEvent

MEvent::MEvent() : x_(0), y_(0), button_(kLeftMouse), modifiers_(0) {}
MEvent::~MEvent() = default;
MStatus MEvent::getPosition(short& x, short& y) const {
    x = x_;
    y = y_;
    return MS::kSuccess;
}
MStatus MEvent::setPosition(short x, short y) {
    x_ = x;
    y_ = y;
    return MS::kSuccess;
}
MEvent::MouseButtonType MEvent::mouseButton(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return button_;
}
// Looks at the keys only; the mouse button plays no part.
bool MEvent::isModifierNone(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return modifiers_ == 0;
}
// A key is tested as a bit of the mask, so shift and control can both be true for one event.
bool MEvent::isModifierShift(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return (modifiers_ & shiftKey) != 0;
}
bool MEvent::isModifierControl(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return (modifiers_ & controlKey) != 0;
}
// Compares the stored button and not the modifier bits, so this and the left button test cannot
// both be true.
bool MEvent::isModifierMiddleMouseButton(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return button_ == kMiddleMouse;
}
bool MEvent::isModifierLeftMouseButton(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return button_ == kLeftMouse;
}
// Replaces the whole mask, so a key set earlier is cleared.
MStatus MEvent::setModifiers(ModifierType modifiers) {
    modifiers_ = modifiers;
    return MS::kSuccess;
}
// Takes several keys at once, for example shiftKey | controlKey.
MStatus MEvent::setModifiers(unsigned int modifiers) {
    modifiers_ = modifiers;
    return MS::kSuccess;
}
