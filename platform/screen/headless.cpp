// The headless screen: the framebuffer only, for tests. Start-up can be made to
// fail, Present does nothing and Delay only records the time asked for.
#include "platform/graphics.h"
#include "platform/graphics_headless.h"
#include "platform/screen/draw_internal.h"

namespace gfx {
namespace {

int gFailCode = kGrOk;
long gDelayTotal = 0;

}  // namespace

void HeadlessFailInit(int code) {
  gFailCode = code;
}
long HeadlessDelayTotal() {
  return gDelayTotal;
}
void HeadlessResetDelay() {
  gDelayTotal = 0;
}

int InitGraph() {
  if (gFailCode != kGrOk) return gFailCode;
  detail::ResetGraphics();
  detail::SetActive(true);
  return kGrOk;
}

void CloseGraph() {
  detail::SetActive(false);
}

void Present() {}

void Delay(int milliseconds) {
  if (milliseconds > 0) gDelayTotal += milliseconds;
}

}  // namespace gfx
