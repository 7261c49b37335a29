#include "platform/BitmapRegistry.h"

#include <map>
#include <memory>

namespace plat {
namespace {

struct Entry {
    BitmapPainter painter = nullptr;
    std::unique_ptr<QPixmap> pixmap;  // made on first use
};

std::map<int, Entry>& Registry() {
    static std::map<int, Entry> registry;  // built on first use, before any registration reads it
    return registry;
}

}  // namespace

bool RegisterBitmap(int id, BitmapPainter painter) {
    if (!painter) return false;
    return Registry().emplace(id, Entry{painter, nullptr}).second;
}

const QPixmap& LoadBitmap(int id) {
    static const QPixmap kNone;
    auto it = Registry().find(id);
    if (it == Registry().end()) return kNone;
    Entry& e = it->second;
    if (!e.pixmap) e.pixmap = std::make_unique<QPixmap>(e.painter());
    return *e.pixmap;
}

}  // namespace plat
