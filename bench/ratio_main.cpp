// Runs every benchmark and then prints each one's time as a ratio to a
// benchmark marked as the baseline, both measured in this same run, so the
// figures compare across machines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// What follows the function's name in a benchmark's: its arguments and options.
std::string argumentsOf(const std::string& name)
{
    const auto slash = name.find('/');
    return slash == std::string::npos ? std::string() : name.substr(slash);
}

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

    // Each benchmark against the baseline of the same arguments, or the first
    // baseline when none has them.
    void printRatios() const
    {
        std::map<std::string, std::pair<std::string, double>> baselines; // by arguments
        for (const auto& [name, time] : times_)
            if (name.find("Baseline") != std::string::npos)
                baselines.try_emplace(argumentsOf(name), name, time);
        if (baselines.empty())
            return;
        std::printf("\nRatios to the baseline:\n");
        for (const auto& [name, time] : times_) {
            const auto same = baselines.find(argumentsOf(name));
            const auto& [baseline, baselineTime] = same != baselines.end() ? same->second : baselines.begin()->second;
            std::printf("  %-40s %8.2f  (%s)\n", name.c_str(), time / baselineTime, baseline.c_str());
        }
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
