// The main of a benchmark that runs the game: the game installed as the program's host does it, then the
// benchmarks.
#include "shell/GameStartup.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    gnorp::installGame();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
