#include "project/new_design.h"

namespace velloran {

Project NewDesign() {
    Project project;
    project.bar.stops = {{CodeChoice(0x06), 0.0},
                         {CodeChoice(0x4E), 40.0},
                         {CodeChoice(0x6D), 75.0},
                         {CodeChoice(0x71), 100.0}};
    project.bar.lines = 48;
    project.bar.mode = BarMode::Pal;
    project.bar.above = CodeChoice(0x00);
    project.rule = mmCiede2000;
    return project;
}

} // namespace velloran
