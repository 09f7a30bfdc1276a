// Navigation benchmarks.
#include <benchmark/benchmark.h>
BENCHMARK_MAIN();
