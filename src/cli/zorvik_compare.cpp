// The entry point of zorvik-compare, which compares two saved runs.
#include "zorvik/main.h"

int main(int argc, char** argv) { return zorvik::CompareMain(argc, argv); }
