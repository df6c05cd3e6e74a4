// The redraw manager's view records, matrices, display list and overlay frames.
#include "overlay/redrawManager.h"

#include <GL/glew.h>  // before any other GL header
#include <GL/glu.h>

#include <maya/MMatrix.h>
#include <maya/MUiMessage.h>

#include <algorithm>
#include <cstdlib>

#include "frame/incidentReporter.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/viewportOverlay.h"

namespace {

zemViewRecord* recordOfDC(HDC dc) {
    for (zemViewRecord& record : redrawManager().viewRecords)
        if (record.deviceContext == dc) return &record;
    return nullptr;
}

zemViewRecord* recordOfPanel(const MString& panelName) {
    for (zemViewRecord& record : redrawManager().viewRecords)
        if (record.panelName == panelName) return &record;
    return nullptr;
}

// A GL error pending at one of the overlay frame's checkpoints is reported (once per load) under its
// line; the frame goes on.
void checkFrameError(int line) {
    if (glGetError() != GL_NO_ERROR) reportIncidentOnce(gPluginGlobals.mainWindow, "redraw", line);
}

// The saved image is only good for the view it came from, at the size it had.
bool savedImageMatches(HDC dc, int width, int height) {
    const vlRedrawManager& manager = redrawManager();
    return manager.savedImageDC != nullptr && manager.savedImageDC == dc &&
           manager.savedImageWidth == width && manager.savedImageHeight == height;
}

// Room for a port of this size; a view larger than every monitor (stretched across two) grows it.
void fitImageBuffer(int width, int height) {
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    auto& buffer = redrawManager().imageBuffer;
    if (buffer.size() < needed) buffer.resize(needed);
}

struct PixelStore {
    GLenum names[5];
    GLint values[5];
    GLfloat zoomX, zoomY;

    // Reads the five parameters and the zoom, then sets what a tight transfer of the whole port needs.
    void setForTransfer() {
        const GLint wanted[5] = {1, 0, 0, 0, 0};
        for (int i = 0; i < 5; ++i) {
            glGetIntegerv(names[i], &values[i]);
            glPixelStorei(names[i], wanted[i]);
        }
        glGetFloatv(GL_ZOOM_X, &zoomX);
        glGetFloatv(GL_ZOOM_Y, &zoomY);
        glPixelZoom(1.0f, 1.0f);
    }
    void putBack() const {
        for (int i = 0; i < 5; ++i) glPixelStorei(names[i], values[i]);
        glPixelZoom(zoomX, zoomY);
    }
};

PixelStore unpackStore() {
    return PixelStore{{GL_UNPACK_ALIGNMENT, GL_UNPACK_SWAP_BYTES, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS,
                       GL_UNPACK_SKIP_PIXELS},
                      {},
                      1.0f,
                      1.0f};
}

PixelStore packStore() {
    return PixelStore{
        {GL_PACK_ALIGNMENT, GL_PACK_SWAP_BYTES, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS},
        {},
        1.0f,
        1.0f};
}

// The saved image back into the back buffer; the overlay's own draw buffer is chosen afterwards.
void putImageBack(int width, int height) {
    glDrawBuffer(GL_BACK);
    checkFrameError(129);
    glViewport(0, 0, width, height);
    checkFrameError(134);
    beginOverlay2D();
    glRasterPos2i(0, 0);
    checkFrameError(141);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    checkFrameError(147);
    glDisable(GL_DEPTH_TEST);
    checkFrameError(152);
    PixelStore store = unpackStore();
    store.setForTransfer();
    glDrawPixels(width, height, GL_BGR, GL_UNSIGNED_BYTE, redrawManager().imageBuffer.data());
    checkFrameError(178);
    store.putBack();
    if (depthTest) glEnable(GL_DEPTH_TEST);
    checkFrameError(194);
    endOverlay2D();
}

// Maya's finished render, read from the front buffer before anything is drawn over it.
void saveImage(HDC dc, int width, int height) {
    vlRedrawManager& manager = redrawManager();
    fitImageBuffer(width, height);
    manager.savedImageDC = dc;
    manager.savedImageWidth = width;
    manager.savedImageHeight = height;
    beginOverlay2D();
    glRasterPos2i(0, 0);
    checkFrameError(205);
    glReadBuffer(GL_FRONT);
    checkFrameError(210);
    PixelStore store = packStore();
    store.setForTransfer();
    glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, manager.imageBuffer.data());
    checkFrameError(236);
    store.putBack();
    endOverlay2D();
}

void loadMatrices(const double* modelView, const double* projection) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(modelView);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixd(projection);
}

}  // namespace

void watchModelPanels() {
    vlRedrawManager& manager = redrawManager();
    const int count = static_cast<int>(M3dView::numberOf3dViews());
    if (count == manager.viewCount) return;
    manager.viewCount = count;
    int found = 0;
    for (int i = 1; i <= 1024; ++i) {
        const MString name = MString("modelPanel") + i;
        M3dView view;
        if (!M3dView::getM3dViewFromModelPanel(name, view)) continue;
        ++found;
        if (!recordOfPanel(name)) {
            zemViewRecord record;
            record.panelName = name;
            record.deviceContext = view.deviceContext();
            manager.viewRecords.push_back(record);
            MUiMessage::add3dViewPostRenderMsgCallback(name, drawViewportOverlay, nullptr);
        }
        if (found >= manager.viewCount) break;
    }
}

