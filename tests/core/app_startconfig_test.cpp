// The settings read at start: defaults for a missing file, and values that
// would upset the sliders or the language tables made usable first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/StartConfig.h"
#include "core/FileSizeKill.h"

namespace {

class StartConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "startconfig-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "config.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& text) { std::ofstream(path) << text; }

    std::filesystem::path dir;
    std::string path;
};

TEST_F(StartConfigTest, MissingFileGivesTheDefaults) {
    const StartConfig config = ReadStartConfig(path);
    EXPECT_EQ(config.volLimit, (VolLimits{0, 64, 0, 64, 0, 64, 0, 64}));
    EXPECT_EQ(config.language, 0);
}

TEST_F(StartConfigTest, ReadsEveryKey) {
    Write("[Config]\nmusicstartvol=3\nmusicendvol=50\nmicstartvol=4\nmicendvol=51\n"
          "effectstartvol=5\neffectendvol=52\ndirstartvol=6\ndirendvol=53\nLanguage=4\n");
    const StartConfig config = ReadStartConfig(path);
    EXPECT_EQ(config.volLimit, (VolLimits{3, 50, 4, 51, 5, 52, 6, 53}));
    EXPECT_EQ(config.language, 4);
}

TEST_F(StartConfigTest, HostileValuesAreMadeUsable) {
    Write("[Config]\nmusicstartvol=-7\nmusicendvol=999\nmicstartvol=40\nmicendvol=20\n"
          "effectstartvol=99999999999\neffectendvol=-1\ndirstartvol=abc\ndirendvol=12x\n"
          "Language=7\n");
    const StartConfig config = ReadStartConfig(path);
    // End into 0..64 first, then start into 0..end.
    EXPECT_EQ(config.volLimit, (VolLimits{0, 64, 20, 20, 0, 0, 0, 12}));
    EXPECT_EQ(config.language, 0);
    for (const char* lang : {"-1", "5", "2147483648"}) {
        Write(std::string("[Config]\nLanguage=") + lang + "\n");
        EXPECT_EQ(ReadStartConfig(path).language, 0) << lang;
    }
}

TEST_F(StartConfigTest, AWriterKilledAtAnyPointLeavesTheLimitsAllOldOrAllNew) {
    // Each new limit is one digit longer than the old one, so a file size
    // limit of the old size plus k bytes kills a writer that would write
    // the keys one replacement at a time after k of them.
    const VolLimits before = {0, 9, 0, 9, 0, 9, 0, 9};
    const VolLimits after = {10, 50, 11, 51, 12, 52, 13, 53};
    for (rlim_t extra = 0; extra <= kVolLimitCount; ++extra) {
        ASSERT_TRUE(WriteVolLimits(before, path));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        const int status = RunWithFileSizeLimit(static_cast<rlim_t>(st.st_size) + extra,
                                                [&] { return WriteVolLimits(after, path).ok; });
        const bool whole = extra == kVolLimitCount;  // room for every new key
        if (whole)
            EXPECT_EQ(status, 0);
        else
            EXPECT_TRUE(KilledByFileSizeLimit(status)) << extra << ": " << status;
        EXPECT_EQ(ReadStartConfig(path).volLimit, whole ? after : before) << extra;
    }
}

TEST(ClampVolLimits, EachPairIndependently) {
    EXPECT_EQ(ClampVolLimits({65, 65, 10, 9, -3, 0, 64, 64}), (VolLimits{64, 64, 9, 9, 0, 0, 64, 64}));
}

}  // namespace
