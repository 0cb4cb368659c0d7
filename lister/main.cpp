#include "lister/lextally.h"

int main(int argc, char** argv) {
  return LextallyMain(argc, argv);
}
