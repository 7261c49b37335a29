// Private-profile settings files ("ini" files): the calls the program uses to
// keep its settings in ".\config.ini".
//
// File format: UTF-8 text; lines end in "\n" or "\r\n". "[name]" starts a
// section; "key=value" lines belong to the section above them; lines before
// the first section, lines without '=', and lines starting with ';' are not
// entries. Section and key names are compared without regard to ASCII letter
// case and without the blanks around them; the value is the text after the
// first '=' with the blanks around it removed. When a name occurs more than
// once, the first occurrence counts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

namespace plat {

// The settings file of the program: "config.ini" in the current working
// directory at the time of the call (".\config.ini").
std::string ConfigIniPath();

// The value of `key` in `section` of the file at `path`, with one pair of
// enclosing double or single quotes removed; `defaultValue` when the file,
// the section or the key is missing or the value is empty.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path);

// The integer at the start of the value: optional '+' or '-', then decimal
// digits, read up to the first other character ("12ab" is 12, "abc" and "-"
// are 0). A value beyond the int range gives INT_MAX or INT_MIN.
// `defaultValue` when the file, the section or the key is missing or the
// value is empty.
int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& path);

// Whether the file at `path` can be read: true for a readable file and for
// a missing one (which reads as empty); false for one that is there but
// cannot be read, or is not a regular file (a FIFO or a device at the path
// is never opened, so no call here blocks on one).
bool ProfileReadable(const std::string& path);

// Sets `key` in `section` to `value`, keeping every other line of the file
// byte for byte, its line end included: the first entry of the key is
// replaced (its name keeps its spelling, the line its line end); a missing
// key is added after the section's last entry; a missing section is
// appended at the end with the key; a missing file is created. Added lines
// end as the file's first line does ("\r\n" when it has one, else "\n"); a
// last line without a line feed gets one when a line is added after it.
// The file is replaced as a whole (WriteFileAtomically: a reader never sees
// it half written, and a symbolic link is written through).
// Fails, leaving the file untouched, when it cannot be read or written, or
// when a name is empty or a name or the value contains a line break (or a
// name contains '=' or brackets, or the key starts with ';' and would read
// as a comment), which would damage the file; the result says why
// ("cannot read ./config.ini: Permission denied").
FileWriteResult WritePrivateProfileString(const std::string& section, const std::string& key,
                                          const std::string& value, const std::string& path);

// One key and its value for WritePrivateProfileValues.
struct ProfileEntry {
    std::string_view key;
    std::string_view value;
};

// Sets several keys of `section` as WritePrivateProfileString sets one, one
// after the other, in ONE replacement of the file: a reader (or a kill part
// way) sees all of them old or all new. Refuses the whole write, leaving the
// file untouched, where WritePrivateProfileString would refuse any one.
FileWriteResult WritePrivateProfileValues(const std::string& section, std::span<const ProfileEntry> entries,
                                          const std::string& path);

// The same reading and editing on a file's whole content held in memory; the
// file calls above are these plus reading and replacing the file (a missing
// file reads as empty content).
// The value GetPrivateProfileString finds, or nothing where it gives the
// default (no section, no key, empty value).
std::optional<std::string> ProfileTextValue(std::string_view content, std::string_view section,
                                            std::string_view key);
// The content WritePrivateProfileString writes, or nothing where it refuses
// the names or the value.
std::optional<std::string> ProfileTextWithValue(std::string_view content, std::string_view section,
                                                std::string_view key, std::string_view value);
// The content WritePrivateProfileValues writes, or nothing where it refuses.
std::optional<std::string> ProfileTextWithValues(std::string_view content, std::string_view section,
                                                 std::span<const ProfileEntry> entries);

}  // namespace plat
