// The per-record frame the move, rotate and scale operations share: the write mode, the slide tree and
// locks at the start, and the placement of one vertex through the slides and the lock and seam gate.
#pragma once

#include <maya/MFnMesh.h>
#include <maya/MItMeshVertex.h>
#include <maya/MString.h>

#include <memory>

#include "context/transformSnapshot.h"

// How moved vertices pick the reference of their edge slide within one record.
enum class zemSlideChain {
    lastSuccess,  // the edge of the last vertex that slid, the vertex's own drag before any did
    ownDrag,      // every vertex its own drag
    afterFirst    // the first vertex's edge once one has slid
};

class zemPointPlacer {
  public:
    // Builds the slide tree and reads the locks; `edgeSlides` says whether the operation may slide
    // its moved vertices along edges at all (move and scale).
    zemPointPlacer(zemTransformSnapshot& snapshot, zemMeshRecord& record, bool edgeSlides,
                   zemSlideChain chain);
    // Places moved vertex movedVertices[position] at p.
    void placeMoved(int position, const MPoint& p) {
        if (unconstrained)
            record.points[record.movedVertices[position]] = p;
        else
            placeMovedThroughGate(position, p);
    }
    // Places any other vertex (soft-selected ones, moved ones of a rotation) at p.
    void placeOther(int vertex, const MPoint& p) {
        if (unconstrained)
            record.points[vertex] = p;
        else
            placeOtherThroughGate(vertex, p);
    }
    // Writes the whole record to the mesh unless every vertex went there already.
    void finish();

    const bool softSel;
    const bool symmetric;  // the record's mesh is the symmetry mesh

  private:
    void placeMovedThroughGate(int position, const MPoint& p);
    void placeOtherThroughGate(int vertex, const MPoint& p);
    void write(int vertex, bool slid, const MPoint& q);

    zemMeshRecord& record;
    MFnMesh mesh;
    bool direct;
    bool slide;
    bool edgeSlide;  // moved vertices may slide along edges under the options
    bool alongEdgesAlways;
    // No slide, no lock, no seam and one write at the end: a placement is a plain store.
    bool unconstrained;
    zemSlideChain chain;
    bool fractionSet = false;
    MVector lastEdge;
    std::unique_ptr<MItMeshVertex> referenceVertices;
};

// The coordinate-space option as the operations read it.
MString manipCoordSpaceNow();
