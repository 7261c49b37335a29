#include "platform/Profile.h"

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


// The file as lines without their line ends; the byte-order mark, if any, is
// kept apart so that it does not hide a first "[section]".
struct ProfileText {
    bool bom = false;
    std::string eol = "\n";
    std::vector<std::string> lines;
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
        if (text.lines.empty() && nl != std::string_view::npos && !line.empty() && line.back() == '\r')
            text.eol = "\r\n";
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        text.lines.emplace_back(line);
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return text;
}

// A settings file is a few lines; anything far larger is not one.
constexpr std::size_t kMaxProfileBytes = std::size_t{1} << 20;

// The file's content; an empty text for a missing file, nothing for one
// that is there but cannot be read (a FIFO or a device at the path
// included, which are never opened).
std::optional<std::string> Load(const std::string& path) {
    std::string content;
    switch (ReadRegularFile(path, content, kMaxProfileBytes)) {
    case FileRead::Ok: return content;
    case FileRead::Missing: return std::string();
    case FileRead::NotRegular:
    case FileRead::CannotRead:
    case FileRead::TooLarge: break;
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
        if (auto name = SectionOf(text.lines[i])) {
            if (place.header) break;  // the end of our section
            if (EqualsIgnoreCase(*name, section)) {
                place.header = i;
                place.insertAt = i + 1;
            }
            continue;
        }
        if (!place.header) continue;
        if (!Trim(text.lines[i]).empty()) place.insertAt = i + 1;
        if (auto e = EntryOf(text.lines[i]); e && !place.entry && EqualsIgnoreCase(e->key, Trim(key)))
            place.entry = i;
    }
    return place;
}

std::optional<std::string> Lookup(const ProfileText& text, std::string_view section,
                                  std::string_view key) {
    const Place place = Find(text, Trim(section), key);
    if (!place.entry) return std::nullopt;
    std::string_view value = EntryOf(text.lines[*place.entry])->value;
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

std::optional<std::string> ProfileTextWithValue(std::string_view content, std::string_view section,
                                                std::string_view key, std::string_view value) {
    if (!SafeName(section) || !SafeKey(key) || value.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    ProfileText text = Parse(content);
    const Place place = Find(text, Trim(section), key);
    if (place.entry) {
        const std::string keyName(EntryOf(text.lines[*place.entry])->key);
        text.lines[*place.entry] = keyName + "=" + std::string(value);
    } else if (place.header) {
        text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(place.insertAt),
                          std::string(Trim(key)) + "=" + std::string(value));
    } else {
        text.lines.push_back("[" + std::string(Trim(section)) + "]");
        text.lines.push_back(std::string(Trim(key)) + "=" + std::string(value));
    }
    std::string out = text.bom ? std::string(kBom) : std::string();
    for (const auto& line : text.lines) out += line + text.eol;
    return out;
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

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path) {
    const auto content = Load(path);
    if (!content) return false;
    const auto edited = ProfileTextWithValue(*content, section, key, value);
    return edited && WriteFileAtomically(path, *edited).ok;
}

}  // namespace plat
