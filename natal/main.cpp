// natal: casts a chart from birth data and writes the chart files.
#include "natal/program.h"
#include "platform/data_places.h"

int main(int argc, char** argv) {
  // geo.dta of the user's or the installed data when the directory has none.
  dos::UseDataPlaces(dos::InstalledDataPlaces());
  return natal::NatalMain(argc, argv);
}
