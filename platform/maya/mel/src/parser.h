// Recursive-descent parser turning MEL text into a Unit's statements and procedure definitions.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "ast.h"
#include "lexer.h"

namespace mel::detail {

struct SyntaxError {
    size_t pos;
    std::string message;
};

class Parser {
  public:
    // Parsing refuses to nest deeper than kMaxNesting levels.
    explicit Parser(Unit& unit);
    void parseUnit();  // throws SyntaxError; the whole text is parsed before anything runs

  private:
    // statements (parser_statements.cpp)
    std::vector<StmtPtr> statementsUntil(Tok end);
    StmtPtr statement();
    StmtPtr block();
    StmtPtr declaration(bool global);
    StmtPtr ifStatement();
    StmtPtr whileStatement();
    StmtPtr doStatement();
    StmtPtr forStatement();
    StmtPtr switchStatement();
    StmtPtr returnStatement();
    void procDefinition(bool global);
    Type typeKeyword() const;  // Type::None when the current token is no type name
    void endOfStatement();
    bool functionSyntaxFollows();  // at `name (`: a function call rather than command words

    // expressions (parser.cpp)
    ExprPtr expression();
    ExprPtr ternary();
    ExprPtr logicalOr();
    ExprPtr logicalAnd();
    ExprPtr binaryLevel(int level);
    ExprPtr unary();
    ExprPtr postfix();
    ExprPtr primary();
    ExprPtr functionCall();
    ExprPtr backQuote();
    ExprPtr commandCall();  // command syntax: the current token is the command name
    ExprPtr commandWord(size_t& p);

    void advance();
    bool accept(Tok k);
    void expect(Tok k);
    Token peek() const;  // the token after the current one
    [[noreturn]] void unexpected() const;
    [[noreturn]] void fail(size_t pos, const std::string& message = "Syntax error") const;
    ExprPtr node(ExprKind kind, size_t pos) const;
    StmtPtr stmtNode(StmtKind kind, size_t pos) const;

    struct Nest {  // bounds the recursion of deeply nested input
        explicit Nest(Parser& p);
        ~Nest() { --p_.depth_; }
        Parser& p_;
    };

    Unit& unit_;
    Lexer lex_;
    Token tok_;
    int depth_ = 0;
    int loops_ = 0;      // enclosing loops, for continue
    int breakable_ = 0;  // enclosing loops and switches, for break
    bool inProc_ = false;
    bool backQuoteBody_ = false;  // a '`' ends the command words of the current statement
    std::map<std::pair<size_t, bool>, bool> syntaxChoices_;  // of functionSyntaxFollows
};

bool isKeyword(const std::string& word);

}  // namespace mel::detail
