// Reading a compiled resource file (.res): a sequence of entries, each a header (data size, header size,
// type, name, then version, flags, language and characteristics) and the data, both padded to four bytes.
// Types and names are a 0xFFFF mark and a number, or a zero-terminated UTF-16 string. Dialog, menu and
// string-table data are decoded here once; the other types keep their bytes.
#include "resources.h"

#include "strings.h"

#include <cstring>

namespace win32sim::detail {

namespace {

const int typeMenu = 4, typeDialog = 5, typeString = 6;

// A bounds-checked little-endian reader over one block of bytes.
class Reader {
  public:
    Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    bool ok() const { return ok_; }
    size_t offset() const { return at_; }
    bool atEnd() const { return at_ >= size_; }
    void seek(size_t offset) {
        if (offset > size_) ok_ = false;
        at_ = ok_ ? offset : size_;
    }
    void align4() { seek((at_ + 3) & ~size_t(3)); }
    unsigned word() {
        if (!take(2)) return 0;
        return data_[at_ - 2] | (data_[at_ - 1] << 8);
    }
    DWORD dword() {
        unsigned low = word();
        return low | (static_cast<DWORD>(word()) << 16);
    }
    unsigned char byte() { return take(1) ? data_[at_ - 1] : 0; }
    // A zero-terminated UTF-16 string, as ANSI (characters past Latin-1 become '?').
    std::string text() {
        std::string out;
        while (ok_) {
            unsigned c = word();
            if (!ok_ || c == 0) break;
            out += c < 0x100 ? static_cast<char>(c) : '?';
        }
        return out;
    }
    std::string counted(unsigned length) {
        std::string out;
        for (unsigned i = 0; i < length && ok_; ++i) {
            unsigned c = word();
            out += c < 0x100 ? static_cast<char>(c) : '?';
        }
        return out;
    }
    // A type, name or class: a number after the 0xFFFF mark, or a string.
    void nameOrNumber(int& number, std::string& name) {
        number = 0;
        name.clear();
        if (!ok_ || at_ + 2 > size_) {
            ok_ = false;
            return;
        }
        unsigned first = data_[at_] | (data_[at_ + 1] << 8);
        if (first == 0xFFFF) {
            word();
            number = static_cast<int>(word());
            name.clear();
        } else {
            number = 0;
            name = text();
        }
    }
    // A dialog's menu, class or title, and a control's class or text: 0 for none, 0xFFFF and a number, or a
    // string.
    void textOrNumber(std::string& text, int& number) { nameOrNumber(number, text); }

