#include "platform/fltk/program_icon.h"

#include <FL/Fl_Image.H>

#include <array>
#include <cstdint>

namespace tone::fltk {
namespace {

constexpr int kSize = 32;

struct Rgba {
    std::uint8_t red, green, blue, alpha;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kPaper{255, 255, 255, 255};
constexpr Rgba kInk{0, 0, 128, 255};

bool insideEllipse(float x, float y, float centreX, float centreY, float radiusX, float radiusY) {
    const float dx = (x - centreX) / radiusX;
    const float dy = (y - centreY) / radiusY;
    return dx * dx + dy * dy <= 1.0f;
}

Rgba pixelAt(int column, int row) {
    const float x = static_cast<float>(column) + 0.5f;
    const float y = static_cast<float>(row) + 0.5f;
    const bool head = insideEllipse(x, y, 13.0f, 23.0f, 5.5f, 4.0f);
    const bool stem = column >= 17 && column <= 18 && row >= 5 && row <= 23;
    // The flag runs down and to the right from the top of the stem.
    const int flagRow = row - 5;
    const bool flag = flagRow >= 0 && flagRow <= 9 && column >= 19 && column - 19 <= flagRow / 2 + 1 &&
                      column - 19 >= flagRow / 2 - 1;
    if (head || stem || flag) return kInk;
    if (insideEllipse(x, y, 16.0f, 16.0f, 15.5f, 15.5f)) return kPaper;
    return kClear;
}

std::array<std::uint8_t, kSize * kSize * 4> drawIcon() {
    std::array<std::uint8_t, kSize * kSize * 4> pixels{};
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            const Rgba p = pixelAt(column, row);
            std::uint8_t* out = &pixels[static_cast<std::size_t>((row * kSize + column) * 4)];
            out[0] = p.red;
            out[1] = p.green;
            out[2] = p.blue;
            out[3] = p.alpha;
        }
    }
    return pixels;
}

}  // namespace

const Fl_RGB_Image& programIcon() {
    static const std::array<std::uint8_t, kSize * kSize * 4> pixels = drawIcon();
    static const Fl_RGB_Image icon(pixels.data(), kSize, kSize, 4);
    return icon;
}

}  // namespace tone::fltk
