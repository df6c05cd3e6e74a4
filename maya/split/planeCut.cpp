// The plane cut: sampling the line pixel by pixel against the hilited meshes, then one polyCut per mesh.
#include "split/planeCut.h"

#include <maya/MDistance.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>
#include <maya/MTransformationMatrix.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "manipulators/manipGeometry.h"
#include "mesh/meshCache.h"
#include "mesh/meshHelpers.h"
#include "mesh/seamMirror.h"
#include "mesh/symmetryQueries.h"
#include "mesh/trackedView.h"
#include "overlay/hilitePick.h"
#include "overlay/viewServices.h"
#include "split/cutUndoStep.h"
#include "split/vLCutManipulator.h"

namespace {

int queryInt(const MString& command) {
    int value = 0;
    MGlobal::executeCommand(command, value, false, false);
    return value;
}

void run(const MString& command) {
    MGlobal::executeCommand(command, false, false);
}

// The selection-type flags and the whole-sensitive constraint the probes need, saved and put back.
class SelectionSettings {
  public:
    SelectionSettings() {
        prefix_ = queryInt("selectMode -q -co") ? "selectType " : "selectType -ocm ";
        for (int i = 0; i < 4; ++i) saved_[i] = queryInt(prefix_ + "-q " + kFlags[i]);
        run(prefix_ + "-facet 1");
        wholeSensitive_ = queryInt("polySelectConstraint -q -wholeSensitive");
        run("polySelectConstraint -wholeSensitive 1");
    }
    void restore() const {
        for (int i = 0; i < 4; ++i) run(prefix_ + kFlags[i] + (saved_[i] ? " 1" : " 0"));
        run(MString("polySelectConstraint -wholeSensitive ") + (wholeSensitive_ ? "1" : "0"));
    }

  private:
    static constexpr const char* kFlags[4] = {"-facet", "-pv", "-smp", "-pe"};
    MString prefix_;
    int saved_[4] = {0, 0, 0, 0};
    int wholeSensitive_ = 0;
};

// The faces of the sample's screen probe that lie on `shapePath`. The probe can pick a vertex or an
// edge where the line passes near one (the user's vertex and edge flags stay on): their ids are no
// face ids.
void probeFaces(short sx, short sy, const MDagPath& shapePath, std::set<int>& faceSet) {
    MGlobal::selectFromScreen(sx, sy, sx + 1, sy + 1, MGlobal::kReplaceList);
    MSelectionList picked;
    MGlobal::getActiveSelectionList(picked);
    MGlobal::clearSelectionList();
    for (unsigned i = 0; i < picked.length(); ++i) {
        MDagPath path;
        MObject component;
        picked.getDagPath(i, path, component);
        if (component.isNull() || component.apiType() != MFn::kMeshPolygonComponent) continue;
        path.extendToShape();
        if (!(path == shapePath)) continue;
        MIntArray ids;
        MFnSingleIndexedComponent(component).getElements(ids);
        for (unsigned k = 0; k < ids.length(); ++k) faceSet.insert(ids[k]);
    }
}

// Shown in the views: the mesh and every node above it, as the pick judges each node. The pick passes
// hidden meshes by; so does the cut.
bool shownWithItsParents(MDagPath path) {
    path.extendToShape();
    for (; path.length() > 0; path.pop())
        if (!shownInViews(path)) return false;
    return true;
}

// The faces of one mesh a plane cut names, as a selection text.
struct CutFaces {
    MDagPath shape;
    std::set<int> faces;
    MString text;
};

MString facesText(const MDagPath& shapePath, const std::set<int>& faceSet) {
    MFnSingleIndexedComponent component;
    MObject faces = component.create(MFn::kMeshPolygonComponent);
    for (int face : faceSet) component.addElement(face);
    MSelectionList one;
    one.add(shapePath, faces);
    MStringArray strings;
    one.getSelectionStrings(strings);
    return joinStrings(strings, true);
}

std::string planeCutCommand(const MPoint& point, const MVector& normal, const MString& faces) {
    const MEulerRotation rotation = MTransformationMatrix(axisFrameFromNormal(normal, 2)).eulerRotation();
    const double toDegrees = 180.0 / M_PI;
    std::ostringstream command;
    command << "polyCut -ch on -pc " << MDistance::internalToUI(point.x) << " "
            << MDistance::internalToUI(point.y) << " " << MDistance::internalToUI(point.z) << " -ro "
            << rotation.x * toDegrees << " " << rotation.y * toDegrees << " " << rotation.z * toDegrees << " "
            << faces.asChar();
    return command.str();
}

// The commands of one mesh's cut. On the symmetry mesh the mirror image of the cut goes with it: one
// cut of the faces and their mirrors when the plane is its own mirror image, else a second cut of the
// mirrored faces along the mirrored plane, which must then cross none of the faces the first cuts.
// False when the cut cannot be mirrored so.
bool mirroredCut(const CutFaces& cut, const MPoint& point, const MVector& normal,
                 std::vector<std::string>& commands) {
    const zemSeamMirror mirror(cut.shape);
    if (!mirror.on()) {
        commands.push_back(planeCutCommand(point, normal, cut.text));
        return true;
    }
    MFnMesh mesh(cut.shape);
    std::set<int> mirrored;
    MIntArray corners;
    for (int face : cut.faces) {
        if (!mesh.getPolygonVertices(face, corners)) return false;
        const int m = symFaceFromVertices(corners);
        if (m < 0) return false;
        mirrored.insert(m);
    }
    const MPoint mirrorPoint = mirror.point(point);
    const MVector mirrorNormal = mirror.vector(normal).normal();
    const double size = std::max(1.0, MVector(point).length());
    if ((mirrorNormal ^ normal).length() < 1e-9 && std::fabs((mirrorPoint - point) * normal) < 1e-9 * size) {
        std::set<int> both = cut.faces;
        both.insert(mirrored.begin(), mirrored.end());
        commands.push_back(planeCutCommand(point, normal, facesText(cut.shape, both)));
        return true;
    }
    for (int face : mirrored)
        if (cut.faces.count(face)) return false;
    commands.push_back(planeCutCommand(point, normal, cut.text));
    commands.push_back(planeCutCommand(mirrorPoint, mirrorNormal, facesText(cut.shape, mirrored)));
    return true;
}

}  // namespace

