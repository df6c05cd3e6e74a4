// GL selection on a view, on the GL context current at the call (the view's, inside its render or
// between beginGL and endGL).
#include <GL/gl.h>

#include <maya/M3dView.h>

#include <vector>

namespace {

// Maya's own buffer when the caller gives none.
std::vector<GLuint>& defaultSelectBuffer() {
    static std::vector<GLuint>* buffer = new std::vector<GLuint>(4096);
    return *buffer;
}

}  // namespace

void M3dView::beginSelect(unsigned int* buffer, int size) {
    if (!buffer || size <= 0) {
        buffer = defaultSelectBuffer().data();
        size = static_cast<int>(defaultSelectBuffer().size());
    }
    glSelectBuffer(size, buffer);
    glRenderMode(GL_SELECT);
}

int M3dView::endSelect() {
    return glRenderMode(GL_RENDER);
}

bool M3dView::selectMode() const {
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    return mode == GL_SELECT;
}

void M3dView::initNames() {
    glInitNames();
}
void M3dView::loadName(unsigned int name) {
    glLoadName(name);
}
void M3dView::pushName(unsigned int name) {
    glPushName(name);
}
void M3dView::popName() {
    glPopName();
}
