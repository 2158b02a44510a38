// The tables that zorvik_bench prints, each from its own measuring programs.
#ifndef ZORVIK_BENCH_TABLES_H
#define ZORVIK_BENCH_TABLES_H

#include "table_text.h"

namespace zorvik_bench {

void PrintAgreement(const TableOptions& options);
void PrintOverhead(const TableOptions& options);
void PrintOutside(const TableOptions& options);
void PrintScale(const TableOptions& options);
void PrintComplexity(const TableOptions& options);
void PrintAutoOps(const TableOptions& options);
void PrintInterleave(const TableOptions& options);
void PrintTrust(const TableOptions& options);
void PrintFloor(const TableOptions& options);
void PrintRepeats(const TableOptions& options);
// Needs options.before.
void PrintBeforeAfter(const TableOptions& options);

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_TABLES_H
