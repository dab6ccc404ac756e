// Internals of the window back-end used by its check program.
#pragma once

#include <string>

namespace gfx::detail {

// Draws the framebuffer into the window and saves what the window shows as an
// RGB PNG (window size); false when there is no window or on failure.
bool SaveWindowPicture(const std::string& path);
// Sets the window's size, as the user would by dragging its border.
void ResizeWindow(int width, int height);

}  // namespace gfx::detail
