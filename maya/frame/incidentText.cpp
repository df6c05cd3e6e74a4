// The incident report as text for the dialog and as the compressed payload of the incident page.
#include "incidentReporter.h"

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/zdeflate.h>

// Both snapshot builders append to whatever the caller's string already holds, so the payload form
// also compresses and hex-encodes any earlier content.
void formatIncidentText(std::string& text, const char* lineEnd) {
    IncidentInfo info;
    collectSystemInfo(info);
    for (const auto& [key, value] : info) text += key + ": " + value + lineEnd;
}

void encodeIncidentPayload(std::string& text) {
    IncidentInfo info;
    collectSystemInfo(info);
    for (const auto& [key, value] : info) text += key + "=" + value + "|";

    std::string deflated;
    // Passing true pumps the whole input and signals its end inside the constructor, so `deflated`
    // is complete before the hex step reads it; each filter deletes the one attached to it.
    CryptoPP::StringSource(
        text, true,
        new CryptoPP::Deflator(new CryptoPP::StringSink(deflated), CryptoPP::Deflator::MAX_DEFLATE_LEVEL,
                               CryptoPP::Deflator::MAX_LOG2_WINDOW_SIZE, true));
    std::string hex;
    CryptoPP::StringSource(deflated, true, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), true));
    text = hex;
}

std::string trimChars(const std::string& text, const char* chars) {
    size_t first = text.find_first_not_of(chars);
    // An empty text or one made only of `chars` ends here; substr would throw on npos.
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(chars);
    // For " ab " and a space, first is 1 and last is 2, giving length 2.
    return text.substr(first, last - first + 1);
}
