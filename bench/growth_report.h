// A console report that ends with the growth of each benchmark run at several sizes: the
// CPU time at the largest size over the time at the smallest, beside the ratio of the sizes.
// A benchmark that grows linearly prints two ratios that are about equal.
#pragma once

#include <benchmark/benchmark.h>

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
                cpu_[name.substr(0, slash)][size] = run.GetAdjustedCPUTime();
            } catch (const std::exception&) {
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        for (const auto& [family, times] : cpu_) {
            if (times.size() < 2) continue;
            const auto& [small, smallTime] = *times.begin();
            const auto& [large, largeTime] = *times.rbegin();
            char line[256];
            std::snprintf(line, sizeof line, "growth %-40s size x%.1f  CPU time x%.2f\n",
                          family.c_str(), large / small, largeTime / smallTime);
            out << line;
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