void recordViewContext(const MString& panelName) {
    zemViewRecord* record = recordOfPanel(panelName);
    if (!record) return;
    M3dView view;
    if (M3dView::getM3dViewFromModelPanel(panelName, view)) record->deviceContext = view.deviceContext();
    record->glContext = wglGetCurrentContext();
}

void saveViewMatrices(HDC dc) {
    zemViewRecord* record = recordOfDC(dc);
    if (!record) return;
    glGetDoublev(GL_MODELVIEW_MATRIX, record->modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, record->projection);
    glGetIntegerv(GL_VIEWPORT, record->viewport);
}

void saveViewMatrices(vlRedrawManager&, HDC dc) {
    saveViewMatrices(dc);
}

bool findViewRecord(HDC dc, zemViewRecord& out) {
    const zemViewRecord* record = recordOfDC(dc);
    if (!record) return false;
    out = *record;
    return true;
}

// Until a render has recorded its matrices the view's own camera gives them; the stacks are pushed
// whatever happens, so that popViewMatrices stays balanced.
void pushViewMatrices(M3dView& view) {
    const zemViewRecord* record = recordOfDC(view.deviceContext());
    if (record && record->viewport[2] > 0 && record->viewport[3] > 0) {
        loadMatrices(record->modelView, record->projection);
        return;
    }
    MMatrix modelView, projection;
    view.modelViewMatrix(modelView);
    view.projectionMatrix(projection);
    loadMatrices(&modelView.matrix[0][0], &projection.matrix[0][0]);
}

void popViewMatrices() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void beginOverlay2D() {
    vlRedrawManager& manager = redrawManager();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, manager.trackedView.portWidth(), 0.0, manager.trackedView.portHeight());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.375f, 0.375f, 0.0f);
}

void endOverlay2D() {
    popViewMatrices();
}

void ensureDisplayList() {
    vlRedrawManager& manager = redrawManager();
    if (manager.displayListCreated || !manager.viewTracked) return;
    manager.displayListCreated = true;
    manager.trackedView.beginGL();
    manager.displayList = glGenLists(1);
    if (glGetError() != GL_NO_ERROR && gOptionTable[zemOptionSlot::showOpenGlWarnings].intValue != 0)
        reportIncidentOnce(gPluginGlobals.mainWindow, "redraw", 349);
    manager.trackedView.endGL();
}

// Widest and tallest independently: the two may come from different monitors.
BOOL CALLBACK largestMonitorExtent(HMONITOR, HDC, LPRECT rect, LPARAM extent) {
    LONG* largest = reinterpret_cast<LONG*>(extent);
    largest[0] = std::max<LONG>(largest[0], std::abs(rect->right - rect->left));
    largest[1] = std::max<LONG>(largest[1], std::abs(rect->bottom - rect->top));
    return TRUE;
}

void allocBackgroundBuffer() {
    vlRedrawManager& manager = redrawManager();
    if (!manager.viewTracked) return;
    ensureDisplayList();
    if (manager.imageBufferAllocated) return;
    manager.imageBufferAllocated = true;
    LONG largest[2] = {0, 0};
    EnumDisplayMonitors(nullptr, nullptr, largestMonitorExtent, reinterpret_cast<LPARAM>(largest));
    manager.savedImageDC = nullptr;
    manager.imageBuffer.resize(static_cast<size_t>(largest[0]) * static_cast<size_t>(largest[1]) * 3);
}

HDC beginOverlayDraw(bool restore, bool front) {
    vlRedrawManager& manager = redrawManager();
    if (!manager.viewTracked) return nullptr;
    M3dView& view = manager.trackedView;
    HDC dc = view.deviceContext();
    const bool begun = static_cast<bool>(view.beginGL());
    // Every way out below leaves the view's GL drawing ended again.
    auto giveUp = [&]() -> HDC {
        if (begun) view.endGL();
        return nullptr;
    };
    const zemViewRecord* record = recordOfDC(dc);
    if (!record || !record->glContext) return giveUp();
    const HGLRC context = record->glContext;
    allocBackgroundBuffer();
    if (!wglMakeCurrent(dc, context) || glGetError() != GL_NO_ERROR) return giveUp();
    const int width = view.portWidth(), height = view.portHeight();
    glViewport(0, 0, width, height);
    if (glGetError() != GL_NO_ERROR) return giveUp();
    if (restore) {
        // After a swap the back buffer holds nothing defined (after a resize, nothing at all), so the
        // frame that saves the image puts it back too before the overlay draws.
        if (!savedImageMatches(dc, width, height)) saveImage(dc, width, height);
        putImageBack(width, height);
    }
    glDrawBuffer(front ? GL_FRONT : GL_BACK);
    return dc;
}

bool endOverlayDraw(HDC dc, bool front) {
    if (!dc) return true;
    if (front) {
        glFlush();
        glDrawBuffer(GL_BACK);
    } else {
        SwapBuffers(dc);
    }
    redrawManager().trackedView.endGL();
    return true;
}

HDC beginOverlayDraw(vlRedrawManager&, bool restore, bool front) {
    return beginOverlayDraw(restore, front);
}

bool endOverlayDraw(vlRedrawManager&, HDC dc, bool front) {
    return endOverlayDraw(dc, front);
}

void redrawOverlay(vlRedrawType* overlay, bool restore, bool front) {
    if (overlay && getHiliteRedraw()->painting) front = true;
    HDC dc = beginOverlayDraw(restore, front);
    if (!dc) return;
    if (overlay) overlay->drawOverlay(redrawManager().trackedView);
    endOverlayDraw(dc, front);
}
