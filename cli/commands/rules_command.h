#pragma once

namespace velloran {

// Lists the matching rules, a line each: name and summary.
void RunRulesCommand();

} // namespace velloran