  private:
    bool take(size_t n) {
        if (!ok_ || size_ - at_ < n) {
            ok_ = false;
            at_ = size_;
            return false;
        }
        at_ += n;
        return true;
    }
    const unsigned char* data_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};

// The predefined classes, whether the template gives them by number or by name (in any case).
std::string controlClass(int ordinal, const std::string& name) {
    if (!ordinal) {
        static const char* const known[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
        for (const char* k : known)
            if (toUpper(name) == toUpper(k)) return k;
        return name;
    }
    switch (ordinal) {
        case 0x80:
            return "Button";
        case 0x81:
            return "Edit";
        case 0x82:
            return "Static";
        case 0x83:
            return "ListBox";
        case 0x84:
            return "ScrollBar";
        case 0x85:
            return "ComboBox";
        default:
            return "#" + std::to_string(ordinal);
    }
}

bool readDialog(Reader in, DialogTemplate& t) {
    const DWORD setFont = 0x40;  // DS_SETFONT
    unsigned count;
    t.extended = in.word() == 1 && in.word() == 0xFFFF;
    if (t.extended) {
        in.dword();  // help id
        t.exStyle = in.dword();
        t.style = in.dword();
    } else {
        in.seek(0);
        t.style = in.dword();
        t.exStyle = in.dword();
    }
    count = in.word();
    t.x = static_cast<short>(in.word());
    t.y = static_cast<short>(in.word());
    t.cx = static_cast<short>(in.word());
    t.cy = static_cast<short>(in.word());
    std::string ignored;
    int number = 0;
    in.textOrNumber(ignored, number);  // menu
    in.textOrNumber(ignored, number);  // window class
    t.caption = in.text();
    if (t.style & setFont) {
        t.fontSize = static_cast<int>(in.word());
        if (t.extended) {
            in.word();  // weight
            in.byte();  // italic
            in.byte();  // character set
        }
        t.fontName = in.text();
    }
    for (unsigned i = 0; i < count && in.ok(); ++i) {
        in.align4();
        DialogControl c;
        if (t.extended) {
            in.dword();  // help id
            c.exStyle = in.dword();
            c.style = in.dword();
        } else {
            c.style = in.dword();
            c.exStyle = in.dword();
        }
        c.x = static_cast<short>(in.word());
        c.y = static_cast<short>(in.word());
        c.cx = static_cast<short>(in.word());
        c.cy = static_cast<short>(in.word());
        c.id = t.extended ? static_cast<int>(in.dword()) : static_cast<short>(in.word());
        std::string className;
        int classOrdinal = 0;
        in.textOrNumber(className, classOrdinal);
        c.className = controlClass(classOrdinal, className);
        in.textOrNumber(c.text, c.textResourceId);
        unsigned extra = in.word();
        in.seek(in.offset() + extra);
        t.controls.push_back(c);
    }
    return in.ok();
}

// One level of a plain menu template: items up to the one flagged last, each popup followed by its own level.
bool readMenuLevel(Reader& in, int depth, std::vector<MenuTemplateItem>& items) {
    const unsigned popup = 0x10, last = 0x80;
    const int deepest = 16;
    if (depth > deepest) return false;
    for (;;) {
        unsigned flags = in.word();
        bool isPopup = (flags & popup) != 0;
        int id = isPopup ? 0 : static_cast<int>(in.word());
        std::string text = in.text();
        if (!in.ok()) return false;
        items.push_back({depth, text, id, isPopup, !isPopup && id == 0 && text.empty()});
        if (isPopup && !readMenuLevel(in, depth + 1, items)) return false;
        if (flags & last) return true;
    }
}

bool readMenu(Reader in, std::vector<MenuTemplateItem>& items) {
    if (in.word() != 0) return false;  // only the plain form, not the extended one
    unsigned headerRest = in.word();
    in.seek(in.offset() + headerRest);
    return in.atEnd() || readMenuLevel(in, 0, items);
}

void readStrings(Reader in, int block, std::map<UINT, std::string>& strings) {
    for (int i = 0; i < 16 && in.ok() && !in.atEnd(); ++i) {
        unsigned length = in.word();
        std::string text = in.counted(length);
        if (in.ok() && length) strings[static_cast<UINT>((block - 1) * 16 + i)] = text;
    }
}

}  // namespace

bool readResourceFile(const unsigned char* data, size_t size, ResourceTable& table) {
    Reader file(data, size);
    while (file.ok() && !file.atEnd()) {
        size_t start = file.offset();
        DWORD dataSize = file.dword(), headerSize = file.dword();
        ResourceEntry entry;
        file.nameOrNumber(entry.typeId, entry.typeName);
        file.nameOrNumber(entry.nameId, entry.name);
        if (!file.ok() || headerSize < 16 || dataSize > size || headerSize > size - start ||
            dataSize > size - start - headerSize)
            return false;
        entry.typeName = toUpper(entry.typeName);
        entry.name = toUpper(entry.name);
        entry.data = data + start + headerSize;
        entry.size = dataSize;
        file.seek(start + headerSize + dataSize);
        file.align4();
        // The file starts with an empty entry of type 0 that marks the format.
        if (entry.typeName.empty() && entry.typeId == 0) continue;
        Reader body(entry.data, entry.size);
        if (entry.typeName.empty() && entry.typeId == typeString) {
            readStrings(body, entry.nameId, table.strings);
            continue;
        }
        if (entry.typeName.empty() && entry.typeId == typeDialog) entry.readable = readDialog(body, entry.dialog);
        if (entry.typeName.empty() && entry.typeId == typeMenu) entry.readable = readMenu(body, entry.menu);
        table.entries.push_back(std::move(entry));
    }
    return file.ok();
}

}  // namespace win32sim::detail
