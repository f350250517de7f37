#pragma once

#include <map>
#include <string>

namespace Xal {

// The software cursor drawn last each frame. Until widgets land it only keeps its images.
class CCursorObject {
public:
    void AddState(const std::string& state, const std::string& image) { states[state] = image; }
    const std::map<std::string, std::string>& States() const { return states; }
    std::string name = "Cursor";

private:
    std::map<std::string, std::string> states;
};

} // namespace Xal
