// Pictures by id have the sizes the layouts are computed from.
#include <gtest/gtest.h>

#include "res/Bitmaps.h"

namespace {

TEST(Bitmaps, NamedPicturesHaveTheirFixedSizes) {
    struct Case { int id; int w; int h; };
    const Case cases[] = {
        {174, 15, 13}, {175, 15, 13}, {176, 15, 19}, {186, 98, 26}, {196, 96, 24},
        {177, 10, 20}, {178, 10, 20}, {179, 13, 13}, {180, 13, 13}, {181, 13, 13},
        {182, 13, 13}, {183, 13, 13}, {185, 13, 13},
        {219, 35, 25}, {220, 35, 25}, {221, 35, 25}, {222, 35, 25},
    };
    for (const Case& c : cases) {
        const QPixmap& pm = res::LoadBitmap(c.id);
        EXPECT_EQ(pm.width(), c.w) << c.id;
        EXPECT_EQ(pm.height(), c.h) << c.id;
        EXPECT_FALSE(pm.hasAlphaChannel()) << c.id;  // opaque, like a 24-bit picture
    }
    for (int id : {194, 195, 204, 205, 206, 207, 209, 210, 211, 214, 128})
        EXPECT_FALSE(res::LoadBitmap(id).isNull()) << id;
    EXPECT_TRUE(res::LoadBitmap(184).isNull());  // no such picture
    EXPECT_FALSE(res::RegisterBitmap(174, [] { return QPixmap(1, 1); }));
    EXPECT_EQ(res::LoadBitmap(174).width(), 15);  // the first registration stays
}

}  // namespace
