/*
 * Answers questions about a screenshot by testing single pixels in client coordinates for exact
 * colours. Rectangles are scanned with both their edges included, and the border test is four
 * one-pixel-thick allOf strips.
 */
#include "main_window_pixels.h"

namespace tone::gui {

std::optional<std::pair<int, int>> FormPixels::inkColumns(const Rect& area) const {
    std::optional<std::pair<int, int>> columns;
    for (int x = area.left; x <= area.right(); ++x) {
        for (int y = area.top; y <= area.bottom(); ++y) {
            // One pixel that is not white settles a column.
            if (at(x, y) == kWhite) continue;
            if (!columns) columns.emplace(x, x);
            columns->second = x;
            break;
        }
    }
    return columns;
}

bool FormPixels::allOf(const Rect& area, Rgb colour) const {
    for (int y = area.top; y <= area.bottom(); ++y)
        for (int x = area.left; x <= area.right(); ++x)
            if (!(at(x, y) == colour)) return false;
    return true;
}

bool FormPixels::hasThinBorder(const Rect& label) const {
    return allOf({label.left, label.top, label.width, 1}, kBlack) &&
           allOf({label.left, label.bottom(), label.width, 1}, kBlack) &&
           allOf({label.left, label.top, 1, label.height}, kBlack) &&
           allOf({label.right(), label.top, 1, label.height}, kBlack);
}

std::optional<int> FormPixels::fillRight() const {
    constexpr int kMiddleRow = 115;
    if (!(at(20, kMiddleRow) == kDarkBlue)) return std::nullopt;
    int x = 20;
    while (x + 1 < 312 && at(x + 1, kMiddleRow) == kDarkBlue) ++x;
    // Stops before the first column of another colour, at 311 at the latest: a fill over columns
    // 20 to 161 gives 161.
    return x;
}

}  // namespace tone::gui
