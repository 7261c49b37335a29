/*
 * Keeps dialog and menu templates in two process-wide maps keyed by template id, one map per
 * template type, each guarded by its own mutex. FindControl needs no registry: it scans the given
 * template's control table.
 */
#include "platform/DialogTemplate.h"

#include <map>
#include <mutex>

namespace plat {
namespace {

template <class T>
struct Registry {
    std::mutex lock;
    std::map<int, T> byId;

    bool Add(const T& item) {
        std::lock_guard<std::mutex> guard(lock);
        // emplace leaves an existing entry untouched, so a duplicate id keeps the first item and
        // `.second` reports false.
        return byId.emplace(item.id, item).second;
    }
    const T* Find(int id) {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = byId.find(id);
        // The pointer outlives the lock because std::map nodes never move on insertion and nothing
        // here erases entries.
        return it == byId.end() ? nullptr : &it->second;
    }
};

// Built on first use, before any registration reads them.
template <class T>
Registry<T>& TheRegistry() {
    static Registry<T> registry;
    return registry;
}

}  // namespace

bool RegisterDialogTemplate(const DialogTemplate& tmpl) { return TheRegistry<DialogTemplate>().Add(tmpl); }

const DialogTemplate* FindDialogTemplate(int id) { return TheRegistry<DialogTemplate>().Find(id); }

bool RegisterMenuTemplate(const MenuTemplate& menu) { return TheRegistry<MenuTemplate>().Add(menu); }

const MenuTemplate* FindMenuTemplate(int id) { return TheRegistry<MenuTemplate>().Find(id); }

const CtlTemplate* FindControl(const DialogTemplate& tmpl, int id) {
    // IDC_STATIC is the id of controls without one of their own, so several may share it.
    if (id == IDC_STATIC) return nullptr;
    for (const CtlTemplate& c : tmpl.controls)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace plat
