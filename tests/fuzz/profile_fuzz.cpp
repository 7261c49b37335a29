// Private-profile files: any file content, then writes of any names and
// values, on the in-memory reader and writer that the file calls use.
//
// Names are drawn from a small pool (so writes meet existing entries in
// other spellings) or taken from the input. After every write:
//   * a write is refused only for a name that is empty, holds a line break,
//     '=' or a bracket, a key starting with ';', or a value with a line
//     break; a refused write changes nothing;
//   * the key written reads back as its value (blanks around it and one
//     pair of enclosing quotes removed; an empty value reads as missing);
//   * every other key of every section reads back as before: names found in
//     the file and in the pool are probed before and after;
//   * every other line is kept byte for byte with its line end: the write
//     replaced one line or added up to two (a last line without a line
//     feed may have gained one).
//
// Input: the file content (up to a backslash that is not doubled), then
// names and values; the choices come from the input's end.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/AsciiText.h"
#include "platform/Profile.h"

namespace {

constexpr std::array<const char*, 14> kPool = {
    "Config", "config", " CONFIG ", "Language", "language", "\tLanguage", ";Language",
    "a;b",    "[x]",    "k",        "K ",       "",         "musicendvol", "k=v"};

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Name(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return kPool[in.ConsumeIntegralInRange<std::size_t>(0, kPool.size() - 1)];
    return in.ConsumeRandomLengthString(12);
}

bool SafeName(std::string_view n) {
    return !Trim(n).empty() && n.find_first_of("\r\n=[]") == std::string_view::npos;
}

// What a value reads back as.
std::optional<std::string> ReadsAs(std::string_view value) {
    value = Trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return std::nullopt;
    return std::string(value);
}

// Names to probe: a few of the pool's and up to four sections and four keys
// that the content's lines could name.
void Probes(const std::string& content, std::set<std::string>& sections, std::set<std::string>& keys) {
    for (const char* n : {"Config", "language", "a;b", "k"}) {
        sections.insert(n);
        keys.insert(n);
    }
    std::string_view rest = content;
    for (int found = 0; !rest.empty() && found < 8;) {
        const std::size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        const std::size_t open = line.find('['), close = line.find(']');
        if (open != std::string_view::npos && close != std::string_view::npos && open < close &&
            sections.size() < 8)
            sections.emplace(line.substr(open + 1, close - open - 1)), ++found;
        if (const std::size_t eq = line.find('='); eq != std::string_view::npos && keys.size() < 8)
            keys.emplace(line.substr(0, eq)), ++found;
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
}

// The lines of `text`, each with its line feed (the last may have none).
std::vector<std::string_view> RawLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

bool KeepsOtherLines(std::string_view content, std::string_view edited) {
    const std::vector<std::string_view> old = RawLines(content), now = RawLines(edited);
    const std::size_t n = old.size(), m = now.size();
    if (m < n || m > n + 2) return false;
    const auto same = [&](std::size_t o, std::size_t e) {
        return old[o] == now[e] ||
               (o == n - 1 && old[o].back() != '\n' && now[e].substr(0, old[o].size()) == old[o]);
    };
    std::size_t front = 0, back = 0;
    while (front < n && same(front, front)) ++front;
    while (back < n - front && same(n - 1 - back, m - 1 - back)) ++back;
    return m == n ? front + back + 1 >= n : front + back == n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int writes = in.ConsumeIntegralInRange<int>(1, 4);
    std::string content = in.ConsumeRandomLengthString(512);
    for (int w = 0; w < writes && in.remaining_bytes() > 0; ++w) {
        const std::string section = Name(in), key = Name(in);
        const std::string value = in.ConsumeBool() ? in.ConsumeRandomLengthString(12) : "7";

        std::set<std::string> sections, keys;
        Probes(content, sections, keys);
        sections.insert(section);
        keys.insert(key);
        std::vector<std::optional<std::string>> before;
        for (const auto& s : sections)
            for (const auto& k : keys) before.push_back(plat::ProfileTextValue(content, s, k));

        const std::optional<std::string> edited = plat::ProfileTextWithValue(content, section, key, value);
        const bool safe = SafeName(section) && SafeName(key) && Trim(key).front() != ';' &&
                          value.find_first_of("\r\n") == std::string::npos;
        FUZZ_CHECK(edited.has_value() == safe, "a write is refused exactly for unsafe names and values");
        if (!edited) continue;
        FUZZ_CHECK(plat::ProfileTextValue(*edited, section, key) == ReadsAs(value),
                   "the key written reads back as its value");
        FUZZ_CHECK(KeepsOtherLines(content, *edited), "a write keeps every other line byte for byte");
        std::size_t i = 0;
        for (const auto& s : sections) {
            for (const auto& k : keys) {
                const bool same = plat::EqualsIgnoreCase(Trim(s), Trim(section)) &&
                                  plat::EqualsIgnoreCase(Trim(k), Trim(key));
                if (!same)
                    FUZZ_CHECK(plat::ProfileTextValue(*edited, s, k) == before[i],
                               "a write changes no other key");
                ++i;
            }
        }
        content = *edited;
    }
    return 0;
}
