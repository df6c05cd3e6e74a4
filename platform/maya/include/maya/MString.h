// The Maya API's string: 8-bit text with MEL-style numeric conversions.
#pragma once

#include <iosfwd>
#include <string>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

class MStringArray;

class OPENMAYA_EXPORT MString {
  public:
    MString();
    MString(const char* text);
    MString(const char* text, int length);
    MString(const MString& other);
    ~MString();

    MString& operator=(const MString& other);
    MString& operator=(const char* text);

    MString& operator+=(const MString& other);
    MString& operator+=(const char* text);
    MString& operator+=(double value);
    MString& operator+=(float value);
    MString& operator+=(int value);
    MString& operator+=(unsigned int value);

    MString operator+(const MString& other) const;
    MString operator+(const char* text) const;
    MString operator+(double value) const;
    MString operator+(float value) const;
    MString operator+(int value) const;
    MString operator+(unsigned int value) const;

    bool operator==(const MString& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const MString& other) const;
    bool operator!=(const char* text) const;
    bool operator<(const MString& other) const;

    const char* asChar() const;
    const char* asUTF8() const;
    const char* asChar(int& length) const;
    unsigned int length() const;
    unsigned int numChars() const;
    void clear();

    MStatus set(const char* text);
    MStatus set(const char* text, int length);
    // Shortest text that reads back as the same double.
    MStatus set(double value);
    // printf "%.<precision>f" form.
    MStatus set(double value, int precision);

    // Positions of a character, -1 when absent.
    int index(char c) const;
    int rindex(char c) const;
    // Characters start..end, both inclusive; empty when the range is outside the string.
    MString substring(int start, int end) const;
    MString toUpperCase() const;
    MString toLowerCase() const;
    MStatus split(char separator, MStringArray& output) const;

    // The conversions accept the whole text only (surrounding blanks allowed).
    bool isShort() const;
    bool isInt() const;
    bool isUnsigned() const;
    bool isFloat() const;
    bool isDouble() const;
    short asShort() const;
    int asInt() const;
    unsigned int asUnsigned() const;
    float asFloat() const;
    double asDouble() const;

    friend OPENMAYA_EXPORT MString operator+(const char* text, const MString& s);
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MString& s);

  private:
    std::string text_;
};

OPENMAYA_EXPORT bool operator==(const char* text, const MString& s);
OPENMAYA_EXPORT bool operator!=(const char* text, const MString& s);
