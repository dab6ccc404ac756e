#include "astro/swiss_ephemeris.h"

#include <swephexp.h>

#include <cstdlib>
#include <filesystem>

namespace astro {

namespace {

// Indexed by ChartBody, so the order must stay that of the enum; SwissBodyNumber does no range
// check on k.
constexpr int kBodies[kBodyCount] = {
    SE_PLUTO,   SE_NEPTUNE, SE_URANUS, SE_SATURN,    SE_JUPITER,   SE_MARS,       SE_VENUS,
    SE_MERCURY, SE_MOON,    SE_SUN,    SE_MEAN_NODE, SE_MEAN_APOG, SE_WHITE_MOON, SE_PROSERPINA};

constexpr int32 kFlags = SEFLG_SWIEPH | SEFLG_SPEED;

// A variable that is set but empty counts as unset.
std::string EphemerisPath() {
  const char* env = std::getenv("SE_EPHE_PATH");
  return env != nullptr && *env != '\0' ? env : "/usr/share/libswe/ephe";
}

// The path the library was last given; empty when it has been given none since it
// started or was closed.
std::string gPathSet;

// The library keeps the path of its files; it is set again only when the
// environment names another.
void SetPath() {
  const std::string path = EphemerisPath();
  if (!gPathSet.empty() && path == gPathSet) return;
  gPathSet = path;
  swe_set_ephe_path(gPathSet.c_str());
}

SwissResult Failure(const std::string& what) {
  return {false, what + " (ephemeris files in " + EphemerisPath() +
                     "; on Debian they come with the package swe-basic-data)"};
}

}  // namespace

void CloseSwissEphemeris() {
  swe_close();
  gPathSet.clear();
}

SwissResult CheckSwissEphemeris(double julianDayUt) {
  SetPath();
  // Looked for by name before computing, so that the message can say which file is absent;
  // seorbel.txt holds orbital elements of fictitious bodies.
  for (const char* file : {"sepl_18.se1", "semo_18.se1", "seorbel.txt"}) {
    if (!std::filesystem::exists(std::filesystem::path(EphemerisPath()) / file)) {
      return Failure(std::string("Swiss Ephemeris file ") + file + " is missing");
    }
  }
  BodyPositions bodies;
  return SwissBodies(julianDayUt, bodies);
}

SwissResult SwissBody(int k, double julianDayUt, BodyPosition& position) {
  SetPath();
  double x[6] = {};
  char error[AS_MAXCH] = {};
  const int32 result = swe_calc_ut(julianDayUt, kBodies[k], kFlags, x, error);
  // The library falls back to its analytical theory when a file is missing or
  // does not cover the date, and says so only by the returned flags.
  const bool fromFile = kBodies[k] == SE_MEAN_NODE || kBodies[k] == SE_MEAN_APOG ||
                        kBodies[k] == SE_WHITE_MOON || kBodies[k] == SE_PROSERPINA ||
                        (result & SEFLG_SWIEPH) != 0;
  if (result < 0 || !fromFile) {
    return Failure(std::string("Swiss Ephemeris cannot compute body ") + std::to_string(k) +
                   (error[0] != '\0' ? std::string(": ") + error : std::string()));
  }
  position = {x[0], x[3]};
  return {true, {}};
}

SwissResult SwissBodies(double julianDayUt, BodyPositions& bodies) {
  for (int k = 0; k < kBodyCount; ++k) {
    SwissResult result = SwissBody(k, julianDayUt, bodies[static_cast<std::size_t>(k)]);
    if (!result.ok) return result;
  }
  return {true, {}};
}

double SwissSiderealTime(double julianDayUt) {
  SetPath();
  return swe_sidtime(julianDayUt);
}

namespace {

SwissResult Crossing(bool moon, double longitude, double fromUt, double& julianDayUt) {
  SetPath();
  char error[AS_MAXCH] = {};
  julianDayUt = moon ? swe_mooncross_ut(longitude, fromUt, kFlags, error)
                     : swe_solcross_ut(longitude, fromUt, kFlags, error);
  // The crossing calls signal an error by returning a time before the start.
  if (julianDayUt < fromUt) {
    return Failure(std::string("Swiss Ephemeris found no crossing") +
                   (error[0] != '\0' ? std::string(": ") + error : std::string()));
  }
  return {true, {}};
}

}  // namespace

SwissResult SunCrossing(double longitudeDegrees, double fromUt, double& julianDayUt) {
  return Crossing(false, longitudeDegrees, fromUt, julianDayUt);
}

SwissResult MoonCrossing(double longitudeDegrees, double fromUt, double& julianDayUt) {
  return Crossing(true, longitudeDegrees, fromUt, julianDayUt);
}

}  // namespace astro
