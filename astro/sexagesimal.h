// Degrees and hours written with minutes (and seconds) after the point, as the
// chart files and the prompts hold them: DD.MM, H.MMSS. Each program's conversion
// keeps its own precision and its own guard against a fraction that reads just
// below a whole minute.
#pragma once

namespace astro {

// DD.MM (degrees, minutes after the point) to decimal degrees: the chart program.
double DegreesFromDdMm(double ddmm);
// Decimal degrees to DD.MM, rounded to the whole minute; the sign applies to the
// whole value.
double DdMmFromDegrees(double degrees);

// H.MMSS to decimal hours, and back (the seconds after the minutes). The minutes
// and seconds are read as the two-digit fields written, to 0.0001 s.
double HoursFromClock(double hmmss);
double ClockFromHours(double hours);

// D.MMSS to decimal for the forecast program, which keeps its coordinates and times
// as 4-byte reals: the steps work on the magnitude of the value as read from the
// file, in double precision, and the sign comes back at the end; the result is
// stored in single precision. 0.00001 and 0.0001 keep a value such as 12.2999999
// from losing a whole degree or minute, and act the same way south and west.
float SingleFromSexagesimal(double x);

}  // namespace astro
