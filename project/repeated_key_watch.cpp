#include "project/repeated_key_watch.h"

namespace velloran {

bool RepeatedKeyWatch::operator()(int, nlohmann::ordered_json::parse_event_t event,
                                  const nlohmann::ordered_json& parsed) {
    using Event = nlohmann::ordered_json::parse_event_t;
    if ((event == Event::object_start || event == Event::array_start || event == Event::value) &&
        !frames_.empty() && frames_.back().array)
        ++frames_.back().index;
    switch (event) {
    case Event::object_start:
    case Event::array_start:
        frames_.push_back({event == Event::array_start, -1, {}, {}});
        break;
    case Event::object_end:
    case Event::array_end:
        frames_.pop_back();
        break;
    case Event::key: {
        Frame& frame = frames_.back();
        frame.key = parsed.get<std::string>();
        if (!frame.keys.insert(frame.key).second && repeated_.empty())
            repeated_ = Path();
        break;
    }
    default:
        break;
    }
    return true;
}

std::string RepeatedKeyWatch::Path() const {
    std::string path;
    for (const Frame& frame : frames_)
        path += frame.array ? "[" + std::to_string(frame.index) + "]"
                            : (path.empty() ? "" : ".") + frame.key;
    return path;
}

} // namespace velloran
