#include "tests/export/emulator_frames.h"

#include "core/palette/named_palettes.h"
#include "tests/run_program.h"
#include "tests/test_support.h"

#include <cstdlib>
#include <future>
#include <stdexcept>

// Compiled here, in the one file that reads pictures, and only PNG.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace velloran::testing {

namespace fs = std::filesystem;

namespace {

const TPalette& Colours() {
    return FindNamedPalette("yape-pal")->colours;
}

} // namespace

fs::path RunPrg() {
    const char* setting = std::getenv("VELLORAN_XPLUS4");
    if (!setting || !*setting)
        return {};
    const fs::path path(setting);
    return fs::is_directory(path) ? path / "run-prg.sh" : path;
}

Frame RunFrame(const std::vector<std::uint8_t>& program, const fs::path& dir,
               const std::string& name, int cycles, VideoSystem video) {
    WriteFile(dir / (name + ".prg"), std::string(program.begin(), program.end()));
    std::vector<std::string> arguments{RunPrg().string(), (dir / (name + ".prg")).string(),
                                       (dir / (name + ".png")).string(), std::to_string(cycles)};
    // run-prg.sh aligns to PAL's frames.
    if (video == VideoSystem::Ntsc)
        arguments.insert(arguments.end(), {"-model", "plus4ntsc"});
    arguments.insert(arguments.begin(), video == VideoSystem::Ntsc ? "ALIGN=0" : "ALIGN=1");
    const ProgramResult result = RunProgram("/usr/bin/env", arguments, dir);
    if (result.status != 0)
        throw std::runtime_error("run-prg.sh: " + result.out + result.err);
    const int rows = FrameOf(video).shown;
    int width = 0, height = 0, channels = 0;
    unsigned char* rgb =
        stbi_load((dir / (name + ".png")).string().c_str(), &width, &height, &channels, 3);
    if (rgb && (width != FrameWidth || height != rows)) {
        stbi_image_free(rgb);
        rgb = nullptr;
    }
    if (!rgb)
        throw std::runtime_error("not a 384 x " + std::to_string(rows) +
                                 " picture: " + (dir / (name + ".png")).string());
    Frame frame;
    for (int i = 0; i < width * height; ++i)
        frame.pixels.push_back(Rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]));
    stbi_image_free(rgb);
    return frame;
}

std::pair<Frame, Frame> RunTwoFrames(const std::vector<std::uint8_t>& program,
                                     const fs::path& dir, VideoSystem video) {
    const bool pal = video == VideoSystem::Pal;
    const int end = pal ? FrameEndCycles : NtscFrameEndCycles;
    auto second = std::async(std::launch::async, RunFrame, program, dir, "second",
                             end + (pal ? FrameCycles : NtscFrameCycles), video);
    Frame first = RunFrame(program, dir, "first", end, video);
    return {std::move(first), second.get()};
}

std::string Mismatches(const Frame& frame, const RasterBar& bar, const std::vector<int>& codes) {
    std::string mismatches;
    const RasterFrame shown = FrameOf(bar.video);
    for (int y = 0; y < shown.shown; ++y) {
        const int line = (y + shown.firstShown) % shown.lines;
        const std::size_t index =
            static_cast<std::size_t>((line - bar.firstLine + shown.lines) % shown.lines);
        const int code = index < codes.size() ? codes[index] : bar.outside;
        int same = 0, marks = 0;
        for (int x = 0; x < FrameWidth; ++x) {
            same += frame.At(x, y) == Colours()[code];
            marks += frame.At(x, y) == Colours()[0x7F] && Colours()[code] != Colours()[0x7F];
        }
        if (same * 100 < FrameWidth * 98 || marks > 0)
            mismatches += "line " + std::to_string(line) + ": " + std::to_string(same) +
                          " pixels of code " + std::to_string(code) + ", " + std::to_string(marks) +
                          " marks\n";
    }
    return mismatches;
}

std::string BarMismatches(const std::pair<Frame, Frame>& frames, const RasterBar& bar) {
    const auto& [first, second] = frames;
    if (bar.frameB.empty())
        return Mismatches(first, bar, bar.frameA) + Mismatches(second, bar, bar.frameA);
    const bool aFirst = Mismatches(first, bar, bar.frameA).empty();
    return Mismatches(first, bar, aFirst ? bar.frameA : bar.frameB) +
           Mismatches(second, bar, aFirst ? bar.frameB : bar.frameA);
}

} // namespace velloran::testing
