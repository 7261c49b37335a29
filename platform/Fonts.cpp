/*
 * Maps the face names the window code asks for onto three installed faces through a fixed table,
 * then builds QFonts with a pixel size from PointsToPixels, so text size does not follow the
 * screen's dpi. GetTextExtent measures UTF-8 text with Qt's font metrics.
 */
#include "platform/Fonts.h"

#include <QFontMetrics>
#include <array>

#include "platform/DialogUnits.h"

namespace plat {
namespace {

// Close to the widths of the Western UI faces the dialog-unit layout was
// made for; the regular width runs long captions into their values.
constexpr const char* kSansFace = "DejaVu Sans Condensed";
constexpr const char* kMonoFace = "DejaVu Sans Mono";
constexpr const char* kCjkFace = "WenQuanYi Micro Hei";

struct FaceMap {
    std::string_view from;
    const char* to;
};
// Names match exactly and case-sensitively; the first match wins, and any unlisted name falls to
// the sans face.
constexpr std::array kFaces = {
    FaceMap{"微软雅黑", kCjkFace},       FaceMap{"Microsoft YaHei", kCjkFace},
    FaceMap{"宋体", kCjkFace},           FaceMap{"SimSun", kCjkFace},
    FaceMap{"Consolas", kMonoFace},      FaceMap{"Courier New", kMonoFace},
    FaceMap{"MS Shell Dlg", kSansFace},  FaceMap{"MS Shell Dlg 2", kSansFace},
    FaceMap{"Tahoma", kSansFace},        FaceMap{"Arial", kSansFace},
};

}  // namespace

QString MapFontFace(std::string_view face) {
    for (const FaceMap& f : kFaces)
        if (f.from == face) return QString::fromUtf8(f.to);
    return QString::fromUtf8(kSansFace);
}

QFont MakeFont(std::string_view face, double points, bool bold) {
    QFont font(MapFontFace(face));
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    // Only the exact name "Consolas" gets the monospace hint; "Courier New" maps to the mono face
    // but keeps the sans hint.
    font.setStyleHint(face == "Consolas" ? QFont::Monospace : QFont::SansSerif);
    return font;
}

QFont DeviceContextFont() {
    QFont font(QString::fromUtf8(kSansFace));
    // Sets a pixel size directly, bypassing PointsToPixels.
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

Size GetTextExtent(const QFont& font, std::string_view utf8) {
    const QFontMetrics fm(font);
    // The explicit length lets a string_view that has no terminating NUL convert correctly.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // The height is the font's line height, so empty text still has one.
    return {fm.horizontalAdvance(text), fm.height()};
}

}  // namespace plat
