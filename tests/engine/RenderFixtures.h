#pragma once
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

// Pictures for the image and drawing tests: textures painted in code, and reading
// pixels back with the origin at the bottom left, as the engine counts them.
namespace test {

using Rgba = std::array<std::uint8_t, 4>;

// A texture whose pixel at (x, y from the top) is paint(x, y).
inline std::shared_ptr<eng::Texture> paintedTexture(int width, int height, const std::function<Rgba(int, int)>& paint) {
    std::shared_ptr<std::uint8_t[]> pixels(new std::uint8_t[static_cast<std::size_t>(width * height * 4)]);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = paint(x, y);
            for (int i = 0; i < 4; ++i) pixels[static_cast<std::size_t>((y * width + x) * 4 + i)] = c[i];
        }
    auto t = std::make_shared<eng::Texture>();
    t->path = "painted";
    t->width = width;
    t->height = height;
    t->pixels = pixels;
    return t;
}

inline std::shared_ptr<eng::Texture> solidTexture(int width, int height, Rgba color) {
    return paintedTexture(width, height, [&](int, int) { return color; });
}

// The pixel at (x, y from the bottom).
inline Rgba pixelAt(const eng::Texture& t, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(t.pixels.get()) +
                    static_cast<std::ptrdiff_t>(((t.height - 1 - y) * t.width + x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

// Channels equal within `slack` (lossy formats, blending rounding).
inline ::testing::AssertionResult near(Rgba actual, Rgba expected, int slack = 2) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(actual[i]) - int(expected[i])) > slack)
            return ::testing::AssertionFailure()
                   << "got (" << int(actual[0]) << ", " << int(actual[1]) << ", " << int(actual[2]) << ", "
                   << int(actual[3]) << "), expected (" << int(expected[0]) << ", " << int(expected[1]) << ", "
                   << int(expected[2]) << ", " << int(expected[3]) << ")";
    return ::testing::AssertionSuccess();
}

} // namespace test
