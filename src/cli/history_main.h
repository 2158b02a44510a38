// zorvik-history: the store's runs, an entry's figures over commits, the
// changes among them, a gate on the newest run, a run as JSON, and pruning.
#ifndef ZORVIK_SRC_CLI_HISTORY_MAIN_H
#define ZORVIK_SRC_CLI_HISTORY_MAIN_H

namespace zorvik {
namespace cli {

// Exit status: 0, 1 when the store cannot be read or written, 2 for a usage
// error, 3 when `gate` fails.
int HistoryMain(int argc, char** argv);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_HISTORY_MAIN_H
