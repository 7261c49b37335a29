/*
 * Turns the answer of a port open into a refusal record and into the English text the trace and
 * the user's message show. PortRefusalOf decides whether there is a refusal at all and, for
 * NoPermission, which group to name; the other two functions only read the record it built.
 */
#include "link/PortRefusal.h"

#include <string>
#include <system_error>

std::optional<PortRefusal> PortRefusalOf(const std::string& name, const std::string& path,
                                         plat::PortOpenResult result, int err) {
    // Every other result, Opened, AlreadyOpen and Missing among them, gives no refusal.
    switch (result) {
    case plat::PortOpenResult::Busy:
    case plat::PortOpenResult::NoPermission:
    case plat::PortOpenResult::NotSerial:
    case plat::PortOpenResult::Failed: break;
    default: return std::nullopt;
    }
    // An err of 0 leaves systemText empty, so a Failed refusal later reads "unknown error".
    PortRefusal refusal{name, path, result,
                        err != 0 ? std::generic_category().message(err) : std::string()};
    // The root group is no group to join for a port: that is the
    // administrator's to give, as is a port its group may not use.
    if (result == plat::PortOpenResult::NoPermission)
        if (const auto g = plat::NodeGroupOf(path); g && g->readWrite && g->gid != 0)
            refusal.group = g->name.empty() ? std::to_string(g->gid) : g->name;
    return refusal;
}

std::string PortRefusalReason(const PortRefusal& refusal) {
    switch (refusal.reason) {
    case plat::PortOpenResult::NoPermission: return "permission denied";
    case plat::PortOpenResult::Busy: return "held by another program";
    case plat::PortOpenResult::NotSerial: return "not a serial device";
    // Failed, or any reason not listed above, shows the system's text.
    default: return refusal.systemText.empty() ? "unknown error" : refusal.systemText;
    }
}

std::string PortRefusalTraceLine(const PortRefusal& refusal) {
    return refusal.name + " (" + refusal.path + "): cannot open: " + PortRefusalReason(refusal) + "\n";
}
