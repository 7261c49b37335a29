// Pictures by resource id: the registry that res/ fills with painters and
// the window layer loads from. Each picture is drawn once, on first use, on
// the GUI thread (no picture may exist before the application object, and
// registrations run before main()).
#pragma once

#include <QPixmap>

namespace plat {

using BitmapPainter = QPixmap (*)();

// Adds the painter of picture `id`; false (the first one stays) when the id
// is taken or `painter` is null.
bool RegisterBitmap(int id, BitmapPainter painter);

// Picture `id`; a null pixmap when no painter is registered for it. The
// reference stays valid for the whole program.
const QPixmap& LoadBitmap(int id);

}  // namespace plat
