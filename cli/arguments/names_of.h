#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velloran {

// The names of a table's entries, in its order: what an option offers.
template <typename Entries, typename Name>
std::vector<std::string> NamesOf(const Entries& entries, Name name) {
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.emplace_back(std::invoke(name, entry));
    return names;
}

} // namespace velloran
