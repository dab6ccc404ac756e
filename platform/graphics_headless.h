// Controls of the headless screen back-end, for tests.
#pragma once

namespace gfx {

// Makes every InitGraph from now on fail with `code`; 0 restores success.
void HeadlessFailInit(int code);
// Total milliseconds requested through Delay since the last reset.
long HeadlessDelayTotal();
void HeadlessResetDelay();

}  // namespace gfx
