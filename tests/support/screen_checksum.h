// A fingerprint of the whole headless screen, for golden checks of complete screens:
// 64-bit FNV-1a over the 640 x 480 colour indexes. A test keeps the value of a screen
// that a person has looked at (the test also writes it as PNG); any changed pixel
// changes it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/graphics_headless.h"

namespace test_support {

inline std::uint64_t ScreenChecksum() {
  std::uint64_t hash = 14695981039346656037ull;
  const std::uint8_t* pixels = gfx::Framebuffer();
  for (int i = 0; i < gfx::kScreenWidth * gfx::kScreenHeight; ++i) {
    hash ^= pixels[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

inline std::string ChecksumText(std::uint64_t hash) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace test_support
