// Controls of the capture printer back-end, for tests.
#pragma once

#include <string>

namespace prn {

// Empties the printout and what was printed; the printer works.
void CaptureReset();
// Everything printed so far (CP866, CR LF line ends), printout after printout.
std::string CapturePrinted();
// The next `times` printouts fail with `state` (24, 27 or 57).
void CaptureFail(int state, int times);
// Printouts sent, failed ones included.
int CaptureAttempts();
// From now on the print system knows no destination (true) or the one printer.
void CaptureNoDestination(bool none);

}  // namespace prn
