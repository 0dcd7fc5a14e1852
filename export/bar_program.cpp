#include "export/bar_program.h"

#include "core/error.h"
#include "export/format_tables.h"
#include "export/output_error.h"
#include "export/plus4_program.h"
#include "project/design_choices.h"

#include <algorithm>

namespace velloran {

RasterBar ProgramBar(const OutputSettings& output, const BarCodes& codes) {
    const auto missing = [](int code) {
        return code < 0;
    };
    if (std::any_of(codes.codes.begin(), codes.codes.end(), missing) ||
        std::any_of(codes.codesB.begin(), codes.codesB.end(), missing))
        ThrowNoMatch();
    using Setting = OutputError::Setting;
    RasterBar bar{codes.codes, codes.codesB, 0, output.outside, output.video};
    try {
        bar.firstLine = output.rasterLine ? *output.rasterLine
                                          : CentredFirstLine(static_cast<int>(codes.codes.size()),
                                                             output.video);
    } catch (const Error& e) {
        throw OutputError(OutputError::Kind::OffScreen, e.what(), {Setting::Lines});
    }
    try {
        CheckRasterBar(bar);
        return bar;
    } catch (const Error& e) {
        // A line not shown is the raster line's alone; from one shown, the bar is too long.
        throw OutputError(OutputError::Kind::OffScreen, e.what(),
                          IsShown(bar.firstLine, bar.video)
                              ? std::vector<Setting>{Setting::RasterLine, Setting::Lines}
                              : std::vector<Setting>{Setting::RasterLine});
    }
}

std::string ProgramText(const OutputSettings& output, const BarCodes& codes,
                        const std::vector<std::string>& header) {
    const RasterBar bar = ProgramBar(output, codes);
    if (output.format == OutputFormat::Prg) {
        const std::vector<std::uint8_t> bytes = MakePlus4Program(bar).bytes;
        return {bytes.begin(), bytes.end()};
    }
    const OutputSyntax& syntax = *FindOutputSyntax(FormatName(output.format));
    const UsedSettings takes = UsedSettingsOf(output);
    return SourceStart(syntax,
                       {header, takes.segment ? output.segment : std::string(), false, false}) +
           RasterRoutineSource(bar, syntax, TableLabel(output, "gradient"), output.lower);
}

} // namespace velloran
