#include "studio/design_job.h"

#include "export/design_output.h"
#include "export/project_command.h"
#include "project/fade_steps.h"

#include <exception>

namespace velloran {

BarLines StudioBar(const Project& project, const TPalette& palette) {
    return ComputeBar(project, palette);
}

BarLines NearestBar(const Project& design, const TPalette& palette) {
    Project project = design;
    project.bar.mode = BarMode::Nearest;
    return StudioBar(project, palette);
}

std::optional<DesignResult> WorkOut(const DesignJob& job, std::stop_token stop) {
    if (stop.stop_requested())
        return std::nullopt;
    DesignResult result;
    result.job = job;
    try {
        const auto take = [&](DesignOutput output) {
            result.text = std::move(output.text);
            result.picture = std::move(output.picture);
        };
        if (job.design == Design::Bar) {
            result.bar = StudioBar(job.project, job.palette);
            if (stop.stop_requested())
                return std::nullopt;
            take(BarOutput(job.project, result.bar, job.palette, BarCommandHeader(job.project)));
        } else {
            result.fade = ComputeFade(job.project, job.palette);
            if (stop.stop_requested())
                return std::nullopt;
            take(FadeOutput(job.project, result.fade, job.palette, FadeCommandHeader(job.project)));
        }
    } catch (const std::exception& e) {
        // The bar's lines stay to show when only its output failed.
        result.error = e.what();
    }
    return result;
}

} // namespace velloran
