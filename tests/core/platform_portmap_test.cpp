#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/PortMap.h"

namespace {

TEST(PortMap, ListKeepsEmptyEntriesAndStopsAtThirty) {
    EXPECT_EQ(plat::ParsePortList("/dev/a::/dev/c:"),
              (std::vector<std::string>{"/dev/a", "", "/dev/c", ""}));
    std::string many;
    for (int i = 1; i <= 35; ++i) many += "/dev/p" + std::to_string(i) + ":";
    const auto paths = plat::ParsePortList(many);
    ASSERT_EQ(paths.size(), 30u);
    EXPECT_EQ(paths.back(), "/dev/p30");
}

TEST(PortMap, ComNamesMapThroughTheEnvironment) {
    std::string list;
    for (int i = 1; i <= 30; ++i) list += (i == 2 ? std::string() : "/dev/x" + std::to_string(i)) + ":";
    ASSERT_EQ(::setenv(plat::kComPortsEnv, list.c_str(), 1), 0);
    EXPECT_EQ(plat::ComPortPath("COM1"), "/dev/x1");
    EXPECT_EQ(plat::ComPortPath("COM30"), "/dev/x30");
    for (const char* bad : {"COM2", "COM0", "COM31", "COM1x", "COM01", "com1", "COM", "COM-1",
                            "COM100", " COM1", ""})
        EXPECT_EQ(plat::ComPortPath(bad), std::nullopt) << '"' << bad << '"';
    ::unsetenv(plat::kComPortsEnv);
}

}  // namespace
