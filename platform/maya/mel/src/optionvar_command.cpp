// The optionVar command over the interpreter's store.
#include "optionvar_ops.h"
#include "runtime.h"

namespace mel::detail {

// Parsing finishes before the store is touched, so a bad argument anywhere reports an error and
// leaves the saved values as they were, with no result set.
void registerOptionVarCommand(Runtime& impl) {
    impl.builtins["optionVar"] = [&impl](Interpreter& in, const Call& c, Value& r) {
        std::vector<OptionVarOp> ops;
        std::string error;
        if (!parseOptionVarOps(c.args, ops, error)) {
            in.error("optionVar: " + error);
            return false;
        }
        r = applyOptionVarOps(impl.optionVars, ops);
        return true;
    };
}

}  // namespace mel::detail
