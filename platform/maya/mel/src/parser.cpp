// Expression parsing, command-syntax words and the parser's token helpers.
#include "parser.h"

#include <algorithm>
#include <cctype>

namespace mel::detail {

namespace {

// Expressions are parsed by recursive descent: expression calls ternary, which calls the logical,
// binary, unary, postfix and primary levels in turn, each taking the tighter-binding operands from
// the one below. They share one current token, tok_, and leave it on the first token they don't
// consume. Command syntax works differently: commandCall walks the raw characters, borrows the
// expression levels for bracketed or variable arguments, and then moves the lexer to where it
// stopped. Errors leave by throwing SyntaxError.
constexpr int kMaxNesting = 200;

// A dollar sign does not end a word, so `a$b` stays one word. Each character listed here must be
// dealt with by commandCall before it calls commandWord; otherwise the word would be empty and the
// position would not move.
bool endsWord(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == ';' || c == '`' || c == '"' || c == '(' ||
           c == ')' || c == '{' || c == '}';
}

}  // namespace

// The destructor does not run when a constructor throws, so the count is taken back by hand before
// failing. A pair of parentheses uses three levels, one each in expression, unary and primary, so
// about 65 nested pairs fit.
Parser::Nest::Nest(Parser& p) : p_(p) {
    if (++p_.depth_ > kMaxNesting) {
        --p_.depth_;
        p_.fail(p_.tok_.pos, "Syntax error: the text is nested too deeply.");
    }
}

// No token is read here; tok_ is meaningless until parseUnit makes the first advance.
Parser::Parser(Unit& unit) : unit_(unit), lex_(unit.text) {}

void Parser::advance() {
    tok_ = lex_.next();
}

bool Parser::accept(Tok k) {
    if (tok_.kind != k) return false;
    advance();
    return true;
}

void Parser::expect(Tok k) {
    if (tok_.kind != k) unexpected();
    advance();
}

// Reading from a copy leaves both lex_ and tok_ where they are, so the lexer's state must stay
// fully copyable.
Token Parser::peek() const {
    Lexer copy = lex_;
    return copy.next();
}

// An Error token carries the lexer's own message in its text, which says more than the general
// one.
void Parser::unexpected() const {
    if (tok_.kind == Tok::Error) fail(tok_.pos, tok_.text);
    fail(tok_.pos);
}

void Parser::fail(size_t pos, const std::string& message) const {
    throw SyntaxError{pos, message};
}

ExprPtr Parser::node(ExprKind kind, size_t pos) const {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->pos = pos;
    return e;
}

StmtPtr Parser::stmtNode(StmtKind kind, size_t pos) const {
    auto s = std::make_unique<Stmt>();
    s->kind = kind;
    s->pos = pos;
    return s;
}

// Assignment groups to the right through the recursive call: `$a = $b = 3` assigns 3 to $b and
// that result to $a. The left side is parsed first and checked afterwards, so `$a + $b = 3` fails
// at the equals sign because its left side is a sum.
ExprPtr Parser::expression() {
    Nest nest(*this);
    ExprPtr lhs = ternary();
    switch (tok_.kind) {
        case Tok::Assign:
        case Tok::PlusEq:
        case Tok::MinusEq:
        case Tok::StarEq:
        case Tok::SlashEq: {
            if (lhs->kind != ExprKind::Variable && lhs->kind != ExprKind::Index) fail(tok_.pos);
            auto e = node(ExprKind::Assign, tok_.pos);
            e->op = static_cast<int>(tok_.kind);
            advance();
            e->kids.push_back(std::move(lhs));
            e->kids.push_back(expression());
            return e;
        }
        default:
            return lhs;
    }
}

// The kids are the condition, the true branch and the false branch, in that order. The false
// branch is a full expression, so `a ? b : c ? d : e` groups as `a ? b : (c ? d : e)`.
ExprPtr Parser::ternary() {
    ExprPtr cond = logicalOr();
    if (tok_.kind != Tok::Question) return cond;
    auto e = node(ExprKind::Ternary, tok_.pos);
    advance();
    e->kids.push_back(std::move(cond));
    e->kids.push_back(expression());
    expect(Tok::Colon);
    e->kids.push_back(expression());
    return e;
}

// Taking whole logicalAnd operands makes && bind tighter than ||; each round wraps the tree so far
// as the left operand.
ExprPtr Parser::logicalOr() {
    ExprPtr lhs = logicalAnd();
    while (tok_.kind == Tok::OrOr) {
        auto e = node(ExprKind::Or, tok_.pos);
        advance();
        e->kids.push_back(std::move(lhs));
        e->kids.push_back(logicalAnd());
        lhs = std::move(e);
    }
    return lhs;
}

ExprPtr Parser::logicalAnd() {
    ExprPtr lhs = binaryLevel(0);
    while (tok_.kind == Tok::AndAnd) {
        auto e = node(ExprKind::And, tok_.pos);
        advance();
        e->kids.push_back(std::move(lhs));
        e->kids.push_back(binaryLevel(0));
        lhs = std::move(e);
    }
    return lhs;
}

// For `10 - 4 - 3` the right operand is parsed one level tighter, so it is just 4; the loop then
// wraps (10 - 4) and takes 3, giving 3. Calling the same level for the right side would group it
// as 10 - (4 - 3), which is 9.
ExprPtr Parser::binaryLevel(int level) {
    // Binary operators from the loosest to the tightest binding; all are left-associative.
    static const std::vector<std::vector<Tok>> levels = {
        {Tok::Eq, Tok::Ne},
        {Tok::Lt, Tok::Gt, Tok::Le, Tok::Ge},
        {Tok::Plus, Tok::Minus},
        {Tok::Star, Tok::Slash, Tok::Percent, Tok::Caret},
    };
    if (level >= static_cast<int>(levels.size())) return unary();
    ExprPtr lhs = binaryLevel(level + 1);
    while (std::find(levels[level].begin(), levels[level].end(), tok_.kind) != levels[level].end()) {
        auto e = node(ExprKind::Binary, tok_.pos);
        e->op = static_cast<int>(tok_.kind);
        advance();
        e->kids.push_back(std::move(lhs));
        e->kids.push_back(binaryLevel(level + 1));
        lhs = std::move(e);
    }
    return lhs;
}

ExprPtr Parser::unary() {
    Nest nest(*this);
    switch (tok_.kind) {
        case Tok::Not:
        case Tok::Minus:
        case Tok::Plus: {
            auto e = node(ExprKind::Unary, tok_.pos);
            e->op = static_cast<int>(tok_.kind);
            advance();
            // The operand is another unary, not a binary expression, so `-$a * 2` negates $a
            // before multiplying.
            e->kids.push_back(unary());
            return e;
        }
        case Tok::Inc:
        case Tok::Dec: {
            auto e = node(ExprKind::PreStep, tok_.pos);
            e->op = static_cast<int>(tok_.kind);
            advance();
            ExprPtr target = unary();
            // Only something that can be stored to may be stepped. `++$a++` fails, as its operand
            // is already a PostStep.
            if (target->kind != ExprKind::Variable && target->kind != ExprKind::Index) fail(e->pos);
            e->kids.push_back(std::move(target));
            return e;
        }
        case Tok::LParen: {
            // A cast is a parenthesised type name: (int), (float), (string), (vector).
            Lexer look = lex_;
            // tok_ is the opening parenthesis, so the copy starts at the word after it. If this is
            // no cast, the copy is dropped and postfix parses the same parenthesis as grouping.
            Token name = look.next();
            if (name.kind == Tok::Ident &&
                (name.text == "int" || name.text == "float" || name.text == "string" ||
                 name.text == "vector") &&
                look.next().kind == Tok::RParen) {
                auto e = node(ExprKind::Cast, tok_.pos);
                e->castType = name.text == "int"      ? Type::Int
                              : name.text == "float"  ? Type::Float
                              : name.text == "string" ? Type::String
                                                      : Type::Vector;
                // Taking over the copy skips the type name and the closing parenthesis; the
                // advance then loads the operand. That operand is a unary, so `(int)$a + 1` casts
                // $a alone.
                lex_ = look;
                advance();
                e->kids.push_back(unary());
                return e;
            }
            return postfix();
        }
        default:
            return postfix();
    }
}

// A variable takes one suffix, an index or a component, and an indexed one may then be stepped, as
// in `$a[0]++`. A component returns at once, so a ++ after it is left for the caller.
ExprPtr Parser::postfix() {
    ExprPtr e = primary();
    if (e->kind == ExprKind::Variable) {
        if (tok_.kind == Tok::LBracket) {
            auto idx = node(ExprKind::Index, tok_.pos);
            advance();
            idx->kids.push_back(std::move(e));
            idx->kids.push_back(expression());
            expect(Tok::RBracket);
            e = std::move(idx);
        } else if (tok_.kind == Tok::Dot) {
            auto comp = node(ExprKind::Component, tok_.pos);
            advance();
            if (tok_.kind != Tok::Ident || (tok_.text != "x" && tok_.text != "y" && tok_.text != "z"))
                unexpected();
            // The letters are consecutive, so x, y and z become 0, 1 and 2.
            comp->op = tok_.text[0] - 'x';
            advance();
            comp->kids.push_back(std::move(e));
            return comp;
        }
    }
    if ((tok_.kind == Tok::Inc || tok_.kind == Tok::Dec) &&
        (e->kind == ExprKind::Variable || e->kind == ExprKind::Index)) {
        auto step = node(ExprKind::PostStep, tok_.pos);
        step->op = static_cast<int>(tok_.kind);
        advance();
        step->kids.push_back(std::move(e));
        return step;
    }
    return e;
}

ExprPtr Parser::primary() {
    Nest nest(*this);
    const size_t pos = tok_.pos;
    switch (tok_.kind) {
        case Tok::Int: {
            auto e = node(ExprKind::Literal, pos);
            e->value = Value::ofInt(tok_.i);
            advance();
            return e;
        }
        case Tok::Float: {
            auto e = node(ExprKind::Literal, pos);
            e->value = Value::ofFloat(tok_.f);
            advance();
            return e;
        }
        case Tok::String: {
            auto e = node(ExprKind::Literal, pos);
            e->value = Value::ofString(tok_.text);
            advance();
            return e;
        }
        case Tok::Var: {
            auto e = node(ExprKind::Variable, pos);
            e->name = tok_.text;
            advance();
            return e;
        }
        case Tok::LParen: {
            advance();
            ExprPtr e = expression();
            expect(Tok::RParen);
            return e;
        }
        case Tok::BackQuote:
            return backQuote();
        case Tok::LBrace: {
            auto e = node(ExprKind::ArrayLit, pos);
            advance();
            // `{}` is an empty array literal. A comma must be followed by another expression, so a
            // trailing one is an error.
            if (!accept(Tok::RBrace)) {
                do {
                    e->kids.push_back(expression());
                } while (accept(Tok::Comma));
                expect(Tok::RBrace);
            }
            return e;
        }
        case Tok::VecOpen: {
            auto e = node(ExprKind::VectorLit, pos);
            advance();
            for (int k = 0; k < 3; ++k) {
                if (k > 0) expect(Tok::Comma);
                // Components stop at the ternary level, so an assignment inside a vector needs its
                // own parentheses.
                e->kids.push_back(ternary());
            }
            expect(Tok::VecClose);
            return e;
        }
        case Tok::Ident: {
            const std::string& w = tok_.text;
            if (w == "true" || w == "on" || w == "yes" || w == "false" || w == "off" || w == "no") {
                auto e = node(ExprKind::Literal, pos);
                // w refers to the current token's text, so the value has to be worked out before
                // advance replaces that token.
                e->value = Value::ofInt(w == "true" || w == "on" || w == "yes" ? 1 : 0);
                advance();
                return e;
            }
            if (!isKeyword(w) && peek().kind == Tok::LParen) return functionCall();
            unexpected();
        }
        default:
            unexpected();
    }
}

ExprPtr Parser::functionCall() {
    auto e = node(ExprKind::Call, tok_.pos);
    e->name = tok_.text;
    e->functionSyntax = true;
    advance();
    expect(Tok::LParen);
    if (tok_.kind != Tok::RParen) {
        do {
            e->kids.push_back(expression());
        } while (accept(Tok::Comma));
    }
    // The parenthesis is tested without being consumed because its end position closes the call's
    // source text on the next line.
    if (tok_.kind != Tok::RParen) unexpected();
    e->text = unit_.text.substr(e->pos, tok_.end - e->pos);
    advance();
    return e;
}

ExprPtr Parser::backQuote() {
    auto e = node(ExprKind::BackQuote, tok_.pos);
    advance();
    bool outer = backQuoteBody_;
    // The flag makes commandCall and endOfStatement stop at the closing back-quote. The outer
    // value is put back afterwards, since back-quotes can nest inside parentheses.
    backQuoteBody_ = true;
    e->body = statementsUntil(Tok::BackQuote);
    backQuoteBody_ = outer;
    expect(Tok::BackQuote);
    return e;
}

// On entry tok_ is the command name; from there p is the true position, and lex_ and tok_ count
// again only after a seek and an advance.
ExprPtr Parser::commandCall() {
    auto call = node(ExprKind::Call, tok_.pos);
    call->name = tok_.text;
    const std::string& s = unit_.text;
    const size_t n = s.size();
    size_t p = tok_.end;
    size_t textEnd = tok_.end;
    while (true) {
        p = lex_.skipBlank(p);
        if (p >= n) break;
        char c = s[p];
        if (c == ';' || c == '}' || c == ')' || (c == '`' && backQuoteBody_)) break;
        if (c == '/' && p + 1 < n && s[p + 1] == '*') fail(p, "Unterminated comment.");
        ExprPtr arg;
        if (c == '"') {
            Token t = lex_.stringAt(p);
            if (t.kind == Tok::Error) fail(t.pos, t.text);
            arg = node(ExprKind::Literal, p);
            arg->value = Value::ofString(t.text);
            p = t.end;
        } else if (c == '$' || c == '(' || c == '{' || c == '`') {
            lex_.seek(p);
            advance();
            // A variable goes through postfix, not expression, so `$a -1` stays two arguments and
            // is not read as a subtraction.
            arg = c == '$' ? postfix() : primary();
            // The parser has read one token past the argument. Just its position is used, and the
            // characters there are read again as command words.
            p = tok_.pos;
            if (tok_.kind == Tok::End) p = n;
        } else {
            arg = commandWord(p);
        }
        // p may lie beyond blanks after the argument, so they are trimmed: `foo $a ;` keeps the
        // text `foo $a`.
        textEnd = p;
        while (textEnd > call->pos && std::isspace(static_cast<unsigned char>(s[textEnd - 1]))) --textEnd;
        call->kids.push_back(std::move(arg));
    }
    call->text = s.substr(call->pos, textEnd - call->pos);
    // Moving the lexer to the stopping character makes it the current token, which endOfStatement
    // then checks.
    lex_.seek(p);
    advance();
    return call;
}

// The raw spelling is kept in name and the typed value in value: `5` gives an int, `-iv` a string.
// p moves to the first character after the word.
ExprPtr Parser::commandWord(size_t& p) {
    const std::string& s = unit_.text;
    size_t q = p;
    while (q < s.size() && !endsWord(s[q])) ++q;
    auto w = node(ExprKind::Word, p);
    w->name = s.substr(p, q - p);
    bool isFloat = false;
    long long i = 0;
    double f = 0;
    if (parseNumber(w->name, isFloat, i, f))
        w->value = isFloat ? Value::ofFloat(f) : Value::ofInt(i);
    else
        w->value = Value::ofString(w->name);
    p = q;
    return w;
}

}  // namespace mel::detail
