#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace velloran {

// Watches a JSON text being parsed (nlohmann's parser callback) for a key given twice in one
// object, which JSON allows and where the last value would silently win, and names the first by
// its path.
class RepeatedKeyWatch {
public:
    bool operator()(int depth, nlohmann::ordered_json::parse_event_t event,
                    const nlohmann::ordered_json& parsed);

    // The first key given twice, as "bar.stops[1].color"; empty when none was.
    const std::string& FirstRepeated() const { return repeated_; }

private:
    struct Frame {
        bool array;
        int index;
        std::string key;
        std::set<std::string> keys;
    };

    std::string Path() const;

    std::vector<Frame> frames_;
    std::string repeated_;
};

} // namespace velloran
