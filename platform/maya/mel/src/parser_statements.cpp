// Statement parsing: blocks, declarations, control flow and procedure definitions.
#include "parser.h"

#include <cctype>
#include <set>

namespace mel::detail {

// Statements are chosen by their first token: a keyword selects its own method, a plain name
// becomes a command or an expression, and anything else is an expression. Methods start on their
// first token and leave the one after them current. A procedure definition goes to the unit's list
// and yields a null statement, which lists drop and loop or branch bodies refuse. The counters
// loops_ and breakable_ and the flags inProc_ and backQuoteBody_ carry the surrounding context, so
// each change to them must be undone once the inner part is parsed.
bool isKeyword(const std::string& w) {
    static const std::set<std::string> words = {"if",   "else",    "while", "do",       "for",    "switch",
                                                "case", "default", "break", "continue", "return", "global",
                                                "proc", "int",     "float", "string",   "vector", "matrix"};
    return words.count(w) != 0;
}

void Parser::parseUnit() {
    // Everything below looks at the current token, so the first one has to be loaded before any
    // statement is parsed.
    advance();
    unit_.stmts = statementsUntil(Tok::End);
    if (tok_.kind != Tok::End) unexpected();
}

// The closing token is left for the caller to consume. Reaching the end of the text first is an
// error unless the end is what was asked for.
std::vector<StmtPtr> Parser::statementsUntil(Tok end) {
    std::vector<StmtPtr> list;
    while (tok_.kind != end) {
        if (tok_.kind == Tok::End) unexpected();
        StmtPtr s = statement();
        if (s) list.push_back(std::move(s));
    }
    return list;
}

// This looks without consuming, so callers must advance past the type themselves.
Type Parser::typeKeyword() const {
    if (tok_.kind != Tok::Ident) return Type::None;
    if (tok_.text == "int") return Type::Int;
    if (tok_.text == "float") return Type::Float;
    if (tok_.text == "string") return Type::String;
    if (tok_.text == "vector") return Type::Vector;
    return Type::None;
}

// A semicolon is consumed, but a closing brace or back-quote is left, as the enclosing construct
// needs it. That is why the last statement of `{ print 1 }` needs no semicolon.
void Parser::endOfStatement() {
    if (accept(Tok::Semi)) return;
    if (tok_.kind == Tok::RBrace || tok_.kind == Tok::End || (tok_.kind == Tok::BackQuote && backQuoteBody_))
        return;
    unexpected();
}

StmtPtr Parser::statement() {
    Nest nest(*this);
    const size_t pos = tok_.pos;
    if (tok_.kind == Tok::Semi) {
        advance();
        return stmtNode(StmtKind::Empty, pos);
    }
    if (tok_.kind == Tok::LBrace) return block();
    if (tok_.kind == Tok::Ident) {
        // The word is copied because advance overwrites the token, and the break and continue
        // branch still compares it afterwards.
        const std::string w = tok_.text;
        if (w == "global") {
            advance();
            if (tok_.kind == Tok::Ident && tok_.text == "proc") {
                procDefinition(true);
                return nullptr;
            }
            return declaration(true);
        }
        if (w == "proc") {
            procDefinition(false);
            return nullptr;
        }
        if (w == "matrix") fail(pos, "Syntax error: matrix variables are not supported.");
        if (typeKeyword() != Type::None) return declaration(false);
        if (w == "if") return ifStatement();
        if (w == "while") return whileStatement();
        if (w == "do") return doStatement();
        if (w == "for") return forStatement();
        if (w == "switch") return switchStatement();
        if (w == "return") return returnStatement();
        if (w == "break" || w == "continue") {
            // A switch raises breakable_ but not loops_, so break is accepted in one while
            // continue needs an enclosing loop.
            if ((w == "break" && breakable_ == 0) || (w == "continue" && loops_ == 0)) fail(pos);
            advance();
            endOfStatement();
            return stmtNode(w == "break" ? StmtKind::Break : StmtKind::Continue, pos);
        }
        if (isKeyword(w)) unexpected();  // else, case, default out of place
        // The cheap look at the next token comes first, so the trial parse runs just for a name
        // followed by a parenthesis. `print "x"` is settled without it.
        if (peek().kind != Tok::LParen || !functionSyntaxFollows()) {
            auto s = stmtNode(StmtKind::Expression, pos);
            s->expr = commandCall();
            endOfStatement();
            return s;
        }
    }
    auto s = stmtNode(StmtKind::Expression, pos);
    s->expr = expression();
    endOfStatement();
    return s;
}

bool Parser::functionSyntaxFollows() {
    // `name (...)` is a call in function syntax unless more command words follow the parentheses, as
    // in `setAttr ($node + ".tx") 5`: then the parenthesised expression is the first of those words.
    // The answer is kept per position, so nested back-quotes are not tried over and over.
    const auto key = std::make_pair(tok_.pos, backQuoteBody_);
    if (auto known = syntaxChoices_.find(key); known != syntaxChoices_.end()) return known->second;

    // A failed trial can leave the counters and flags raised, so they are saved here. depth_ is
    // not, because the Nest destructors bring it back as the exception unwinds.
    const Lexer savedLexer = lex_;
    const Token savedToken = tok_;
    const int savedLoops = loops_, savedBreakable = breakable_;
    const bool savedInProc = inProc_, savedBackQuote = backQuoteBody_;
    const size_t savedProcs = unit_.procs.size();
    bool function = true;
    try {
        functionCall();
        const std::string& s = unit_.text;
        // functionCall has stepped past the closing parenthesis, so this is where the following
        // token starts.
        size_t p = tok_.pos;
        char c = p < s.size() ? s[p] : '\0';
        char d = p + 1 < s.size() ? s[p + 1] : '\0';
        if (c == '(' || c == '$' || c == '"' || c == '{' || (c == '`' && !backQuoteBody_) ||
            std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
            (c == '-' && (std::isalnum(static_cast<unsigned char>(d)) || d == '.')))
            function = false;
    } catch (const SyntaxError&) {
        // A trial that does not parse is taken as command syntax, so a real mistake is reported by
        // the second parse and not swallowed here.
        function = false;
    }
    // The trial leaves no trace: the statement is parsed again for real.
    lex_ = savedLexer;
    tok_ = savedToken;
    loops_ = savedLoops;
    breakable_ = savedBreakable;
    inProc_ = savedInProc;
    backQuoteBody_ = savedBackQuote;
    // Back-quoted arguments may hold procedure definitions, which the trial adds to the unit;
    // without this they would be there twice.
    unit_.procs.resize(savedProcs);
    syntaxChoices_[key] = function;
    return function;
}

StmtPtr Parser::block() {
    auto s = stmtNode(StmtKind::Block, tok_.pos);
    expect(Tok::LBrace);
    s->body = statementsUntil(Tok::RBrace);
    expect(Tok::RBrace);
    return s;
}

// A `global` has been consumed already, so the current token should be the type. All names share
// that type, but each has its own array mark, size and initial value: `int $a[], $b = 2` declares
// an array with no size and a scalar.
StmtPtr Parser::declaration(bool global) {
    auto s = stmtNode(StmtKind::Declaration, tok_.pos);
    s->global = global;
    s->declType = typeKeyword();
    if (s->declType == Type::None) unexpected();
    advance();
    do {
        if (tok_.kind != Tok::Var) unexpected();
        Declarator d;
        d.name = tok_.text;
        d.pos = tok_.pos;
        advance();
        if (accept(Tok::LBracket)) {
            if (s->declType == Type::Vector) fail(d.pos, "Syntax error: vector arrays are not supported.");
            d.isArray = true;
            if (tok_.kind != Tok::RBracket) d.size = expression();
            expect(Tok::RBracket);
        }
        // Commas inside an array literal are taken by the expression itself, so the next comma
        // seen here starts another declarator.
        if (accept(Tok::Assign)) d.init = expression();
        s->decls.push_back(std::move(d));
    } while (accept(Tok::Comma));
    endOfStatement();
    return s;
}

StmtPtr Parser::ifStatement() {
    auto s = stmtNode(StmtKind::If, tok_.pos);
    advance();
    expect(Tok::LParen);
    s->expr = expression();
    expect(Tok::RParen);
    // The branch takes its own semicolon and any else that follows a nested if, so an else belongs
    // to the nearest if.
    s->then = statement();
    if (!s->then) fail(s->pos);
    if (tok_.kind == Tok::Ident && tok_.text == "else") {
        advance();
        s->otherwise = statement();
        if (!s->otherwise) fail(s->pos);
    }
    return s;
}

StmtPtr Parser::whileStatement() {
    auto s = stmtNode(StmtKind::While, tok_.pos);
    advance();
    expect(Tok::LParen);
    s->expr = expression();
    expect(Tok::RParen);
    // The counters go up after the condition is parsed, so a break inside a back-quoted condition
    // is judged by the outer loops. If the body throws they stay raised, which
    // functionSyntaxFollows repairs when it catches the error.
    ++loops_, ++breakable_;
    s->then = statement();
    --loops_, --breakable_;
    if (!s->then) fail(s->pos);
    return s;
}

StmtPtr Parser::doStatement() {
    auto s = stmtNode(StmtKind::DoWhile, tok_.pos);
    advance();
    ++loops_, ++breakable_;
    // The body runs to its own end first, and the word `while` must follow it; the loop counters
    // are already lowered when the condition is parsed.
    s->then = statement();
    --loops_, --breakable_;
    if (!s->then) fail(s->pos);
    if (tok_.kind != Tok::Ident || tok_.text != "while") unexpected();
    advance();
    expect(Tok::LParen);
    s->expr = expression();
    expect(Tok::RParen);
    endOfStatement();
    return s;
}

StmtPtr Parser::forStatement() {
    const size_t pos = tok_.pos;
    advance();
    expect(Tok::LParen);
    StmtPtr s;
    Token after = peek();
    // `for ($x in $list)` and `for ($x = 0; ...)` start with the same token, so the one after it
    // decides.
    if (tok_.kind == Tok::Var && after.kind == Tok::Ident && after.text == "in") {
        s = stmtNode(StmtKind::ForIn, pos);
        s->loopVar = node(ExprKind::Variable, tok_.pos);
        s->loopVar->name = tok_.text;
        // The two advances skip the variable and the word `in`.
        advance();
        advance();
        s->expr = expression();
        expect(Tok::RParen);
    } else {
        s = stmtNode(StmtKind::For, pos);
        if (tok_.kind != Tok::Semi) {
            do {
                s->init.push_back(expression());
            } while (accept(Tok::Comma));
        }
        expect(Tok::Semi);
        // Each of the three parts may be empty: `for (;;)` leaves expr null and both lists empty.
        if (tok_.kind != Tok::Semi) s->expr = expression();
        expect(Tok::Semi);
        if (tok_.kind != Tok::RParen) {
            do {
                s->step.push_back(expression());
            } while (accept(Tok::Comma));
        }
        expect(Tok::RParen);
    }
    ++loops_, ++breakable_;
    s->then = statement();
    --loops_, --breakable_;
    if (!s->then) fail(pos);
    return s;
}

// Statements of all cases go into one flat body, and each case keeps the index where it starts.
// `case 1: case 2: a; b; break; default: c;` gives a body of four statements and the starts 0, 0
// and 3, so stacked labels share code and falling through is just reading on.
StmtPtr Parser::switchStatement() {
    auto s = stmtNode(StmtKind::Switch, tok_.pos);
    advance();
    expect(Tok::LParen);
    s->expr = expression();
    expect(Tok::RParen);
    expect(Tok::LBrace);
    ++breakable_;
    while (tok_.kind != Tok::RBrace) {
        if (tok_.kind == Tok::End) unexpected();
        if (tok_.kind == Tok::Ident && (tok_.text == "case" || tok_.text == "default")) {
            SwitchCase c;
            bool isDefault = tok_.text == "default";
            advance();
            // A null value is what marks the default case.
            if (!isDefault) c.value = expression();
            expect(Tok::Colon);
            c.first = s->body.size();
            s->cases.push_back(std::move(c));
            continue;
        }
        StmtPtr inner = statement();
        if (inner) s->body.push_back(std::move(inner));
    }
    --breakable_;
    advance();
    return s;
}

StmtPtr Parser::returnStatement() {
    auto s = stmtNode(StmtKind::Return, tok_.pos);
    advance();
    // A return with nothing after it leaves expr null.
    if (tok_.kind != Tok::Semi && tok_.kind != Tok::RBrace && tok_.kind != Tok::End) s->expr = expression();
    endOfStatement();
    return s;
}

void Parser::procDefinition(bool global) {
    const size_t pos = tok_.pos;
    // Definitions inside another procedure's body are refused, however deep the blocks around
    // them.
    if (inProc_) fail(pos);
    advance();  // "proc"
    auto def = std::make_unique<ProcDef>();
    def->global = global;
    def->pos = pos;
    Type ret = typeKeyword();
    if (ret != Type::None && peek().kind != Tok::LParen) {
        advance();
        if (accept(Tok::LBracket)) {
            if (ret == Type::Vector) fail(pos, "Syntax error: vector arrays are not supported.");
            expect(Tok::RBracket);
            // Brackets after the type make the result an array, so `proc int[] f()` returns an int
            // array; without a type, returnType keeps its default.
            ret = arrayOf(ret);
        }
        def->returnType = ret;
    }
    if (tok_.kind != Tok::Ident || isKeyword(tok_.text)) unexpected();
    def->name = tok_.text;
    advance();
    expect(Tok::LParen);
    if (tok_.kind != Tok::RParen) {
        do {
            Type t = typeKeyword();
            if (t == Type::None) unexpected();
            advance();
            if (tok_.kind != Tok::Var) unexpected();
            // The name is copied into the parameter before advance replaces the token; brackets
            // after it then change the type to an array.
            Param prm{tok_.text, t};
            advance();
            if (accept(Tok::LBracket)) {
                if (t == Type::Vector) fail(pos, "Syntax error: vector arrays are not supported.");
                expect(Tok::RBracket);
                prm.type = arrayOf(t);
            }
            def->params.push_back(prm);
        } while (accept(Tok::Comma));
    }
    expect(Tok::RParen);
    if (tok_.kind != Tok::LBrace) unexpected();
    inProc_ = true;
    int outerLoops = loops_, outerBreakable = breakable_;
    // A definition may stand inside a loop's block, but its body is separate code, so the counts
    // start at zero and a break there cannot refer to that outer loop.
    loops_ = breakable_ = 0;
    def->body = block();
    loops_ = outerLoops, breakable_ = outerBreakable;
    inProc_ = false;
    // The definition joins the unit after its body has parsed, so a broken one is never listed.
    unit_.procs.push_back(std::move(def));
}

}  // namespace mel::detail
