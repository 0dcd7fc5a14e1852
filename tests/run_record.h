#pragma once

#include "core/error.h"
#include "core/gradient/gradient_run.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A whole run, failure included, so that runs in two extended types can be compared. Shared by
// the differential test and its fuzz target; no GoogleTest here.
namespace velloran::testing {

struct RunRecord {
    std::vector<TColor> ideals;
    std::vector<RowResult> rows;
    std::string text;
    int errorCode = 0;
    std::string error;

    friend bool operator==(const RunRecord&, const RunRecord&) = default;
};

template <typename Extended> RunRecord RecordRun(const RunInputs& in) {
    RunRecord record;
    try {
        record.text = GradientRunWith<Extended>(
            in, [&](std::int32_t, TColor ideal) { record.ideals.push_back(ideal); },
            [&](const RowResult& row, const std::string&) { record.rows.push_back(row); });
    } catch (const Error& e) {
        record.errorCode = e.code();
        record.error = e.what();
    }
    return record;
}

inline std::string Describe(const RunInputs& in) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "start %08X finish %08X steps %d idealHeight %d stepHeight %d method %d%s",
                  unsigned(in.start), unsigned(in.finish), int(in.steps), int(in.idealHeight),
                  int(in.stepHeight), int(in.method), in.commas ? " commas" : "");
    return text;
}

// Where two records of the same inputs part, for the failure message.
inline std::string FirstDifference(const RunRecord& a, const RunRecord& b) {
    const auto row = [](const RowResult& r) {
        char text[120];
        std::snprintf(text, sizeof text, "row %d ideal %06X step %lld stepped %06X match %d%s",
                      int(r.row), unsigned(r.ideal), static_cast<long long>(r.step),
                      unsigned(r.stepped), r.match, r.newStep ? " new" : "");
        return std::string(text);
    };
    for (std::size_t i = 0; i < a.ideals.size() && i < b.ideals.size(); ++i)
        if (a.ideals[i] != b.ideals[i]) {
            char text[80];
            std::snprintf(text, sizeof text, "ideal colour of row %zu: %06X against %06X", i,
                          unsigned(a.ideals[i]), unsigned(b.ideals[i]));
            return text;
        }
    for (std::size_t i = 0; i < a.rows.size() && i < b.rows.size(); ++i)
        if (!(a.rows[i] == b.rows[i]))
            return row(a.rows[i]) + " against " + row(b.rows[i]);
    return std::to_string(a.ideals.size()) + " ideal rows and " + std::to_string(a.rows.size()) +
           " rows, text \"" + a.text + "\", failure \"" + a.error + "\" against " +
           std::to_string(b.ideals.size()) + ", " + std::to_string(b.rows.size()) + ", \"" +
           b.text + "\", \"" + b.error + "\"";
}

} // namespace velloran::testing
