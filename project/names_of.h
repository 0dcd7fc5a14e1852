#pragma once

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace velloran {

// The names of a table's entries, in its order: what an option offers.
template <typename Entries, typename Name>
std::vector<std::string> NamesOf(const Entries& entries, Name name) {
    std::vector<std::string> names;
    names.reserve(std::size(entries));
    for (const auto& entry : entries)
        names.emplace_back(std::invoke(name, entry));
    return names;
}

// The names as a list in a message or a help text: "a, b, c".
inline std::string CommaList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

} // namespace velloran
