#include "natal/program.h"

int main(int argc, char** argv) {
  return natal::NatalMain(argc, argv);
}
