// Execution of MEL statements: blocks, declarations, conditionals, loops and switch.
#include "lexer.h"
#include "runtime.h"

namespace mel {

using namespace detail;

namespace {

// Every block has its own variables.
class ScopeGuard {
  public:
    // The scope is tied to this object's lifetime, so it is removed on an early return or an
    // exception too. The frame must outlive the guard.
    explicit ScopeGuard(Frame* frame) : frame_(frame) { frame_->scopes.emplace_back(); }
    ~ScopeGuard() { frame_->scopes.pop_back(); }

  private:
    Frame* frame_;
};

}  // namespace

// Anything but Normal stops the list at once and travels outward until a loop, a switch or the
// procedure call deals with it. Starting at first lets a switch enter its body in the middle. last
// keeps the result of the latest expression statement.
Flow Runtime::execList(const std::vector<StmtPtr>& list, size_t first, Value& last) {
    for (size_t k = first; k < list.size(); ++k) {
        Flow flow = exec(*list[k], last);
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

void Runtime::declare(const Stmt& s) {
    // Declarators are handled one at a time, so a later initialiser can use a variable declared
    // earlier in the same statement.
    for (const Declarator& d : s.decls) {
        const Type type = d.isArray ? arrayOf(s.declType) : s.declType;
        if (s.global) {
            auto found = globals.find(d.name);
            VarPtr var;
            if (found != globals.end()) {
                var = found->second;
                if (var->type != type)
                    fail(d.pos, "Invalid redeclaration of variable \"" + d.name + "\" as a different type.");
            } else {
                // A global's initialiser runs only when the global first comes into being.
                var = std::make_shared<Var>();
                var->type = type;
                var->value.type = type;
                // The initialiser runs before the global is registered, so if it fails no
                // half-made global remains.
                if (d.init) var->value = convert(eval(*d.init), type, d.pos);
                globals[d.name] = var;
            }
            // Binds the name in this block to the shared variable, so assignments here are seen
            // wherever else the global is declared. Without this, lookup would not find it.
            frame->scopes.back()[d.name] = var;
            continue;
        }
        Value init;
        // Evaluated before the name is declared, so an initialiser that mentions the same name
        // reads the outer variable.
        if (d.init) init = eval(*d.init);
        // The size obeys the limits of an index: negative or huge sizes fail. It matters only
        // without an initialiser, which brings its own length.
        long long size = d.size ? toIndex(eval(*d.size), d.size->pos) : 0;
        VarPtr var = declareLocal(d.name, type, d.pos);
        if (d.init) {
            var->value = convert(init, type, d.pos);
        } else if (size > 0) {
            if (type == Type::IntArray) var->value.ia.resize(static_cast<size_t>(size), 0);
            if (type == Type::FloatArray) var->value.fa.resize(static_cast<size_t>(size), 0.0);
            if (type == Type::StringArray) var->value.sa.resize(static_cast<size_t>(size));
        }
    }
}

namespace {

// As in eval: the cases that hold values or scopes run in functions of their own, so that a level of
// nesting carries only the frame of the case it takes.
[[gnu::noinline]] Flow execBlock(Runtime& rt, const Stmt& s, Value& last) {
    ScopeGuard scope(rt.frame);
    return rt.execList(s.body, 0, last);
}

// A call of a procedure or command without a result leaves none, in either syntax: only inside an
// expression does f() stand for an empty string.
[[gnu::noinline]] void execExpression(Runtime& rt, const Stmt& s, Value& last) {
    if (s.expr->kind != ExprKind::Call) {
        last = rt.eval(*s.expr);
        return;
    }
    DepthGuard guard(rt, s.expr->pos);  // the level eval would have counted
    last = rt.call(*s.expr);
}

[[gnu::noinline]] bool condition(Runtime& rt, const Stmt& s) {
    return rt.truth(rt.eval(*s.expr), s.expr->pos);
}

// Used for the init and step parts of a for loop, whose values must not replace the result held in
// last.
[[gnu::noinline]] void evalDiscarded(Runtime& rt, const Expr& e) {
    rt.eval(e);
}

[[gnu::noinline]] Flow execForIn(Runtime& rt, const Stmt& s, Value& last) {
    // The loop works on its own copy, so changes the body makes to the array affect neither the
    // items nor their number.
    Value items = rt.eval(*s.expr);
    // An empty string counts as an empty list and gives no rounds.
    if (items.type == Type::String && items.s.empty()) items = Value::ofStringArray({});
    if (!items.isArray())
        rt.fail(s.expr->pos, std::string("Cannot loop over data of type ") + typeName(items.type) + ".");
    const std::string& name = s.loopVar->name;
    VarPtr var = rt.lookup(name);
    // The variable is made in the block around the loop, so it is still there afterwards. One that
    // already exists keeps its type, and each item is converted to it.
    if (!var) var = rt.declareLocal(name, elementOf(items.type), s.loopVar->pos);
    size_t n = items.type == Type::IntArray     ? items.ia.size()
               : items.type == Type::FloatArray ? items.fa.size()
                                                : items.sa.size();
    for (size_t k = 0; k < n; ++k) {
        Value item = items.type == Type::IntArray     ? Value::ofInt(items.ia[k])
                     : items.type == Type::FloatArray ? Value::ofFloat(items.fa[k])
                                                      : Value::ofString(items.sa[k]);
        var->value = rt.convert(item, var->type, s.loopVar->pos);
        Flow flow = rt.exec(*s.then, last);
        if (flow == Flow::Break) break;
        // Normal and Continue both fall through to the next item.
        if (flow == Flow::Return) return flow;
    }
    return Flow::Normal;
}

[[gnu::noinline]] Flow execReturn(Runtime& rt, const Stmt& s) {
    // The value waits in the frame while the Return flow unwinds the enclosing statements. The
    // expression is evaluated even when the check below then refuses it.
    rt.frame->returned = s.expr ? rt.eval(*s.expr) : Value();
    if (s.expr && rt.frame->proc && rt.frame->proc->returnType == Type::None)
        rt.fail(s.pos, "Procedure \"" + rt.frame->proc->name + "\" does not return a value.");
    return Flow::Return;
}

}  // namespace

Flow Runtime::exec(const Stmt& s, Value& last) {
    DepthGuard guard(*this, s.pos);
    // Runs for every statement executed, so a loop with an empty body still counts a step each
    // round.
    countStep(s.pos);
    switch (s.kind) {
        case StmtKind::Empty:
            return Flow::Normal;
        case StmtKind::Block:
            return execBlock(*this, s, last);
        case StmtKind::Expression:
            execExpression(*this, s, last);
            return Flow::Normal;
        case StmtKind::Declaration:
            declare(s);
            return Flow::Normal;
        case StmtKind::If:
            if (condition(*this, s)) return exec(*s.then, last);
            return s.otherwise ? exec(*s.otherwise, last) : Flow::Normal;
        case StmtKind::While:
            while (condition(*this, s)) {
                Flow flow = exec(*s.then, last);
                // Break ends here and becomes Normal for the enclosing code, while Return must go
                // on outward. Continue needs no test, as it simply leads to the next check of the
                // condition.
                if (flow == Flow::Break) break;
                if (flow == Flow::Return) return flow;
            }
            return Flow::Normal;
        case StmtKind::DoWhile:
            do {
                Flow flow = exec(*s.then, last);
                if (flow == Flow::Break) break;
                if (flow == Flow::Return) return flow;
            } while (condition(*this, s));
            return Flow::Normal;
        case StmtKind::For:
            for (const auto& e : s.init) evalDiscarded(*this, *e);
            // Without a condition the loop runs until a break, a return or an error.
            while (!s.expr || condition(*this, s)) {
                Flow flow = exec(*s.then, last);
                if (flow == Flow::Break) break;
                if (flow == Flow::Return) return flow;
                // Reached after Continue as well, so skipping the rest of a body does not skip the
                // step.
                for (const auto& e : s.step) evalDiscarded(*this, *e);
            }
            return Flow::Normal;
        case StmtKind::ForIn:
            return execForIn(*this, s, last);
        case StmtKind::Switch:
            return execSwitch(s, last);
        case StmtKind::Break:
            return Flow::Break;
        case StmtKind::Continue:
            return Flow::Continue;
        case StmtKind::Return:
            return execReturn(*this, s);
    }
    return Flow::Normal;
}

Flow Runtime::execSwitch(const Stmt& s, Value& last) {
    Value subject = eval(*s.expr);
    const SwitchCase* chosen = nullptr;
    for (const SwitchCase& c : s.cases) {
        // The default has no value and is passed over here, so cases written after it are still
        // tried first.
        if (!c.value) continue;
        Value v = eval(*c.value);
        // Matches by the rules of ==, so a string subject "1" matches the number 1. Case values
        // are evaluated in order and only up to the first match.
        if (truth(binary(static_cast<int>(Tok::Eq), subject, v, c.value->pos), c.value->pos)) {
            chosen = &c;
            break;
        }
    }
    if (!chosen) {
        for (const SwitchCase& c : s.cases)
            if (!c.value) chosen = &c;
    }
    if (!chosen) return Flow::Normal;
    ScopeGuard scope(frame);
    // All cases share one statement list and one scope, so without a break execution runs on into
    // the following case.
    Flow flow = execList(s.body, chosen->first, last);
    // A break ends only the switch. Continue and Return belong to the enclosing loop or procedure
    // and are passed on.
    return flow == Flow::Break ? Flow::Normal : flow;
}

}  // namespace mel
