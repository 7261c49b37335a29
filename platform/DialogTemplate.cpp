#include "platform/DialogTemplate.h"

#include <map>
#include <mutex>

namespace plat {
namespace {

struct Registry {
    std::mutex lock;
    std::map<int, DialogTemplate> byId;
};

Registry& TheRegistry() {
    static Registry registry;  // built on first use, before any registration reads it
    return registry;
}

}  // namespace

bool RegisterDialogTemplate(const DialogTemplate& tmpl) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.byId.emplace(tmpl.id, tmpl).second;
}

const DialogTemplate* FindDialogTemplate(int id) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    const auto it = r.byId.find(id);
    return it == r.byId.end() ? nullptr : &it->second;
}

const CtlTemplate* FindControl(const DialogTemplate& tmpl, int id) {
    if (id == IDC_STATIC) return nullptr;
    for (const CtlTemplate& c : tmpl.controls)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace plat
