// A scripted connect link (tests/core/ConnectScripted.h) on which some of
// the absent ports are there but refuse to open, each with its reason.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/ConnectScripted.h"
#include "link/PortRefusal.h"

class RefusingLink : public ScriptedLink {
public:
    // Port `name` at `path` refuses with `reason` and the system text `text`.
    void Refuse(const std::string& name, const std::string& path, plat::PortOpenResult reason,
                const std::string& text = "") {
        m_refused[name] = PortRefusal{name, path, reason, text};
    }
    bool Open(const std::string& name) override {
        m_last.reset();
        const bool opened = ScriptedLink::Open(name);
        if (!opened && !m_open)
            if (auto it = m_refused.find(name); it != m_refused.end()) m_last = it->second;
        return opened;
    }
    std::optional<PortRefusal> LastRefusal() const override { return m_last; }

private:
    std::map<std::string, PortRefusal> m_refused;
    std::optional<PortRefusal> m_last;
};
