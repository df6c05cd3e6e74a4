// The redraw manager's data: the 3D view tracked under the cursor, one record per model panel with
// what its last render left (device and GL contexts, matrices, viewport), the saved copy of the tracked
// view's image and the one display list. The mesh queries read the tracked view; the overlay code
// (maya/overlay) owns every operation on the rest. Until a view is tracked the queries that need one
// answer as if nothing were on screen.
#pragma once

#include <windows.h>

#include <maya/M3dView.h>
#include <maya/MString.h>

#include <memory>
#include <new>
#include <utility>
#include <vector>

// Bytes that a resize leaves as they are: the saved image is sized for the largest monitor at once but
// only ever read where glReadPixels wrote it, so its pages need no zeroing (nor touching) beforehand.
template <typename T>
struct zemUninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = zemUninitialisedAllocator<U>;
    };
    zemUninitialisedAllocator() = default;
    template <typename U>
    zemUninitialisedAllocator(const zemUninitialisedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

// One model panel, as its last post-render callback found it.
struct zemViewRecord {
    MString panelName;  // "modelPanel" + number
    HDC deviceContext = nullptr;
    HGLRC glContext = nullptr;  // null until the panel's first render
    double modelView[16] = {};  // GL column order; zero until saved
    double projection[16] = {};
    int viewport[4] = {};
};

// A view window whose procedure was replaced, with the one it had.
struct zemSubclassedWindow {
    HWND window = nullptr;
    WNDPROC previous = nullptr;
};

struct vlRedrawManager {
    // Shift or Ctrl changed while no view was tracked: the next hover step refreshes the views.
    bool modifierRefreshPending = false;
    HWND trackedWindow = nullptr;  // the drawing window of the tracked view
    bool imageBufferAllocated = false;
    M3dView trackedView;
    unsigned char viewTracked = 0;   // 0 while no view is tracked
    short cursorX = 0, cursorY = 0;  // in the tracked view's pixels, y up
    // The view whose image imageBuffer holds, and that image's size; null: no saved image.
    HDC savedImageDC = nullptr;
    int savedImageWidth = 0, savedImageHeight = 0;
    int viewCount = 0;                       // 3D views seen by the last panel scan
    std::vector<zemViewRecord> viewRecords;  // never shrinks
    std::vector<zemSubclassedWindow> subclassedWindows;
    // The one GL display list of the manager, made once while a view is tracked (maya/overlay);
    // 0 until then. The soft-selection points are recorded into it and replayed.
    unsigned int displayList = 0;
    bool displayListCompiled = false;
    bool displayListCreated = false;
    // The saved view image: 3 bytes a pixel (blue, green, red), rows bottom up, no row padding.
    std::vector<unsigned char, zemUninitialisedAllocator<unsigned char>> imageBuffer;
};

vlRedrawManager& redrawManager();
