/*
 * Checks how COM port names map to device paths. ParsePortList splits a colon-separated list,
 * keeping empty entries, and keeps at most 30 of them. ComPortPath reads such a list from the
 * environment variable kComPortsEnv and gives COMn the nth entry. ScanComPorts lists the ttyUSB,
 * ttyACM and ttyS names it finds in a folder, judged by name alone.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/PortMap.h"
#include "tests/core/TempFileTest.h"

namespace {

TEST(PortMap, ListKeepsEmptyEntriesAndStopsAtThirty) {
    // A trailing colon adds a last empty entry, so this string gives four.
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
    // Entry 2 is left empty, so COM2 has no path.
    for (int i = 1; i <= 30; ++i) list += (i == 2 ? std::string() : "/dev/x" + std::to_string(i)) + ":";
    ASSERT_EQ(::setenv(plat::kComPortsEnv, list.c_str(), 1), 0);
    EXPECT_EQ(plat::ComPortPath("COM1"), "/dev/x1");
    EXPECT_EQ(plat::ComPortPath("COM30"), "/dev/x30");
    // Zero, numbers past 30, leading zeros, lower case, blanks, signs and trailing characters all
    // give no path.
    for (const char* bad : {"COM2", "COM0", "COM31", "COM1x", "COM01", "com1", "COM", "COM-1",
                            "COM100", " COM1", ""})
        EXPECT_EQ(plat::ComPortPath(bad), std::nullopt) << '"' << bad << '"';
    ::unsetenv(plat::kComPortsEnv);
}

// A folder standing in for /dev; the scan goes by the names alone.
class PortScan : public TempFileTest {
protected:
    PortScan() : TempFileTest("portscan", "unused") {}
    void Touch(const std::string& name) const { std::ofstream(dir / name) << ""; }
    std::string At(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(PortScan, GroupsInTheirOrderEachByItsNumber) {
    // Each group is sorted by number, not as text, so ttyUSB9 comes before ttyUSB10. A number too
    // long for an int is still kept, while names with no number, extra characters or a sign are
    // dropped.
    for (const char* name : {"ttyS10", "ttyS2", "ttyACM1", "ttyUSB10", "ttyS0", "ttyACM0", "ttyUSB9",
                             "ttyS99999999999999999999", "ttyS1a", "ttyS", "ttyUSB", "ttySAC0",
                             "ttyACM-1", "tty0", "console"})
        Touch(name);
    EXPECT_EQ(plat::ScanComPorts(dir.string()),
              (std::vector<std::string>{At("ttyUSB9"), At("ttyUSB10"), At("ttyACM0"), At("ttyACM1"),
                                        At("ttyS0"), At("ttyS2"), At("ttyS10"),
                                        At("ttyS99999999999999999999")}));
    EXPECT_TRUE(plat::ScanComPorts((dir / "missing").string()).empty());
}

TEST_F(PortScan, StopsAtThirty) {
    // Numeric order makes ttyS29 the last of the 30 kept, and ttyS30 is dropped.
    for (int i = 0; i < 31; ++i) Touch("ttyS" + std::to_string(i));
    const auto paths = plat::ScanComPorts(dir.string());
    ASSERT_EQ(paths.size(), 30u);
    EXPECT_EQ(paths.back(), At("ttyS29"));
}

}  // namespace
