// Runs every benchmark and then prints each one's time as a ratio to the
// benchmark marked as the baseline, both measured in this same run, so the
// figures compare across machines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark; without, its
        // one run does.
        for (const auto& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[name] = run.GetAdjustedRealTime();
                medians_.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !medians_.contains(name)) {
                times_[name] = run.GetAdjustedRealTime();
            }
        }
    }

    void printRatios() const
    {
        const auto baseline = std::find_if(times_.begin(), times_.end(), [](const auto& entry) {
            return entry.first.find("Baseline") != std::string::npos;
        });
        if (baseline == times_.end())
            return;
        std::printf("\nRatios to %s:\n", baseline->first.c_str());
        for (const auto& [name, time] : times_)
            std::printf("  %-40s %8.2f\n", name.c_str(), time / baseline->second);
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatios();
    return 0;
}
