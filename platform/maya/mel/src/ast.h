// Syntax tree of one parsed MEL text (a "unit": an execute() text, an eval string or a sourced file).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <mel/interpreter.h>

namespace mel::detail {

struct Stmt;
struct Expr;
using StmtPtr = std::unique_ptr<Stmt>;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprKind {
    Literal,    // value
    Word,       // a bare word of a command-syntax statement: value (string or number), name = raw text
    Variable,   // name
    Index,      // kids[0] variable, kids[1] index
    Component,  // kids[0] vector variable, op = 0, 1, 2 for .x .y .z
    VectorLit,  // kids[0..2]
    ArrayLit,   // kids
    Unary,      // op, kids[0]
    Binary,     // op, kids[0], kids[1]
    And,
    Or,
    Ternary,  // kids[0] ? kids[1] : kids[2]
    Assign,   // op (Tok::Assign or a compound one), kids[0] target, kids[1] value
    PreStep,  // op Inc or Dec, kids[0] target
    PostStep,
    Cast,       // castType, kids[0]
    Call,       // name, kids = arguments, functionSyntax, text
    BackQuote,  // body
};

struct Expr {
    ExprKind kind;
    size_t pos = 0;  // offset into the unit text, for error positions
    Value value;
    std::string name;
    int op = 0;
    Type castType = Type::None;
    bool functionSyntax = false;
    std::string text;
    std::vector<ExprPtr> kids;
    std::vector<StmtPtr> body;
};

enum class StmtKind {
    Empty,
    Block,
    Expression,
    Declaration,
    If,
    While,
    DoWhile,
    For,
    ForIn,
    Switch,
    Break,
    Continue,
    Return
};

struct Declarator {
    std::string name;
    size_t pos = 0;
    bool isArray = false;
    ExprPtr size;  // `int $b[3]`
    ExprPtr init;
};

struct SwitchCase {
    ExprPtr value;     // null for default
    size_t first = 0;  // index of the first statement of the case in Stmt::body
};

struct Stmt {
    StmtKind kind;
    size_t pos = 0;
    std::vector<StmtPtr> body;  // Block and Switch statements
    ExprPtr expr;               // Expression, conditions, Return value, Switch subject, ForIn array
    StmtPtr then, otherwise;    // If; loop bodies use `then`
    std::vector<ExprPtr> init, step;
    ExprPtr loopVar;             // ForIn
    Type declType = Type::None;  // scalar type of a Declaration
    bool global = false;
    std::vector<Declarator> decls;
    std::vector<SwitchCase> cases;
};

struct Param {
    std::string name;
    Type type;
};

struct ProcDef {
    std::string name;
    bool global = false;
    Type returnType = Type::None;  // None: the procedure returns nothing
    std::vector<Param> params;
    StmtPtr body;
    size_t pos = 0;
};

// One parsed text. Procedures keep their unit alive, since their bodies live in it.
struct Unit {
    std::string text;
    std::string file;     // set when the text came from a sourced file
    std::string baseDir;  // where relative `source` paths of this text start
    std::vector<StmtPtr> stmts;
    std::vector<std::unique_ptr<ProcDef>> procs;
    std::map<std::string, const ProcDef*> localProcs;

    std::pair<int, int> lineCol(size_t pos) const;  // 1-based line and column
    std::string where(size_t pos) const;            // "Line 3.14" or "file: x.mel line 3"
};

Type arrayOf(Type scalar);
Type elementOf(Type array);
const char* typeName(Type t);

}  // namespace mel::detail
