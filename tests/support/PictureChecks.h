// What a person sees in a picture, checked without asking the code that drew it: the regions
// come from the caller (item rectangles, the pixel rules of a look), the colours are read from
// the picture itself. Beside a comparison with a reference image these catch the faults a
// reference regenerated from the code would bake in.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Bitmap.h"
#include "gfx/Canvas.h"
#include "ui/MessageParams.h"
#include "ui/Window.h"

namespace lindora::test::pictures {

inline std::uint32_t rgb(const Bitmap& b, int x, int y) { return b.pixel(x, y) & 0xFFFFFFu; }

inline std::string hex(std::uint32_t v) {
    char s[16];
    std::snprintf(s, sizeof s, "#%06X", v & 0xFFFFFFu);
    return s;
}

inline std::string where(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

inline int luminance(std::uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return (r * 30 + g * 59 + b * 11) / 100;
}

// Text ink on a face: a pixel much darker than the face.
inline bool isInk(std::uint32_t pixel, std::uint32_t face) { return luminance(pixel) < luminance(face) - 100; }

// The first pixel of `r` that is not `c`.
inline std::optional<Point> firstOther(const Bitmap& b, const Rect& r, std::uint32_t c) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (rgb(b, x, y) != c) return Point{x, y};
    return std::nullopt;
}

// Every pixel of `r` is `c`.
inline ::testing::AssertionResult allOf(const Bitmap& b, const Rect& r, std::uint32_t c) {
    if (const auto p = firstOther(b, r, c))
        return ::testing::AssertionFailure() << "not all " << hex(c) << ": " << hex(rgb(b, p->x, p->y)) << " at "
                                             << where(*p);
    return ::testing::AssertionSuccess();
}

// A face's fill as the picture shows it: the 2 x 2 pixels at its top-left corner, so that a
// solid fill and the dither of a checked classic button both read as one face.
struct Fill {
    std::uint32_t tile[2][2] = {};
    std::uint32_t at(int dx, int dy) const { return tile[dy & 1][dx & 1]; }
    bool operator==(const Fill&) const = default;
};

inline Fill fillAt(const Bitmap& b, Point p) {
    Fill f;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) f.tile[dy][dx] = rgb(b, p.x + dx, p.y + dy);
    return f;
}

// A face is filled alike along all four of its edges, around whatever content (glyph,
// caption) it shows: the fill read at the face's top-left corner runs along every edge.
// `face` is the item's rectangle less its frame; its fill goes to `fill`.
inline ::testing::AssertionResult uniformFace(const Bitmap& b, const Rect& face, Fill* fill = nullptr) {
    const Fill f = fillAt(b, face.topLeft());
    if (fill) *fill = f;
    for (const Rect& edge : {Rect{face.left, face.top, face.right, face.top + 1},
                             Rect{face.left, face.bottom - 1, face.right, face.bottom},
                             Rect{face.left, face.top, face.left + 1, face.bottom},
                             Rect{face.right - 1, face.top, face.right, face.bottom}})
        for (int y = edge.top; y < edge.bottom; ++y)
            for (int x = edge.left; x < edge.right; ++x)
                if (const std::uint32_t want = f.at(x - face.left, y - face.top); rgb(b, x, y) != want)
                    return ::testing::AssertionFailure() << "the face's edge is not filled as its corner (" << hex(want)
                                                         << "): " << hex(rgb(b, x, y)) << " at " << where({x, y});
    return ::testing::AssertionSuccess();
}

// The lowest row of `r` that holds ink on `face`.
inline std::optional<int> lowestInk(const Bitmap& b, const Rect& r, std::uint32_t face) {
    for (int y = r.bottom - 1; y >= r.top; --y)
        for (int x = r.left; x < r.right; ++x)
            if (isInk(rgb(b, x, y), face)) return y;
    return std::nullopt;
}

// The caption's baseline in `area` (the face after any glyph): the lowest ink of the first
// letter, a capital that does not reach below the line. The face colour is read at the area's
// top-left.
inline std::optional<int> captionBaseline(const Bitmap& b, const Rect& area) {
    const std::uint32_t face = rgb(b, area.left, area.top);
    for (int x = area.left; x < area.right; ++x)
        for (int y = area.top; y < area.bottom; ++y)
            if (isInk(rgb(b, x, y), face)) return lowestInk(b, {x, area.top, std::min(area.right, x + 4), area.bottom}, face);
    return std::nullopt;
}

// The window paints every pixel of itself, frame included, in the paint a whole invalidation
// brings (frame, erase, client): two paints over two different fills agree.
inline ::testing::AssertionResult paintsEveryPixel(Window& w) {
    auto render = [&](Color fill) {
        const Rect client = w.clientRectInWindow();
        Bitmap out(w.bounds().width(), w.bounds().height(), fill);
        Canvas canvas(out);
        if (client != out.bounds()) {
            canvas.setClipRect(out.bounds());
            canvas.excludeClip(client);
            w.send(ncPaintMessage(canvas));
        }
        canvas.setOrigin(client.topLeft());
        canvas.setClipRect(w.clientRect());
        w.send(eraseBackgroundMessage(canvas));
        canvas.setClipRect(w.clientRect());
        w.send(paintMessage(canvas));
        return out;
    };
    const Bitmap first = render(RGB(1, 2, 3)), second = render(RGB(250, 5, 250));
    int unpainted = 0;
    Point at;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != second.pixel(x, y) && unpainted++ == 0) at = {x, y};
    if (unpainted)
        return ::testing::AssertionFailure() << unpainted << " pixels unpainted, the first at " << where(at)
                                             << " in window coordinates";
    return ::testing::AssertionSuccess();
}

}  // namespace lindora::test::pictures
