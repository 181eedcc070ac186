// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The console table of a benchmark run, then every benchmark's time over its
// floor's ("BM_Frame / floor = 1.42"): the medians when the run has
// repetitions, else the single measurements. scripts/bench reads the JSON
// output instead; these lines are for a person running one program.

#include <benchmark/benchmark.h>

#include <iomanip>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(std::string floorName) : floorName_(std::move(floorName)) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (notMeasured(run)) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                singles_[name] = run.GetAdjustedRealTime();
            }
        }
    }

    void printRatios(std::ostream& out) const {
        const std::map<std::string, double>& times = medians_.empty() ? singles_ : medians_;
        const auto floor = times.find(floorName_);
        if (floor == times.end()) {
            return;
        }
        for (const auto& [name, time] : times) {
            if (name != floorName_) {
                out << std::left << std::setw(24) << name << " / floor = " << std::fixed
                    << std::setprecision(2) << time / floor->second << '\n';
            }
        }
    }

  private:
    // A run that ended in an error or was skipped measured nothing. Google
    // Benchmark 1.7 flags an error alone (error_occurred); 1.8 replaced that
    // flag by the kind of skip (skipped, 0 when the run was measured).
    template <class R>
    static bool notMeasured(const R& run) {
        if constexpr (requires { run.skipped; }) {
            return run.skipped != decltype(run.skipped){};
        } else {
            return run.error_occurred;
        }
    }

    std::string floorName_;
    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
};
