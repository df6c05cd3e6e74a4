// The host makes a GLX context current before plug-ins load, so glewInit succeeds.
#include <GL/glew.h>

#include <gtest/gtest.h>
#include <mayasim/host.h>

#include <cstdlib>
#include <string>

// Starts the host, initialises GLEW, then clears to green and reads a pixel back, which shows that
// the context really draws and does not merely exist.
TEST(mayahost_gl, GlewInitSucceedsOnceTheHostHasStarted) {
    std::string prefs =
        std::string(std::getenv("VORLUND_BUILD_DIR") ? std::getenv("VORLUND_BUILD_DIR") : "/tmp") +
        "/test-scratch/mayahost-gl";
    mayasim::HostOptions options;
    options.prefsDir = prefs;
    ASSERT_TRUE(mayasim::startHost(options));
    EXPECT_EQ(glewInit(), GLenum(GLEW_OK));
    const GLubyte* renderer = glGetString(GL_RENDERER);
    ASSERT_NE(renderer, nullptr);
    glClearColor(0.f, 1.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Index 1 is the green channel; the clear value 1.0 reads back as 255 in unsigned bytes.
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    mayasim::stopHost();
}
