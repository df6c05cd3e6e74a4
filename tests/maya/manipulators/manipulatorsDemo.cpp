// A test-only route to the handle primitives for the demo: no MEL reaches them before the transform
// modes draw them. Starts the Maya stand-in with its views, draws the move mode's handle set (the
// fixture of handleSetFixture.h) at one point of the persp view from two camera distances, writes a
// picture of each and prints what a pick answers at a few pixels: the handles keep their size on screen.
// Usage: manipulators_demo NEAR.png FAR.png
#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MUiMessage.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "handleSetFixture.h"

namespace {

const MPoint kAt(2, 1, -3);

void drawHandles(const MString&, void* data) {
    auto* mode = static_cast<manipfixture::HandleSetMode*>(data);
    M3dView view;
    M3dView::getM3dViewFromModelPanel("modelPanel4", view);
    mode->draw(view, false);
}

// The screen point `pixels` pixels out from the handle centre along a world direction.
void along(M3dView& view, const MVector& direction, double pixels, short& x, short& y) {
    short cx, cy, dx, dy;
    view.worldToView(kAt, cx, cy);
    view.worldToView(kAt + direction, dx, dy);
    MVector screen(dx - cx, dy - cy, 0);
    if (screen.length() == 0) screen = MVector(1, 0, 0);
    screen.normalize();
    x = static_cast<short>(std::lround(cx + screen.x * pixels));
    y = static_cast<short>(std::lround(cy + screen.y * pixels));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: manipulators_demo NEAR.png FAR.png\n";
        return 2;
    }
    mayasim::setOutput([](const std::string&) {});
    mayasim::HostOptions options;
    if (!mayasim::startHost(options)) return 1;
    if (!mayasim::setViewPortSize("modelPanel4", 400, 300) || !mayasim::setActiveView("modelPanel4"))
        return 1;
    mayasim::executeUserCommand("polyPlane -w 12 -h 12 -sx 6 -sy 6");
    M3dView view;
    M3dView::getM3dViewFromModelPanel("modelPanel4", view);
    redrawManager().trackedView = view;
    redrawManager().viewTracked = 1;
    setOptionString(zemOptionSlot::manipPlaneHandleType, "circle");

    manipfixture::HandleSetMode mode;
    mode.setManipPosition(kAt);
    MUiMessage::add3dViewPostRenderMsgCallback("modelPanel4", drawHandles, &mode);
    MDagPath camera;
    view.getCamera(camera);
    const MVector look = MVector(-1, -0.8, -1.2).normal();

    struct Probe {
        const char* what;
        MVector direction;
        double pixels;
    };
    const Probe probes[] = {{"the centre", MVector(1, 0, 0), 0},
                            {"40 px along X", MVector(1, 0, 0), 40},
                            {"40 px along Y", MVector(0, 1, 0), 40},
                            {"40 px along Z", MVector(0, 0, 1), 40},
                            {"the XY circle", MVector(1, 1, 0).normal(), 0},
                            {"150 px off the handles", MVector(-1, 0, 1), 150}};
    const char* names[] = {"near", "far"};
    const double distances[] = {14, 40};
    for (int k = 0; k < 2; ++k) {
        MFnCamera(camera).set(kAt - look * distances[k], look, MVector(0, 1, 0), 0.9, 4.0 / 3);
        view.refresh(false, true);
        std::string error;
        if (!mayasim::savePng(argv[1 + k], &error)) {
            std::cerr << "manipulators_demo: " << error << "\n";
            return 1;
        }
        const double s = worldSizeOfPixel(view, kAt);
        std::printf("%s: camera %.0f units away, a pixel is %.4f units there; picture %s\n", names[k],
                    distances[k], s, argv[1 + k]);
        for (const Probe& p : probes) {
            short x = 0, y = 0;
            if (std::string(p.what) == "the XY circle") {
                // The circle's centre sits (16 px + the arrow length) along each of X and Y.
                view.worldToView(kAt + MVector(1, 1, 0) * ((16 + 60) * s), x, y);
            } else {
                along(view, p.direction, p.pixels, x, y);
            }
            redrawManager().cursorX = x;
            redrawManager().cursorY = y;
            short cx, cy;
            view.worldToView(kAt, cx, cy);
            std::printf("  pick at %s (%+d, %+d px from the centre): handle %d\n", p.what, x - cx, y - cy,
                        mode.pickHandle(view));
        }
    }
    mayasim::stopHost();
    return 0;
}
