/*
 * Writes and reads preset text files. BuildPresetText puts the volume block (header, one line per
 * volume slider, blank line) before the page sections, and EncodeUtf16Le turns that UTF-8 text
 * into little-endian UTF-16 bytes. ReadTextLines turns a file's UTF-16LE bytes back into UTF-8
 * lines. Those lines then feed ReadVolumeBlock and ApplyVolumeBlock for the sliders, and
 * CheckPresetLines, which asks each page for its section.
 */
#include "app/PresetFile.h"

#include <string>

#include "pages/LabelHost.h"
#include "pages/PageLogic.h"
#include "pages/PresetEq.h"
#include "platform/RegularFile.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kByteOrderMark = 0xFEFF;

// Next code point of `text` at `i` (advanced); an invalid sequence gives
// U+FFFD and skips one byte.
char32_t NextUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // This catches fewer than `extra` bytes remaining after the lead byte; for example, a
    // three-byte lead at the last-but-one byte leaves only one.
    if (text.size() - i <= static_cast<std::size_t>(extra)) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is consumed on any error, so the next byte is decoded again as a
            // possible lead.
            ++i;
            return kReplacement;
        }
        // For C3 A9: cp starts at 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 gives cp 0, below the two-byte minimum 0x80), values past
    // U+10FFFF, and surrogate values.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUnit(std::string& out, char16_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

// A finished line: the carriage returns at its end dropped, kept when not
// empty.
void EndLine(std::string& line, std::vector<std::string>& lines) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    // Empty lines, including lines made only of carriage returns, are not kept, so the line list
    // has no blanks.
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
}

}  // namespace

std::string BuildPresetText(std::span<const int, kPresetVolumeLines> volumes,
                            std::span<const std::string> sections) {
    std::string text(kPresetVolumeHeader);
    text += '\n';
    for (int i = 0; i < kPresetVolumeLines; ++i) {
        // Each volume line is "<value>,0,///<name>" followed by a space and a newline.
        text += std::to_string(volumes[static_cast<std::size_t>(i)]) + ",0,///" +
                std::string(kPresetVolumeNames[static_cast<std::size_t>(i)]) + " \n";
    }
    text += '\n';
    for (const std::string& section : sections) text += section + '\n';
    return text;
}

std::array<int, kPresetVolumeLines> ReadPresetVolumes(const LabelHost& controls) {
    std::array<int, kPresetVolumeLines> volumes{};
    for (std::size_t i = 0; i < volumes.size(); ++i)
        volumes[i] = controls.SliderPos(PresetVolumeSliderIds[i]).value_or(0);
    return volumes;
}

