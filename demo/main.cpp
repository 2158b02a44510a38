// The demo's entry point: every entry registered itself before main runs.
#include "zorvik/run.h"

int main(int argc, char** argv) {
  zorvik::Run(argc, argv);
  return 0;
}