void performPlaneCut(vLCutManipulator& manip) {
    const MPointArray& line = manip.drawnLine;
    if (line.length() != 2) return;
    M3dView& view = redrawManager().trackedView;

    // The selected faces of the meshes shown, by shape.
    std::vector<CutFaces> cuts;
    std::map<std::string, std::set<int>> selectedFaces;
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    MStringArray activeStrings;
    active.getSelectionStrings(activeStrings);
    if (activeStrings.length() > 0) {
        for (MItSelectionList faces(active, MFn::kMeshPolygonComponent); !faces.isDone(); faces.next()) {
            MDagPath path;
            MObject component;
            faces.getDagPath(path, component);
            if (!shownWithItsParents(path)) continue;
            MStringArray strings;
            faces.getStrings(strings);
            path.extendToShape();
            MIntArray ids;
            MFnSingleIndexedComponent(component).getElements(ids);
            std::set<int>& set = selectedFaces[path.fullPathName().asChar()];
            CutFaces cut{path, {}, joinStrings(strings, true)};
            for (unsigned k = 0; k < ids.length(); ++k) {
                set.insert(ids[k]);
                cut.faces.insert(ids[k]);
            }
            cuts.push_back(cut);
        }
    }
    const bool facesSelected = !cuts.empty();

    const MVector span = line[1] - line[0];
    const MVector d = span.normal();
    const int n = static_cast<int>(std::ceil(span.length()));
    MDagPath cameraPath;
    view.getCamera(cameraPath);
    MFnCamera camera(cameraPath);
    const bool ortho = camera.isOrtho();
    const MVector viewDirection = camera.viewDirection(MSpace::kWorld);

    const SelectionSettings settings;
    // The plane passes through the first place where the line meets a mesh (with faces selected, one
    // of those faces): a line that meets none has no place to cut.
    MPoint planePoint(0, 0, 0);
    bool planeFound = false;
    MSelectionList hilited;
    MGlobal::getHiliteList(hilited);
    for (MItSelectionList meshes(hilited, MFn::kMesh); !meshes.isDone(); meshes.next()) {
        MDagPath shapePath;
        meshes.getDagPath(shapePath);
        if (!shownWithItsParents(shapePath)) continue;
        MMeshIsectAccelParams params = meshIntersectParams(shapePath);
        shapePath.extendToShape();
        const std::set<int>& selected = selectedFaces[shapePath.fullPathName().asChar()];
        if (facesSelected && selected.empty()) continue;
        const int culling = intPlug(MFnDependencyNode(shapePath.node()), "bck");
        MFnMesh mesh(shapePath);
        std::set<int> faceSet;
        MIntArray endFaces;
        for (int i = 0; i < n && !(facesSelected && planeFound); ++i) {
            const MPoint sample = line[0] + d * i;
            const short sx = static_cast<short>(sample.x), sy = static_cast<short>(sample.y);
            if (ortho) probeFaces(sx, sy, shapePath, faceSet);
            MPoint rayPoint;
            MVector rayDir;
            view.viewToWorld(sx, sy, rayPoint, rayDir);
            MFloatPointArray hitPoints;
            MIntArray hitFaces;
            const bool hit =
                mesh.allIntersections(MFloatPoint(rayPoint), MFloatVector(rayDir), nullptr, nullptr, false,
                                      MSpace::kWorld, 9999999.0f, false, &params, true, hitPoints, nullptr,
                                      &hitFaces, nullptr, nullptr, nullptr, 1e-6f);
            if (!hit) continue;
            for (unsigned j = 0; j < hitPoints.length(); ++j) {
                if (!planeFound && (!facesSelected || selected.count(hitFaces[j]))) {
                    planePoint = MPoint(hitPoints[j].x, hitPoints[j].y, hitPoints[j].z);
                    planeFound = true;
                    if (facesSelected) break;
                }
                MVector normal;
                mesh.getPolygonNormal(hitFaces[j], normal, MSpace::kWorld);
                if (culling == 0 || viewDirection * normal < 0) faceSet.insert(hitFaces[j]);
            }
            if (i == 0 || i == n - 1)
                for (unsigned j = 0; j < hitFaces.length(); ++j) endFaces.append(hitFaces[j]);
        }
        if (facesSelected) {
            if (planeFound) break;
            continue;
        }
        for (unsigned j = 0; j < endFaces.length(); ++j) faceSet.erase(endFaces[j]);
        // With nothing left an empty component could name the whole mesh: such a mesh is not cut.
        if (faceSet.empty()) continue;
        cuts.push_back({shapePath, faceSet, facesText(shapePath, faceSet)});
    }
    settings.restore();
    // The screen probes replaced the selection sample by sample: it is the user's again.
    if (ortho) MGlobal::setActiveSelectionList(active);

    MPoint near0, far0, near1, far1;
    view.viewToWorld(static_cast<short>(line[0].x), static_cast<short>(line[0].y), near0, far0);
    view.viewToWorld(static_cast<short>(line[1].x), static_cast<short>(line[1].y), near1, far1);
    const MVector a = (far1 - far0).normal(), b = (far1 - near1).normal();
    const MVector normal = (a ^ b).normal();
    std::vector<std::string> commands;
    for (const CutFaces& cut : cuts) {
        if (!planeFound) break;
        if (!mirroredCut(cut, planePoint, normal, commands)) {
            // The line stays, so that it can be drawn again.
            MGlobal::displayWarning(
                "ZEM: The plane cut cannot be mirrored: it and its mirror image cross the same faces. Draw "
                "the line square to the symmetry seam or on one side of it, or turn symmetry off.");
            return;
        }
    }
    std::vector<MDagPath> meshes;
    for (const CutFaces& cut : cuts) meshes.push_back(cut.shape);
    // Every mesh the line cuts is one undo step.
    runCutOnIdle(commands, meshes, "polyCut");
    manip.drawnLine.clear();
    forceRefreshViews();
}