std::string EncodeUtf16Le(std::string_view utf8) {
    std::string out;
    // Each UTF-8 byte yields at most two output bytes (a four-byte sequence gives one surrogate
    // pair), so this reserve is an upper bound. No byte-order mark is written.
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextUtf8(utf8, i);
        if (cp >= 0x10000) {
            // For example, U+1F600 minus 0x10000 is 0xF600, which gives the pair 0xD83D, 0xDE00.
            AppendUnit(out, static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            AppendUnit(out, static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            AppendUnit(out, static_cast<char16_t>(cp));
        }
    }
    return out;
}

ReadStatus ReadTextLines(std::span<const std::uint8_t> bytes, std::vector<std::string>& lines) {
    // Cleared first, so every failure returns with no lines.
    lines.clear();
    if (bytes.size() > kPresetMaxBytes) return ReadStatus::TooLarge;
    // Byte-order marks of other encodings (UTF-8, UTF-16BE).
    if ((bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ||
        (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF))
        return ReadStatus::NotUtf16;

    std::vector<std::string> read;
    std::string line;
    // A trailing odd byte is ignored.
    const std::size_t units = bytes.size() / 2;
    for (std::size_t u = 0; u < units; ++u) {
        char32_t cp = static_cast<char16_t>(bytes[2 * u] | (bytes[2 * u + 1] << 8));
        // A zero unit ends the text; nothing after it is read.
        if (cp == 0) break;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return ReadStatus::NotUtf16;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const std::size_t v = u + 1;
            const char32_t low =
                v < units ? static_cast<char16_t>(bytes[2 * v] | (bytes[2 * v + 1] << 8)) : 0;
            if (low < 0xDC00 || low > 0xDFFF) return ReadStatus::NotUtf16;
            // Joins the pair back: 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // u then skips the low unit.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            u = v;
        }
        // U+FEFF is skipped only as the first unit (bytes FF FE); anywhere else it is kept as
        // text.
        if (u == 0 && cp == kByteOrderMark) continue;
        if (cp == '\n')
            EndLine(line, read);
        else
            AppendUtf8(line, cp);
    }
    EndLine(line, read);
    lines = std::move(read);
    return ReadStatus::Ok;
}

ReadStatus ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::string bytes;
    switch (plat::ReadRegularFile(path, bytes, kPresetMaxBytes)) {
    case plat::FileRead::Ok: break;
    case plat::FileRead::TooLarge: return ReadStatus::TooLarge;
    case plat::FileRead::Missing:
    case plat::FileRead::NotRegular:
    case plat::FileRead::CannotRead: return ReadStatus::CannotOpen;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return ReadTextLines(std::span<const std::uint8_t>(data, bytes.size()), lines);
}

PresetVolumes ReadVolumeBlock(std::span<const std::string> lines) {
    PresetVolumes volumes;
    for (std::size_t h = 0; h < lines.size(); ++h) {
        // Every matching header is read, so a later volume block overwrites values set by an
        // earlier one.
        if (!MatchesHeader(lines[h], kPresetVolumeHeader)) continue;
        volumes.found = true;
        for (std::size_t i = 0; i < kPresetVolumeLines; ++i) {
            // The block needs kPresetVolumeLines lines after the header. Lines from ReadTextLines
            // hold no empty lines, so blank lines in the file do not count.
            if (h + 1 + i >= lines.size()) {
                volumes.cutShort = true;
                break;
            }
            std::vector<std::string> pieces;
            SplitString(pieces, lines[h + 1 + i], ",");
            // A line with fewer than two comma-separated pieces does not change that slider's
            // value.
            if (pieces.size() >= 2) volumes.values[i] = PresetFieldInt(pieces[0]);
        }
    }
    return volumes;
}

void ApplyVolumeBlock(const PresetVolumes& volumes, LabelHost& controls) {
    for (std::size_t i = 0; i < volumes.values.size(); ++i) {
        if (!volumes.values[i]) continue;
        controls.SetSliderPos(PresetVolumeSliderIds[i], *volumes.values[i]);
        // The label shows where the slider stopped, not the file's text.
        if (const auto pos = controls.SliderPos(PresetVolumeSliderIds[i]))
            controls.SetControlText(PresetVolumeLabelIds[i], std::to_string(*pos));
    }
}

PresetCheck CheckPresetLines(std::span<const std::string> lines,
                             std::span<PageLogic* const> pages) {
    const std::vector<std::string> all(lines.begin(), lines.end());
    const PresetVolumes volumes = ReadVolumeBlock(lines);
    // A cut-short volume block or page section ends the check at once as CutShort, before any
    // later page is asked.
    if (volumes.cutShort) return PresetCheck::CutShort;
    bool anything = volumes.found;
    for (PageLogic* page : pages) {
        if (page == nullptr) continue;
        switch (page->CheckPresetSection(all)) {
        case PresetStatus::CutShort: return PresetCheck::CutShort;
        case PresetStatus::Ok: anything = true; break;
        case PresetStatus::NoSection: break;
        }
    }
    // Ok needs a volume header or at least one page section; null page entries are skipped.
    return anything ? PresetCheck::Ok : PresetCheck::NoPreset;
}
