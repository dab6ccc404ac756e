// natal: casts a chart from birth data and writes the chart files.
#include "natal/program.h"

int main(int argc, char** argv) {
  return natal::NatalMain(argc, argv);
}
