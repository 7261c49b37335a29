/*
 * Checks the INI file reader and writer against config.ini in a temporary folder.
 * GetPrivateProfileInt and GetPrivateProfileString fall back to the caller's default when the
 * file, section or key is missing. WritePrivateProfileString changes one key, keeps every other
 * byte of the file as it was, and refuses text that would change the file's structure. Anything
 * but a regular file counts as unreadable for ProfileReadable and for all three calls.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/FifoWait.h"
#include "core/TempFileTest.h"
#include "platform/Profile.h"

namespace fs = std::filesystem;

namespace {

class Profile : public TempFileTest {
protected:
    Profile() : TempFileTest("profile", "config.ini") {}
};

TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(plat::GetPrivateProfileInt("Config", "Language", 64, path), 64);
    // Language exists only in another section, and an empty value counts as missing.
    Put("[Other]\nLanguage=3\n[Config]\nmusicendvol=10\nempty=\n");
    EXPECT_EQ(plat::GetPrivateProfileInt("Config", "Language", 64, path), 64);
    EXPECT_EQ(plat::GetPrivateProfileInt("Missing", "musicendvol", 7, path), 7);
    EXPECT_EQ(plat::GetPrivateProfileInt("Config", "empty", 5, path), 5);
    EXPECT_EQ(plat::GetPrivateProfileString("Config", "nothing", "dflt", path), "dflt");
    // A directory where the file should be reads as missing.
    EXPECT_EQ(plat::GetPrivateProfileInt("Config", "Language", 9, dir.string()), 9);
}

TEST_F(Profile, NamesMatchWithoutCaseAndBlanksAndFirstEntryWins) {
    // The file starts with a UTF-8 byte order mark and uses CRLF. Blanks around names and values
    // are dropped, the ';' line is skipped, and the first Language line wins over the later one.
    Put("\xEF\xBB\xBF[ config ]\r\n  LANGUAGE = 2 \r\n; language=4\r\nlanguage=3\r\n");
    EXPECT_EQ(plat::GetPrivateProfileInt("Config", "language", 0, path), 2);
    EXPECT_EQ(plat::GetPrivateProfileInt("CONFIG", "Language", 0, path), 2);
}

TEST_F(Profile, IntegerIsTheLeadingNumberOfTheValue) {
    struct Case {
        const char* value;
        int expected;
    };
    // The value is read as a decimal number: an optional sign, then the leading digits. Quotes
    // around it are dropped, hex is not read, and values past the int range stop at INT_MAX or
    // INT_MIN.
    const Case cases[] = {
        {"42", 42},          {"-7", -7},          {"+5", 5},
        {"12ab", 12},        {"abc", 0},          {"-", 0},
        {"0x10", 0},         {"\"33\"", 33},      {"2147483647", INT_MAX},
        {"99999999999999999999", INT_MAX},        {"-99999999999999999999", INT_MIN},
        {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases) {
        Put(std::string("[Config]\nv=") + c.value + "\n");
        EXPECT_EQ(plat::GetPrivateProfileInt("Config", "v", 77, path), c.expected) << c.value;
    }
}

TEST_F(Profile, WriteKeepsEveryOtherLine) {
    const std::string before =
        "; settings\r\n[Config]\r\nmusicstartvol=1\r\nLanguage=0\r\n\r\n[Extra]\r\nx = y\r\n";
    Put(before);
    // The existing key keeps its spelling "Language" though the write names it in lower case. A
    // new key goes after the section's last entry, before the blank line, and a new section goes
    // at the end, all with the file's CRLF.
    ASSERT_TRUE(plat::WritePrivateProfileString("config", "language", "3", path));
    ASSERT_TRUE(plat::WritePrivateProfileString("Config", "direndvol", "60", path));
    ASSERT_TRUE(plat::WritePrivateProfileString("New", "k", "v", path));
    EXPECT_EQ(Contents(),
              "; settings\r\n[Config]\r\nmusicstartvol=1\r\nLanguage=3\r\ndirendvol=60\r\n\r\n"
              "[Extra]\r\nx = y\r\n[New]\r\nk=v\r\n");
    EXPECT_EQ(plat::GetPrivateProfileInt("Config", "Language", 0, path), 3);
    // No temporary file is left next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Profile, WriteKeepsEveryOtherLineByteForByteWithItsLineEnd) {
    struct Case {
        const char* before;
        const char* key;  // set to "3" in section Config
        const char* after;
    };
    const Case cases[] = {
        // Each line keeps its own line end; the first line's style is only
        // for the lines a write adds.
        {"[Config]\r\nLanguage=0\nother=1\r\nlast=2\n", "Language",
         "[Config]\r\nLanguage=3\nother=1\r\nlast=2\n"},
        {"[Config]\nnote=a\r\r\nx=1\r\n\n[X]\r\n", "k", "[Config]\nnote=a\r\r\nx=1\r\nk=3\n\n[X]\r\n"},
        {"\xEF\xBB\xBF[Config]\r\nx=1\n", "x", "\xEF\xBB\xBF[Config]\r\nx=3\n"},
        // A last line without a line feed keeps none, unless a line follows.
        {"[Config]\r\nLanguage=0", "Language", "[Config]\r\nLanguage=3"},
        {"[Config]\r\nx=1", "k", "[Config]\r\nx=1\r\nk=3\r\n"},
        {"[Config]\nx=1\r", "k", "[Config]\nx=1\r\nk=3\n"},
        {"[A]\r\na=1", "k", "[A]\r\na=1\r\n[Config]\r\nk=3\r\n"},
    };
    // In the second case, k=3 takes the first line's "\n" and goes before the blank line that ends
    // the section. In the sixth, the lone CR ending x=1 becomes CRLF and k=3 again ends with "\n".
    for (const Case& c : cases) {
        Put(c.before);
        ASSERT_TRUE(plat::WritePrivateProfileString("Config", c.key, "3", path)) << c.before;
        EXPECT_EQ(Contents(), c.after) << c.before;
    }
}

TEST_F(Profile, WriteCreatesTheFileAndRefusesDamagingText) {
    ASSERT_TRUE(plat::WritePrivateProfileString("Config", "Language", "1", path));
    // A new file uses "\n" line ends.
    EXPECT_EQ(Contents(), "[Config]\nLanguage=1\n");
    // Each refused write would add a line, a section or a key that the reader would see
    // differently; after all of them the file is unchanged.
    EXPECT_FALSE(plat::WritePrivateProfileString("Config", "Language", "1\n[Evil]", path));
    EXPECT_FALSE(plat::WritePrivateProfileString("Config", "a=b", "1", path));
    EXPECT_FALSE(plat::WritePrivateProfileString("Con]fig", "a", "1", path));
    EXPECT_FALSE(plat::WritePrivateProfileString("", "a", "1", path));
    // A key line starting with ';' is a comment to the reader.
    EXPECT_FALSE(plat::WritePrivateProfileString("Config", ";Language", "2", path));
    EXPECT_FALSE(plat::WritePrivateProfileString("Config", " ;x", "2", path));
    EXPECT_EQ(Contents(), "[Config]\nLanguage=1\n");
    // Elsewhere in a name ';' is an ordinary character, and so is a section
    // starting with it.
    ASSERT_TRUE(plat::WritePrivateProfileString(";Config", "a;b", "2", path));
    EXPECT_EQ(plat::GetPrivateProfileInt(";Config", "a;b", 0, path), 2);
    // A folder that does not exist cannot take the file.
    EXPECT_FALSE(plat::WritePrivateProfileString("Config", "a", "1", (dir / "no/config.ini").string()));
}

TEST_F(Profile, WhatIsNoRegularFileIsNeverOpenedAndReadsAsUnreadable) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        int value;      // GetPrivateProfileInt afterwards (default 9)
        bool readable;  // ProfileReadable
        bool written;   // WritePrivateProfileString
    };
    // A missing file counts as readable and is created by the write; a fifo or a folder is neither
    // read nor written.
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, 9, false, false},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, 9, false, false},
        {"missing", [](const std::string&) {}, 9, true, true},
        {"file", [](const std::string& p) { std::ofstream(p) << "[Config]\nLanguage=3\n"; }, 3, true, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(path);
        c.make(path);
        int value = -1;
        bool readable = false, written = false;
        // Opening a fifo blocks until its other end opens; none of the three calls may wait on it.
        ASSERT_TRUE(FinishesWithoutBlockingOn(path, [&] {
            value = plat::GetPrivateProfileInt("Config", "Language", 9, path);
            readable = plat::ProfileReadable(path);
            written = plat::WritePrivateProfileString("Config", "Language", "4", path).ok;
        })) << c.what;
        EXPECT_EQ(value, c.value) << c.what;
        EXPECT_EQ(readable, c.readable) << c.what;
        EXPECT_EQ(written, c.written) << c.what;
    }
}

}  // namespace
