// The incident report's machine snapshot, its text and its payload for the incident page.
#include <gtest/gtest.h>

#include "frame/incidentReporter.h"

#include <win32sim/driver.h>

#include <algorithm>

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/zinflate.h>

namespace {

// Pins the simulated machine and its display adapters to known values, then checks the entries
// collectSystemInfo makes from them, the lines formatIncidentText writes and the hex payload
// encodeIncidentPayload produces. Machine, adapters and gIncidentInfo are shared state, so the
// fixture sets all three before each case and afterwards restores the machine and removes the
// adapters. Cases that need another machine change single fields of this one, which keeps the
// other expected texts valid. The last two cases check d3dFormatName and trimChars without the
// fixture.
win32sim::Machine fixedMachine() {
    win32sim::Machine m = win32sim::realMachine();
    m.processorCount = 12;
    m.processorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
    m.processorRevision = 0x3a09;
    m.majorVersion = 10;
    m.minorVersion = 11;
    m.buildNumber = 22631;
    m.servicePack = "Service Pack 2";
    // Shifting by 20 turns megabytes into bytes, so the snapshot reads 3000MB again. The ULL
    // matters: 3000 << 20 is 3145728000, more than a 32-bit int holds.
    m.availPhys = 3000ULL << 20;
    m.totalPhys = 16384ULL << 20;
    m.availPageFile = 20000ULL << 20;
    m.totalPageFile = 32768ULL << 20;
    return m;
}

// The four version words come back joined by dots, so 8, 17, 10, 1129 reads "8.17.10.1129". The
// format keeps its default, which the snapshot names D3DFMT_X8R8G8B8.
win32sim::D3dAdapter adapter(const std::string& description, WORD a, WORD b, WORD c, WORD d) {
    win32sim::D3dAdapter ad;
    ad.description = description;
    ad.driver = "vga" + description + ".dll";
    ad.driverVersion = win32sim::makeDriverVersion(a, b, c, d);
    ad.width = 1920;
    ad.height = 1200;
    ad.refreshRate = 75;
    return ad;
}

// Undoes the payload's two steps in reverse: hex digits to bytes, then raw deflate data to text.
// Passing true makes each StringSource pump its whole input at construction, so bytes is complete
// before the second one reads it. The filters created with new are owned and deleted by the object
// they are attached to.
std::string inflate(const std::string& hex) {
    std::string bytes, plain;
    CryptoPP::StringSource(hex, true, new CryptoPP::HexDecoder(new CryptoPP::StringSink(bytes)));
    CryptoPP::StringSource(bytes, true, new CryptoPP::Inflator(new CryptoPP::StringSink(plain)));
    return plain;
}

class frame_IncidentText : public ::testing::Test {
  protected:
    void SetUp() override {
        savedMachine = win32sim::machine();
        win32sim::setMachine(fixedMachine());
        win32sim::setD3dAdapters({adapter("Radeon", 8, 17, 10, 1129)});
        // Starting from exactly two entries lets the snapshot case compare whole maps and check
        // the size of this one afterwards.
        gIncidentInfo.clear();
        gIncidentInfo["ZEM Version"] = "1.5.1.3";
        gIncidentInfo["Maya Version"] = "2008";
    }
    void TearDown() override {
        win32sim::setMachine(savedMachine);
        win32sim::setD3dAdapters({});
    }

    win32sim::Machine savedMachine;
};

}  // namespace

TEST_F(frame_IncidentText, SnapshotDescribesTheMachineInDecimal) {
    IncidentInfo info;
    // The map passed in is empty, so its two version entries for Maya and ZEM show that the call
    // also copies what gIncidentInfo holds.
    collectSystemInfo(info);
    const IncidentInfo expected = {
        {"D3DDescr_0", "Radeon"},
        {"D3DDrvr_0", "vgaRadeon.dll"},
        {"D3DMode_0", "1920x1200@75hz [D3DFMT_X8R8G8B8]"},
        {"D3DVer_0", "8.17.10.1129"},
        {"Maya Version", "2008"},
        {"Mem", "3000MB free 16384MB total"},
        {"Number of processors", "12"},
        {"OS Version", "10.11 [22631] (Service Pack 2)"},
        {"Page", "20000MB free 32768MB total"},
        {"Processor Revision", "0x3a09"},
        {"Processor Type", "x64"},
        {"ZEM Version", "1.5.1.3"},
    };
    EXPECT_EQ(info, expected);
    EXPECT_EQ(gIncidentInfo.size(), 2u) << "the snapshot goes to a copy, never into the map itself";
}

