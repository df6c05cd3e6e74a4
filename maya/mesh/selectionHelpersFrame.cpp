// Framing the active view on one face: the camera turns to look straight at the face, then Maya
// frames the face alone without its camera animation.
#include <maya/M3dView.h>
#include <maya/MFnCamera.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MMatrix.h>
#include <maya/MSelectionList.h>
#include <maya/MVector.h>

#include <cmath>

#include "manipulators/alignedAxisFrame.h"
#include "mesh/selectionHelpers.h"

namespace {

// Of the two side axes of a frame around the view direction, the one nearer world Y, pointing up.
MVector upVectorFor(const MVector& viewDirection) {
    MMatrix frame;
    alignedAxisFrame(frame, viewDirection);
    const MVector worldUp(0, 1, 0);
    const MVector first(frame[0][0], frame[0][1], frame[0][2]);
    const MVector second(frame[1][0], frame[1][1], frame[1][2]);
    const MVector up = std::fabs(first * worldUp) > std::fabs(second * worldUp) ? first : second;
    return up * worldUp < 0 ? -up : up;
}

}  // namespace

void frameFace(const MDagPath& mesh, MItMeshPolygon& face) {
    M3dView view = M3dView::active3dView();
    MDagPath cameraPath;
    view.getCamera(cameraPath);
    MFnCamera camera(cameraPath);

    MVector normal;
    face.getNormal(normal, MSpace::kWorld);
    const MVector viewDirection = -normal;
    const MPoint eye = camera.eyePoint(MSpace::kWorld);
    double horizontalFov = 0, verticalFov = 0;
    camera.getPortFieldOfView(view.portWidth(), view.portHeight(), horizontalFov, verticalFov);
    camera.set(eye, viewDirection, upVectorFor(viewDirection), horizontalFov, camera.aspectRatio());

    MSelectionList saved;
    MGlobal::getActiveSelectionList(saved);
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(MFn::kMeshPolygonComponent);
    fn.addElement(static_cast<int>(face.index()));
    MSelectionList only;
    only.add(mesh, component);
    MGlobal::setActiveSelectionList(only);
    MGlobal::executeCommand(
        "{ $animRoll = `optionVar -q animateRoll`; optionVar -iv animateRoll 0; FrameSelected; optionVar -iv "
        "animateRoll $animRoll; } ");
    MGlobal::setActiveSelectionList(saved);
}
