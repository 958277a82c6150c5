// A console report that ends with the growth of each benchmark run at several sizes: the CPU
// time at each size over the time at the size before it (the best of the repetitions), beside
// the ratio of the sizes.
// A benchmark that grows linearly prints two ratios that are about equal.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

namespace quillux::bench {

class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            try {
                const double size = std::stod(name.substr(slash + 1));
                // With repetitions the best run counts: the others waited for the machine.
                const double time = run.GetAdjustedCPUTime();
                auto& kept = cpu_[name.substr(0, slash)];
                const auto found = kept.find(size);
                if (found == kept.end() || time < found->second) kept[size] = time;
            } catch (const std::exception&) {
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        for (const auto& [family, times] : cpu_) {
            // Each size against the one before it.
            for (auto large = std::next(times.begin()); large != times.end(); ++large) {
                const auto small = std::prev(large);
                char line[256];
                std::snprintf(line, sizeof line,
                              "growth %-34s %7.0f -> %-7.0f size x%.1f  CPU time x%.2f\n",
                              family.c_str(), small->first, large->first,
                              large->first / small->first, large->second / small->second);
                out << line;
            }
        }
    }

private:
    std::map<std::string, std::map<double, double>> cpu_;
};

}  // namespace quillux::bench

// main() of a benchmark program that prints the growth lines.
#define QUILLUX_BENCHMARK_MAIN_WITH_GROWTH()                              \
    int main(int argc, char** argv) {                                     \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        quillux::bench::GrowthReporter reporter;                          \
        benchmark::RunSpecifiedBenchmarks(&reporter);                     \
        benchmark::Shutdown();                                            \
        return 0;                                                         \
    }
