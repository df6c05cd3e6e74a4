// The driver API's test double of a tool context: it reports each event Maya delivers to it.
#include <mayasim/input.h>

#include <maya/MPxContext.h>

#include "../registry.h"
#include "view_input.h"

namespace mayasim {
namespace detail {

namespace {

// Turns each virtual call made on a tool context into a ContextEvent and hands it to one
// std::function. Press, drag and release pass their MEvent to report(), and the handler's status
// goes back to the caller; complete, delete and abort have no MEvent to copy from and drop that
// status. registerTestContext() wraps a handler in such a context and registers it under a name.
class TestContext : public MPxContext {
  public:
    explicit TestContext(std::function<MStatus(const ContextEvent&)> handler) : handler_(std::move(handler)) {}

    MStatus doPress(MEvent& e) override {
        // pressIsDoubleClick() holds only while the view delivers the press, so the kind has to be
        // settled here.
        return report(pressIsDoubleClick() ? ContextEvent::DoubleClick : ContextEvent::Press, &e);
    }
    MStatus doDrag(MEvent& e) override { return report(ContextEvent::Drag, &e); }
    MStatus doRelease(MEvent& e) override { return report(ContextEvent::Release, &e); }
    void completeAction() override { report(ContextEvent::Complete, nullptr); }
    void deleteAction() override { report(ContextEvent::Delete, nullptr); }
    void abortAction() override { report(ContextEvent::Abort, nullptr); }

  private:
    MStatus report(ContextEvent::Kind kind, const MEvent* e) {
        ContextEvent event{kind};
        if (e) {
            e->getPosition(event.x, event.y);
            event.button = e->mouseButton() == MEvent::kMiddleMouse ? MouseButton::Middle : MouseButton::Left;
            event.shift = e->isModifierShift();
            event.ctrl = e->isModifierControl();
        }
        // Calling an empty std::function throws, so a missing handler counts as success.
        return handler_ ? handler_(event) : MStatus(MS::kSuccess);
    }

    std::function<MStatus(const ContextEvent&)> handler_;
};

}  // namespace

}  // namespace detail

bool registerTestContext(const std::string& name, std::function<MStatus(const ContextEvent&)> handler) {
    return detail::addHostContext(name, new detail::TestContext(std::move(handler)));
}

}  // namespace mayasim
