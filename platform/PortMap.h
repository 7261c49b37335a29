// Where "COM1".."COM30" live on this system. This is the one place that maps
// the program's port names to device paths.
//
//   * KARAOKE_COM_PORTS, when set, lists the device paths of COM1, COM2, ...
//     separated by ':' (an empty entry leaves that COM number without a
//     device). Tests and run.sh attach a pseudo-terminal this way, e.g.
//     KARAOKE_COM_PORTS=/tmp/karaoke-sim makes COM1 the simulator.
//   * Otherwise the serial ports found in /dev are numbered in a stable
//     order (ScanComPorts): COM1 is the first of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plat {

inline constexpr const char* kComPortsEnv = "KARAOKE_COM_PORTS";
inline constexpr int kMaxComPort = 30;

// The device paths of COM1..COMn in order (empty string: no device).
std::vector<std::string> ComPortPaths();

// The device path for a name of the form "COM<n>" (1 <= n <= 30, no other
// characters), or nothing when the name is malformed or has no device.
std::optional<std::string> ComPortPath(const std::string& comName);

// Parses a KARAOKE_COM_PORTS value (exposed for tests).
std::vector<std::string> ParsePortList(const std::string& value);

// The serial ports named in the folder `devDir` (the program's: "/dev"), as
// the paths of COM1, COM2, ...: ttyUSB<n>, then ttyACM<n>, then ttyS<n>,
// each group in the numeric order of n (ttyS2 before ttyS10). Only the names
// count: a name whose rest after its prefix is not a decimal number (ttyS,
// ttyS1a, ttySAC0) is no port. At most 30; none when the folder cannot be
// read.
std::vector<std::string> ScanComPorts(const std::string& devDir);

}  // namespace plat
