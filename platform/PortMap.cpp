/*
 * Maps COM names to device paths, taken either from the environment variable's colon-separated
 * list or from a scan of a device folder. ComPortPath checks the name's number, then rebuilds the
 * whole list on every call, so ports appearing or vanishing between calls renumber what follows
 * them.
 */
#include "platform/PortMap.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace plat {

std::vector<std::string> ParsePortList(const std::string& value) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = value.find(':', start);
        // Empty pieces are kept: "a::b" gives {"a", "", "b"} and an empty value gives one empty
        // entry, which ComPortPath treats as no device.
        paths.push_back(value.substr(start, colon == std::string::npos ? std::string::npos
                                                                       : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (paths.size() > static_cast<std::size_t>(kMaxComPort)) paths.resize(kMaxComPort);
    return paths;
}

namespace {

std::vector<std::string> ScanGroup(const std::string& devDir, const std::string& prefix) {
    std::vector<std::pair<long, std::string>> found;
    std::error_code ec;
    // With an error code, an unreadable folder ends the loop at once instead of throwing, giving
    // no ports.
    for (const auto& entry : std::filesystem::directory_iterator(devDir, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 is a prefix test; a name that is only the prefix is skipped.
        if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) continue;
        const std::string digits = name.substr(prefix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        found.emplace_back(std::strtol(digits.c_str(), nullptr, 10), entry.path().string());
    }
    // The pairs sort by number first, so ttyS2 (2) comes before ttyS10 (10).
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& f : found) paths.push_back(std::move(f.second));
    return paths;
}

}  // namespace

std::vector<std::string> ScanComPorts(const std::string& devDir) {
    std::vector<std::string> paths;
    // Groups are appended in this order, so one more ttyUSB device shifts every ttyACM and ttyS
    // port up one COM number.
    for (const char* prefix : {"ttyUSB", "ttyACM", "ttyS"}) {
        for (auto& p : ScanGroup(devDir, prefix)) paths.push_back(std::move(p));
    }
    if (paths.size() > static_cast<std::size_t>(kMaxComPort)) paths.resize(kMaxComPort);
    return paths;
}

std::vector<std::string> ComPortPaths() {
    // An empty variable counts as unset and falls back to scanning.
    if (const char* env = std::getenv(kComPortsEnv); env && *env) return ParsePortList(env);
    return ScanComPorts("/dev");
}

std::optional<std::string> ComPortPath(const std::string& comName) {
    if (comName.size() < 4 || comName.size() > 5 || comName.compare(0, 3, "COM") != 0)
        return std::nullopt;
    int n = 0;
    for (std::size_t i = 3; i < comName.size(); ++i) {
        const char c = comName[i];
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // Together with the length check, a leading zero is refused: "COM05" names no port.
    if (n < 1 || n > kMaxComPort || comName[3] == '0') return std::nullopt;
    const auto paths = ComPortPaths();
    if (static_cast<std::size_t>(n) > paths.size() || paths[n - 1].empty()) return std::nullopt;
    return paths[n - 1];
}

}  // namespace plat
