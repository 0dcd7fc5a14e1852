#pragma once

#include "project/project.h"

namespace velloran {

// The project a panel shows with the one change a control asks for: what the panel sends as an
// edit, leaving the shown project as it is until the document shows the next.
template <typename Change> Project Changed(Project shown, Change change) {
    change(shown);
    return shown;
}

} // namespace velloran
