// The whole public interface of zorvik.
#ifndef ZORVIK_ZORVIK_H
#define ZORVIK_ZORVIK_H

#include "zorvik/benchmark_info.h"
#include "zorvik/console.h"
#include "zorvik/do_not_optimize.h"
#include "zorvik/export.h"
#include "zorvik/fixture.h"
#include "zorvik/html_report.h"
#include "zorvik/json_results.h"
#include "zorvik/main.h"
#include "zorvik/parameters.h"
#include "zorvik/registration.h"
#include "zorvik/run.h"
#include "zorvik/skip_entry.h"
#include "zorvik/typed.h"

#endif  // ZORVIK_ZORVIK_H
