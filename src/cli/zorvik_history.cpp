// The entry point of zorvik-history, which reads the store of runs.
#include "cli/history_main.h"

int main(int argc, char** argv) { return zorvik::cli::HistoryMain(argc, argv); }
