// A run with nothing declared.
#include "zorvik/zorvik.h"

int main(int argc, char** argv) {
  zorvik::Run(argc, argv);
  return 0;
}
