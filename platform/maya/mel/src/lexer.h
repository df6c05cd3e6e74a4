// Tokens of MEL's expression syntax. Command-syntax words are scanned by the parser from the raw text.
#pragma once

#include <string>

namespace mel::detail {

enum class Tok {
    End,
    Error,  // text holds the message
    Ident,
    Var,  // text holds the name with its '$'
    Int,
    Float,
    String,
    BackQuote,
    LParen,
    RParen,
    LBrace,
    RBrace,
    LBracket,
    RBracket,
    Semi,
    Comma,
    Question,
    Colon,
    Dot,
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Caret,
    Assign,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    AndAnd,
    OrOr,
    Not,
    Inc,
    Dec,
    PlusEq,
    MinusEq,
    StarEq,
    SlashEq,
    VecOpen,
    VecClose,
};

struct Token {
    Tok kind = Tok::End;
    size_t pos = 0, end = 0;
    std::string text;  // identifier, variable name, string contents or error message
    long long i = 0;
    double f = 0;
};

// Stateless apart from its position, so the parser can re-scan from any offset.
class Lexer {
  public:
    explicit Lexer(const std::string& src) : src_(&src) {}

    Token next();
    size_t skipBlank(size_t pos) const;  // whitespace and comments; stops at an unterminated comment
    void seek(size_t pos) { pos_ = pos; }
    size_t pos() const { return pos_; }
    const std::string& src() const { return *src_; }

    // Reads a string literal starting at the opening quote.
    Token stringAt(size_t pos) const;

  private:
    const std::string* src_;
    size_t pos_ = 0;
};

// True when the whole text reads as a MEL number; fills the value.
bool parseNumber(const std::string& text, bool& isFloat, long long& i, double& f);

}  // namespace mel::detail