// With the OS version unreadable every later number must still be decimal, not hexadecimal.
TEST_F(frame_IncidentText, NumbersStayDecimalAfterAFailedVersionRead) {
    win32sim::Machine m = fixedMachine();
    m.versionQueryError = ERROR_INVALID_PARAMETER;
    win32sim::setMachine(m);
    IncidentInfo info;
    collectSystemInfo(info);
    // count looks without inserting; indexing would create the entry whose absence is being
    // checked.
    EXPECT_EQ(info.count("OS Version"), 0u);
    EXPECT_EQ(info["Number of processors"], "12");
    EXPECT_EQ(info["Mem"], "3000MB free 16384MB total");
    EXPECT_EQ(info["D3DVer_0"], "8.17.10.1129");
    EXPECT_EQ(info["D3DMode_0"], "1920x1200@75hz [D3DFMT_X8R8G8B8]");
    EXPECT_EQ(info["Processor Revision"], "0x3a09");
}

TEST_F(frame_IncidentText, ProcessorTypeNamesOnlyTheThreeKnownArchitectures) {
    struct Case {
        WORD architecture;
        const char* name;  // null: no entry
    };
    const Case cases[] = {{PROCESSOR_ARCHITECTURE_INTEL, "x86"},
                          {PROCESSOR_ARCHITECTURE_AMD64, "x64"},
                          {PROCESSOR_ARCHITECTURE_IA32_ON_WIN64, "WOW64"},
                          {PROCESSOR_ARCHITECTURE_IA64, nullptr}};
    for (const Case& c : cases) {
        win32sim::Machine m = fixedMachine();
        m.processorArchitecture = c.architecture;
        // A small revision shows the padding to four hex digits.
        m.processorRevision = 0x0007;
        win32sim::setMachine(m);
        IncidentInfo info;
        collectSystemInfo(info);
        // Testing with count first keeps an absent entry distinct from one with an empty text.
        std::string type = info.count("Processor Type") ? info["Processor Type"] : "<no entry>";
        EXPECT_EQ(type, c.name ? c.name : "<no entry>") << c.architecture;
        EXPECT_EQ(info["Processor Revision"], "0x0007");
    }
}

TEST_F(frame_IncidentText, AdaptersThatCannotBeReadLeaveOutTheirEntries) {
    win32sim::D3dAdapter noIdentifier = adapter("A", 1, 2, 3, 4);
    noIdentifier.identifierFails = true;
    win32sim::D3dAdapter noMode = adapter("B", 1, 2, 3, 4);
    noMode.displayModeFails = true;
    noMode.format = D3DFMT_A8B8G8R8;
    win32sim::D3dAdapter laterFormat = adapter("C", 1, 2, 3, 4);
    laterFormat.format = D3DFMT_A8B8G8R8;
    win32sim::setD3dAdapters({noIdentifier, noMode, laterFormat});
    IncidentInfo info;
    collectSystemInfo(info);
    // Each adapter keeps its position as the suffix, and its two reads fail independently: adapter
    // 0 has a mode but no description, adapter 1 a description but no mode.
    EXPECT_EQ(info.count("D3DDescr_0"), 0u);
    EXPECT_EQ(info["D3DMode_0"], "1920x1200@75hz [D3DFMT_X8R8G8B8]");
    EXPECT_EQ(info["D3DDescr_1"], "B");
    EXPECT_EQ(info.count("D3DMode_1"), 0u);
    // A format without a known name does not drop the entry; only the name in brackets changes.
    EXPECT_EQ(info["D3DMode_2"], "1920x1200@75hz [D3DFMT_UNKNOWN]");

    win32sim::setD3dAdapters({});
    IncidentInfo none;
    collectSystemInfo(none);
    // rfind with position 0 can match only at the start, so this rejects keys that begin with D3D.
    for (const auto& entry : none) EXPECT_NE(entry.first.rfind("D3D", 0), 0u) << entry.first;
}

