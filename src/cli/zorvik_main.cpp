// The entry point of zorvik::main, for programs that hold only declarations.
#include "zorvik/main.h"

int main(int argc, char** argv) { return zorvik::Main(argc, argv); }
