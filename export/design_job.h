#pragma once

#include "core/gradient/gradient_run.h"
#include "core/stop_token.h"
#include "export/picture.h"
#include "project/bar_lines.h"
#include "project/project.h"

#include <optional>
#include <string>
#include <vector>

namespace velloran {

// The design the output shows: the bar or the fade table.
enum class Design { Bar, Fade };

// What a designer (the studio, the page) asks to be computed: a design of the project, named as
// its file names it (so that a header reads as velloran-cli's), in the palette read for it.
struct DesignJob {
    Design design = Design::Bar;
    Project project;
    TPalette palette{};

    bool operator==(const DesignJob&) const = default;
};

// What a job gives: the output's text and picture, and the bar's lines or the fade's steps to
// show; or only the reason there is no output.
struct DesignResult {
    DesignJob job;
    std::string text;
    BarLines bar;
    std::vector<std::vector<GradientStep>> fade;
    std::string error;
};

// The bar with each line's nearest code, in no time: what is shown until the mode's own come.
BarLines NearestBar(const Project& project, const TPalette& palette);

// The result's picture, made when asked for: a fade's is tens of megabytes at the most.
Picture DesignPicture(const DesignResult& result);

// The result written in another format, the project's other output settings kept, without
// working the design out again. Throws as BarOutput and FadeOutput.
std::string DesignText(const DesignResult& result, OutputFormat format);

// The job's design and its output, the palette made ready for the bar modes in prepared;
// nullopt when asked to stop before it was done.
std::optional<DesignResult> ComputeDesign(const DesignJob& job, PreparedBarPalette& prepared,
                                          const StopToken& stop = {});

} // namespace velloran
