// A serial port that exists but could not be opened: which port, where it
// lives and why, as the trace line in log.txt and the user's message tell
// it. A port without a device behind its name is no refusal: the search for
// the device passes it in silence.
#pragma once

#include <optional>
#include <string>

#include "platform/SerialPort.h"

struct PortRefusal {
    std::string name;             // "COM<n>"
    std::string path;             // its device path (platform/PortMap.h)
    plat::PortOpenResult reason;  // Busy, NoPermission, NotSerial or Failed
    std::string systemText;       // the system's text for the error behind it
    // NoPermission only: the device's group (its name, else its number)
    // where that group may read and write the device and is not root, the
    // group a user can join; else empty.
    std::string group{};

    bool operator==(const PortRefusal&) const = default;
};

// The refusal of port `name` at `path` by an open that answered `result`
// with the system error `err`: nothing unless the result is Busy,
// NoPermission, NotSerial or Failed. A NoPermission looks at the node at
// `path` for its group.
std::optional<PortRefusal> PortRefusalOf(const std::string& name, const std::string& path,
                                         plat::PortOpenResult result, int err);

// The reason in English: "permission denied", "held by another program",
// "not a serial device", or the system's text for any other failure.
std::string PortRefusalReason(const PortRefusal& refusal);

// The trace line: "<name> (<path>): cannot open: <reason>\n".
std::string PortRefusalTraceLine(const PortRefusal& refusal);
