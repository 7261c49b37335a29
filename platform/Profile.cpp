#include "platform/Profile.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/AsciiText.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

namespace plat {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}


// One line of the file: its text and the line end that follows it ("\n",
// "\r\n", or "" or "\r" on a last line without a line feed).
struct Line {
    std::string text;
    std::string end;
};

// The file as lines, each with its own line end, so that a write gives
// back every line it does not change byte for byte; the byte-order mark, if
// any, is kept apart so that it does not hide a first "[section]". `eol` is
// the line end of the lines a write adds: the first line's.
struct ProfileText {
    bool bom = false;
    std::string eol = "\n";
    std::vector<Line> lines;
};

ProfileText Parse(std::string_view rest) {
    ProfileText text;
    if (rest.substr(0, kBom.size()) == kBom) {
        text.bom = true;
        rest.remove_prefix(kBom.size());
    }
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        const std::size_t end = nl == std::string_view::npos ? line.size() : nl + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (text.lines.empty() && nl != std::string_view::npos && line.size() + 1 < end)
            text.eol = "\r\n";
        text.lines.push_back({std::string(line), std::string(rest.substr(line.size(), end - line.size()))});
        rest.remove_prefix(end);
    }
    return text;
}

std::string Serialize(const ProfileText& text) {
    std::string out = text.bom ? std::string(kBom) : std::string();
    for (const Line& line : text.lines) out += line.text + line.end;
    return out;
}

// Adds `line` before line `at` (at the end for lines.size()). A last line
// without a line feed that would no longer be last gets one: its "\r" is
// completed to "\r\n", else it gets the file's line end.
void InsertLine(ProfileText& text, std::size_t at, std::string line) {
    if (at > 0) {
        std::string& before = text.lines[at - 1].end;
        if (before.empty() || before.back() != '\n') before = before.empty() ? text.eol : before + "\n";
    }
    text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at), {std::move(line), text.eol});
}

// A settings file is a few lines; anything far larger is not one.
constexpr std::size_t kMaxProfileBytes = std::size_t{1} << 20;

// The file's content; an empty text for a missing file, nothing for one
// that is there but cannot be read (a FIFO or a device at the path
// included, which are never opened), with why in `why` when asked for.
std::optional<std::string> Load(const std::string& path, std::string* why = nullptr) {
    std::string content;
    const FileRead status = ReadRegularFile(path, content, kMaxProfileBytes);
    const int err = errno;
    switch (status) {
    case FileRead::Ok: return content;
    case FileRead::Missing: return std::string();
    case FileRead::NotRegular:
        if (why) *why = "not a regular file";
        break;
    case FileRead::CannotRead:
        if (why) *why = std::strerror(err);
        break;
    case FileRead::TooLarge:
        if (why) *why = "too large for a settings file";
        break;
    }
    return std::nullopt;
}

// The name of a "[name]" line, or nothing.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> EntryOf(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Entry{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// Where a key lives: the section's header line, its first entry of the key,
// and the line after its last entry (where a new key goes).
struct Place {
    std::optional<std::size_t> header;
    std::optional<std::size_t> entry;
    std::size_t insertAt = 0;
};

Place Find(const ProfileText& text, std::string_view section, std::string_view key) {
    Place place;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i].text;
        if (auto name = SectionOf(line)) {
            if (place.header) break;  // the end of our section
            if (EqualsIgnoreCase(*name, section)) {
                place.header = i;
                place.insertAt = i + 1;
            }
            continue;
        }
        if (!place.header) continue;
        if (!Trim(line).empty()) place.insertAt = i + 1;
        if (auto e = EntryOf(line); e && !place.entry && EqualsIgnoreCase(e->key, Trim(key)))
            place.entry = i;
    }
    return place;
}

std::optional<std::string> Lookup(const ProfileText& text, std::string_view section,
                                  std::string_view key) {
    const Place place = Find(text, Trim(section), key);
    if (!place.entry) return std::nullopt;
    std::string_view value = EntryOf(text.lines[*place.entry].text)->value;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return std::nullopt;
    return std::string(value);
}

bool SafeName(std::string_view name) {
    return !Trim(name).empty() && name.find_first_of("\r\n=[]") == std::string_view::npos;
}

// A key line that starts with ';' reads as a comment: such a key could be
// written but never read back.
bool SafeKey(std::string_view key) { return SafeName(key) && Trim(key).front() != ';'; }

}  // namespace

std::string ConfigIniPath() { return "./config.ini"; }

std::optional<std::string> ProfileTextValue(std::string_view content, std::string_view section,
                                            std::string_view key) {
    return Lookup(Parse(content), section, key);
}

std::optional<std::string> ProfileTextWithValues(std::string_view content, std::string_view section,
                                                 std::span<const ProfileEntry> entries) {
    if (!SafeName(section)) return std::nullopt;
    for (const ProfileEntry& e : entries)
        if (!SafeKey(e.key) || e.value.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    ProfileText text = Parse(content);
    for (const ProfileEntry& e : entries) {
        const Place place = Find(text, Trim(section), e.key);
        const std::string entry = std::string(Trim(e.key)) + "=" + std::string(e.value);
        if (place.entry) {
            std::string& line = text.lines[*place.entry].text;
            line = std::string(EntryOf(line)->key) + "=" + std::string(e.value);
        } else if (place.header) {
            InsertLine(text, place.insertAt, entry);
        } else {
            InsertLine(text, text.lines.size(), "[" + std::string(Trim(section)) + "]");
            InsertLine(text, text.lines.size(), entry);
        }
    }
    return Serialize(text);
}

std::optional<std::string> ProfileTextWithValue(std::string_view content, std::string_view section,
                                                std::string_view key, std::string_view value) {
    const ProfileEntry entry{key, value};
    return ProfileTextWithValues(content, section, std::span(&entry, 1));
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path) {
    const auto content = Load(path);
    if (!content) return defaultValue;
    return ProfileTextValue(*content, section, key).value_or(defaultValue);
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& path) {
    const auto content = Load(path);
    const auto value = content ? ProfileTextValue(*content, section, key) : std::nullopt;
    return value ? LeadingInt(*value) : defaultValue;
}

bool ProfileReadable(const std::string& path) { return Load(path).has_value(); }

FileWriteResult WritePrivateProfileValues(const std::string& section, std::span<const ProfileEntry> entries,
                                          const std::string& path) {
    std::string why;
    const auto content = Load(path, &why);
    if (!content) return {false, "cannot read " + path + ": " + why};
    const auto edited = ProfileTextWithValues(*content, section, entries);
    if (!edited) return {false, "cannot write " + path + ": a name or value that would break its lines"};
    return WriteFileAtomically(path, *edited);
}

FileWriteResult WritePrivateProfileString(const std::string& section, const std::string& key,
                                          const std::string& value, const std::string& path) {
    const ProfileEntry entry{key, value};
    return WritePrivateProfileValues(section, std::span(&entry, 1), path);
}

}  // namespace plat
