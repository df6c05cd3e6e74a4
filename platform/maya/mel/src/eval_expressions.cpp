// Evaluation of MEL expressions: variables, array elements, assignments and operators.
#include "lexer.h"
#include "runtime.h"

namespace mel {

using namespace detail;

namespace {

// Computes the value of an expression tree. eval picks the case by node kind and recurses through
// the helpers, each of which evaluates its children and leaves the operator rules to binary,
// negate and convert. Names resolve through the scopes of the current frame, from the innermost
// block outward, so a frame must exist before anything is declared. Assignments and steps find or
// create the variable, convert the new value to the variable's type and store it. Errors go to
// fail with the position of the node concerned.
bool isArrayType(Type t) {
    return t == Type::IntArray || t == Type::FloatArray || t == Type::StringArray;
}

// Reading past the end gives 0, 0.0 or an empty string and does not grow the array. The default
// case assumes a string array, so callers must have ruled out scalars.
Value element(const Value& array, size_t i) {
    switch (array.type) {
        case Type::IntArray:
            return Value::ofInt(i < array.ia.size() ? array.ia[i] : 0);
        case Type::FloatArray:
            return Value::ofFloat(i < array.fa.size() ? array.fa[i] : 0.0);
        default:
            return Value::ofString(i < array.sa.size() ? array.sa[i] : std::string());
    }
}

}  // namespace

// The innermost declaration hides outer ones of the same name. The table of globals is not
// searched: a global is found only where a declaration has bound its name into a scope.
VarPtr Runtime::lookup(const std::string& name) const {
    if (!frame) return nullptr;
    for (auto scope = frame->scopes.rbegin(); scope != frame->scopes.rend(); ++scope) {
        auto found = scope->find(name);
        if (found != scope->end()) return found->second;
    }
    return nullptr;
}

VarPtr Runtime::lookupOrFail(const Expr& e) {
    VarPtr var = lookup(e.name);
    if (!var) fail(e.pos, "\"" + e.name + "\" is an undeclared variable.");
    return var;
}

// Only the innermost block is checked, so an inner block may reuse an outer name with another
// type. Needs a current frame.
VarPtr Runtime::declareLocal(const std::string& name, Type type, size_t pos) {
    auto& scope = frame->scopes.back();
    auto found = scope.find(name);
    if (found != scope.end() && found->second->type != type)
        fail(pos, "Invalid redeclaration of variable \"" + name + "\" as a different type.");
    // Redeclaring with the same type binds the name to a new variable. The old one is not reset,
    // so a global previously bound to this name keeps its value.
    auto var = std::make_shared<Var>();
    var->type = type;
    var->value.type = type;
    scope[name] = var;
    return var;
}

// The index is checked and the value converted before the array is touched, so a failure leaves it
// unchanged. Storing at index 5 of a two-element int array makes it six long, with zeros at 2 to
// 4.
void Runtime::storeElement(Var& var, const Value& index, const Value& v, size_t pos) {
    if (!isArrayType(var.type))
        fail(pos, "Cannot index data of type " + std::string(typeName(var.type)) + ".");
    size_t i = static_cast<size_t>(toIndex(index, pos));
    Value item = convert(v, elementOf(var.type), pos);
    Value& a = var.value;
    switch (var.type) {
        case Type::IntArray:
            if (a.ia.size() <= i) a.ia.resize(i + 1, 0);
            a.ia[i] = item.i;
            break;
        case Type::FloatArray:
            if (a.fa.size() <= i) a.fa.resize(i + 1, 0.0);
            a.fa[i] = item.f;
            break;
        default:
            if (a.sa.size() <= i) a.sa.resize(i + 1);
            a.sa[i] = std::move(item.s);
            break;
    }
}

// A string is judged by its number, not by being non-empty. A vector is true when at least one
// component is non-zero, and arrays are refused.
bool Runtime::truth(const Value& v, size_t pos) {
    switch (v.type) {
        case Type::None:
            return false;
        case Type::Int:
            return v.i != 0;
        case Type::Float:
            return v.f != 0;
        case Type::String:
            return v.asFloat() != 0;
        case Type::Vector:
            return v.v[0] != 0 || v.v[1] != 0 || v.v[2] != 0;
        default:
            break;
    }
    fail(pos, std::string("Cannot use data of type ") + typeName(v.type) + " as a condition.");
}

namespace {

// Every case of eval that holds values runs in a function of its own: a level of nesting then
// carries only the frame of the case it takes. Sanitizer builds give each local its own guarded
// slot, and without this one level took several kilobytes of stack.
[[gnu::noinline]] Value evalIndex(Runtime& rt, const Expr& e) {
    // Goes to the variable directly, since evaluating it as an expression would copy the whole
    // array to read one element.
    VarPtr var = rt.lookupOrFail(*e.kids[0]);
    Value index = rt.eval(*e.kids[1]);
    if (!isArrayType(var->type))
        rt.fail(e.pos, "Cannot index data of type " + std::string(typeName(var->type)) + ".");
    return element(var->value, static_cast<size_t>(rt.toIndex(index, e.pos)));
}

[[gnu::noinline]] Value evalComponent(Runtime& rt, const Expr& e) {
    VarPtr var = rt.lookupOrFail(*e.kids[0]);
    if (var->type != Type::Vector) rt.fail(e.pos, "Only vectors have the components x, y and z.");
    // For this kind of node op is the position within the vector, not a token.
    return Value::ofFloat(var->value.v[e.op]);
}

[[gnu::noinline]] Value evalVector(Runtime& rt, const Expr& e) {
    double c[3];
    for (int k = 0; k < 3; ++k) c[k] = rt.convert(rt.eval(*e.kids[k]), Type::Float, e.kids[k]->pos).f;
    return Value::ofVector(c[0], c[1], c[2]);
}

[[gnu::noinline]] Value evalArray(Runtime& rt, const Expr& e) {
    std::vector<Value> items;
    // The element type only widens, from Int to Float to String: {1, 2.5} is a float array, and
    // one string makes every element a string. The type is known only after the last element, so
    // the values are kept in items until then.
    Type type = Type::Int;
    for (const auto& kid : e.kids) {
        items.push_back(rt.eval(*kid));
        Type t = items.back().type;
        if (isArrayType(t) || t == Type::Vector)
            rt.fail(kid->pos, std::string("Cannot put data of type ") + typeName(t) + " in an array.");
        if (t == Type::String || t == Type::None)
            type = Type::String;
        else if (t == Type::Float && type == Type::Int)
            type = Type::Float;
    }
    // An empty literal has nothing to take a type from. As an empty string array it still converts
    // to whichever array type the variable has.
    if (items.empty()) type = Type::String;
    Value out;
    out.type = arrayOf(type);
    for (const Value& v : items) {
        if (type == Type::Int) out.ia.push_back(v.asInt());
        if (type == Type::Float) out.fa.push_back(v.asFloat());
        if (type == Type::String) out.sa.push_back(v.asString());
    }
    return out;
}

[[gnu::noinline]] Value evalUnary(Runtime& rt, const Expr& e) {
    Value v = rt.eval(*e.kids[0]);
    switch (static_cast<Tok>(e.op)) {
        case Tok::Not:
            return Value::ofInt(!rt.truth(v, e.pos));
        case Tok::Minus:
            return rt.negate(v, e.pos);
        default:
            return rt.binary(static_cast<int>(Tok::Plus), Value::ofInt(0), v, e.pos);
    }
}

[[gnu::noinline]] Value evalBinary(Runtime& rt, const Expr& e) {
    // Separate statements fix the order as left before right; C++ would leave it open if both were
    // arguments of one call.
    Value a = rt.eval(*e.kids[0]);
    Value b = rt.eval(*e.kids[1]);
    return rt.binary(e.op, a, b, e.pos);
}

[[gnu::noinline]] bool evalTruth(Runtime& rt, const Expr& e, size_t pos) {
    return rt.truth(rt.eval(e), pos);
}

[[gnu::noinline]] Value evalCast(Runtime& rt, const Expr& e) {
    Value v = rt.eval(*e.kids[0]);
    if (v.type == Type::Float && e.castType == Type::Int) return Value::ofInt(v.asInt());
    return rt.convert(v, e.castType, e.pos);
}

[[gnu::noinline]] Value evalCall(Runtime& rt, const Expr& e) {
    Value v = rt.call(e);
    // Only the f() syntax turns a missing result into an empty string; a call in command syntax
    // passes None on.
    if (e.functionSyntax && v.type == Type::None) return Value::ofString("");
    return v;
}

}  // namespace

Value Runtime::eval(const Expr& e) {
    // Counts the nesting for as long as this call lasts, since deep expressions use up the native
    // stack.
    DepthGuard guard(*this, e.pos);
    switch (e.kind) {
        case ExprKind::Literal:
        case ExprKind::Word:
            return e.value;
        case ExprKind::Variable:
            return lookupOrFail(e)->value;
        case ExprKind::Index:
            return evalIndex(*this, e);
        case ExprKind::Component:
            return evalComponent(*this, e);
        case ExprKind::VectorLit:
            return evalVector(*this, e);
        case ExprKind::ArrayLit:
            return evalArray(*this, e);
        case ExprKind::Unary:
            return evalUnary(*this, e);
        case ExprKind::Binary:
            return evalBinary(*this, e);
        case ExprKind::And:
            // The C++ operator skips the right side when the left decides, so its side effects do
            // not happen. The result is 0 or 1, not the operand's value.
            return Value::ofInt(evalTruth(*this, *e.kids[0], e.pos) && evalTruth(*this, *e.kids[1], e.pos));
        case ExprKind::Or:
            return Value::ofInt(evalTruth(*this, *e.kids[0], e.pos) || evalTruth(*this, *e.kids[1], e.pos));
        case ExprKind::Ternary:
            return evalTruth(*this, *e.kids[0], e.pos) ? eval(*e.kids[1]) : eval(*e.kids[2]);
        case ExprKind::Assign:
            return assign(e);
        case ExprKind::PreStep:
        case ExprKind::PostStep:
            return step(e);
        case ExprKind::Cast:
            return evalCast(*this, e);
        case ExprKind::Call:
            return evalCall(*this, e);
        case ExprKind::BackQuote:
            return evalBackQuote(e);
    }
    return Value();
}

Value Runtime::evalBackQuote(const Expr& e) {
    // The body runs in the current frame without a scope of its own, so variables it declares
    // belong to the enclosing block.
    Value last;
    execList(e.body, 0, last);
    if (last.type == Type::None) return Value::ofString("");
    return last;
}

Value Runtime::assign(const Expr& e) {
    const Expr& target = *e.kids[0];
    const Tok op = static_cast<Tok>(e.op);
    // The right side runs before the target is read, so a compound assignment sees changes the
    // right side made to the target.
    Value v = eval(*e.kids[1]);
    if (op != Tok::Assign) {
        Tok arith = op == Tok::PlusEq    ? Tok::Plus
                    : op == Tok::MinusEq ? Tok::Minus
                    : op == Tok::StarEq  ? Tok::Star
                                         : Tok::Slash;
        // Reading the target through eval makes a compound assignment to an undeclared variable
        // fail, whereas plain = creates it.
        v = binary(static_cast<int>(arith), eval(target), v, e.pos);
    }
    if (target.kind == ExprKind::Variable) {
        VarPtr var = lookup(target.name);
        // The first assignment fixes the type, with None counting as String, and the variable
        // lives in the innermost block.
        if (!var) var = declareLocal(target.name, v.type == Type::None ? Type::String : v.type, target.pos);
        var->value = convert(v, var->type, e.pos);
        // The answer is the stored value, so in a chained assignment the outer target receives the
        // inner one after conversion.
        return var->value;
    }
    // An element: assigning to an undeclared name makes an array of the value's type.
    const Expr& base = *target.kids[0];
    VarPtr var = lookup(base.name);
    Value index = eval(*target.kids[1]);
    if (!var) {
        if (isArrayType(v.type) || v.type == Type::Vector)
            fail(e.pos, "Cannot put data of type " + std::string(typeName(v.type)) + " in an array.");
        var = declareLocal(base.name, arrayOf(v.type == Type::None ? Type::String : v.type), base.pos);
    }
    storeElement(*var, index, v, e.pos);
    // Reads the element back to return it as converted. storeElement has already checked the
    // index, so the cast cannot meet a negative number.
    return element(var->value, static_cast<size_t>(index.asInt()));
}

Value Runtime::step(const Expr& e) {
    const Expr& target = *e.kids[0];
    // A copy, because the postfix form must return the value from before the step. An element past
    // the end reads as 0, so stepping it up stores 1 and grows the array.
    Value old = eval(target);
    if (old.type != Type::Int && old.type != Type::Float)
        fail(e.pos, std::string("Illegal operation \"") + (static_cast<Tok>(e.op) == Tok::Inc ? "++" : "--") +
                        "\" on data of type " + typeName(old.type) + ".");
    Value delta = Value::ofInt(static_cast<Tok>(e.op) == Tok::Inc ? 1 : -1);
    // Going through binary keeps a Float a Float, as in 1.5 to 2.5, and makes integers wrap at
    // their limits.
    Value next = binary(static_cast<int>(Tok::Plus), old, delta, e.pos);
    if (target.kind == ExprKind::Variable) {
        VarPtr var = lookupOrFail(target);
        var->value = convert(next, var->type, e.pos);
    } else {
        VarPtr var = lookupOrFail(*target.kids[0]);
        storeElement(*var, eval(*target.kids[1]), next, e.pos);
    }
    return e.kind == ExprKind::PreStep ? next : old;
}

}  // namespace mel