TEST_F(frame_IncidentText, TextListsEveryEntryInByteWiseKeyOrder) {
    std::vector<win32sim::D3dAdapter> adapters;
    // Eleven adapters bring the suffix to 10, the first one where byte order and numeric order
    // differ: "D3DDescr_10" sorts before "D3DDescr_2" because '1' is less than '2'.
    for (int i = 0; i < 11; ++i) adapters.push_back(adapter("card" + std::to_string(i), 1, 0, 0, i));
    win32sim::setD3dAdapters(adapters);
    gIncidentInfo["GLErr"] = "1282";
    gIncidentInfo["File"] = "\\VorlundMayaCmd:42";

    // Text already in the string must survive, as the function appends. The walk over the lines
    // below therefore starts at 5, the length of this lead.
    std::string text = "kept|";
    formatIncidentText(text, "\r\n");
    ASSERT_EQ(text.rfind("kept|", 0), 0u);
    std::vector<std::string> keys;
    for (size_t at = 5; at < text.size();) {
        size_t end = text.find("\r\n", at);
        // Every line, the last included, must end in the separator; without this stop, npos would
        // corrupt the next position.
        ASSERT_NE(end, std::string::npos);
        std::string line = text.substr(at, end - at);
        keys.push_back(line.substr(0, line.find(": ")));
        at = end + 2;
    }
    ASSERT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    auto position = [&](const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) - keys.begin();
    };
    EXPECT_LT(position("D3DDescr_10"), position("D3DDescr_2"));
    EXPECT_LT(position("GLErr"), position("Maya Version"));
    EXPECT_LT(position("Page"), position("Processor Revision"));
    EXPECT_NE(text.find("File: \\VorlundMayaCmd:42\r\n"), std::string::npos);
}

TEST_F(frame_IncidentText, PayloadIsTheHexOfTheDeflatedEntries) {
    gIncidentInfo["Err"] = "a=b|c";  // separators inside values go out unchanged
    IncidentInfo info;
    collectSystemInfo(info);
    std::string entries;
    // The map iterates in key order, so the expected text begins "D3DDescr_0=Radeon|".
    for (const auto& [key, value] : info) entries += key + "=" + value + "|";

    std::string payload;
    encodeIncidentPayload(payload);
    ASSERT_FALSE(payload.empty());
    EXPECT_EQ(payload.find_first_not_of("0123456789ABCDEF"), std::string::npos) << payload;
    EXPECT_EQ(payload.size() % 2, 0u);
    // Comparing the inflated text keeps the check independent of how the compressor chose to
    // encode it.
    EXPECT_EQ(inflate(payload), entries);

    std::string prefixed = "lead:";
    encodeIncidentPayload(prefixed);
    // Unlike formatIncidentText, the encoder takes in what the string already held: the lead is
    // compressed together with the entries instead of staying readable in front.
    EXPECT_EQ(inflate(prefixed), "lead:" + entries);
}

TEST(frame_D3dFormatName, NamesTheClassicFormatsOnly) {
    struct Case {
        D3DFORMAT format;
        const char* name;
    };
    // D3DFMT_A8B8G8R8 is a real format outside the named set, and 12345 is a bare number; both
    // must fall back to the unknown name, never to null.
    const Case cases[] = {
        {D3DFMT_R8G8B8, "D3DFMT_R8G8B8"},
        {D3DFMT_X8R8G8B8, "D3DFMT_X8R8G8B8"},
        {D3DFMT_A2W10V10U10, "D3DFMT_A2W10V10U10"},
        {D3DFMT_INDEX32, "D3DFMT_INDEX32"},
        {D3DFMT_DXT1, "D3DFMT_DXT1"},
        {D3DFMT_UYVY, "D3DFMT_UYVY"},
        {D3DFMT_FORCE_DWORD, "D3DFMT_FORCE_DWORD"},
        {D3DFMT_A8B8G8R8, "D3DFMT_UNKNOWN"},
        {D3DFMT_UNKNOWN, "D3DFMT_UNKNOWN"},
        {static_cast<D3DFORMAT>(12345), "D3DFMT_UNKNOWN"},
    };
    for (const Case& c : cases) EXPECT_STREQ(d3dFormatName(c.format), c.name) << c.format;
}

TEST(frame_TrimChars, RemovesOnlyTheEnds) {
    struct Case {
        std::string text, trimmed;
    };
    // The characters to trim form a set, so their order at either end does not matter, while the
    // line break between "two" and "lines" stays. A text made up only of them becomes empty.
    const Case cases[] = {
        {"The system cannot find the file specified.\r\n", "The system cannot find the file specified."},
        {"\n\rtwo\r\nlines\r\n", "two\r\nlines"},
        {"\r\n\n", ""},
        {"", ""},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(trimChars(c.text, "\n\r"), c.trimmed);
}
