#include "export/design_job.h"

#include "export/design_output.h"
#include "export/project_command.h"
#include "project/fade_steps.h"

#include <exception>

namespace velloran {

BarLines NearestBar(const Project& design, const TPalette& palette) {
    Project project = design;
    project.bar.mode = BarMode::Nearest;
    PreparedBarPalette unused; // the nearest codes need no prepared palette
    return ComputeBar(project, palette, unused).value();
}

Picture DesignPicture(const DesignResult& result) {
    return result.job.design == Design::Bar
               ? BarOutputPicture(result.job.project, result.bar, result.job.palette)
               : FadeOutputPicture(result.fade, result.job.palette);
}

std::string DesignText(const DesignResult& result, OutputFormat format) {
    Project project = result.job.project;
    project.output.format = format;
    return result.job.design == Design::Bar
               ? BarOutput(project, result.bar, result.job.palette, BarCommandHeader(project))
               : FadeOutput(project, result.fade, result.job.palette, FadeCommandHeader(project));
}

std::optional<DesignResult> ComputeDesign(const DesignJob& job, PreparedBarPalette& prepared,
                                          const StopToken& stop) {
    if (stop.stop_requested())
        return std::nullopt;
    DesignResult result;
    result.job = job;
    try {
        if (job.design == Design::Bar) {
            std::optional<BarLines> bar = ComputeBar(job.project, job.palette, prepared, stop);
            if (!bar || stop.stop_requested())
                return std::nullopt;
            result.bar = std::move(*bar);
        } else {
            result.fade = ComputeFade(job.project, job.palette, stop);
            if (stop.stop_requested())
                return std::nullopt;
        }
        result.text = DesignText(result, job.project.output.format);
    } catch (const std::exception& e) {
        // The bar's lines stay to show when only its output failed.
        result.error = e.what();
    }
    return result;
}

} // namespace velloran
