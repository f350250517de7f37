#pragma once

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace velkar {

// One subtitle as the file gives it: a text key and its stretch of video time.
struct SSubtitleEntry {
    std::string key;
    float start = 0.0f;
    float end = 0.0f;
};

// What a cut-scene file says: the film, the sound played with it and the subtitles in file
// order.
struct SCutSceneFile {
    // A 30-second film carries a dozen subtitles; a file of thousands is a mistake whose
    // texts would all be localised and kept.
    static constexpr size_t kMaxSubtitles = 1000;

    std::string video;
    std::string audio;
    std::vector<SSubtitleEntry> subtitles;
};

// Reads a cut-scene document (its root element, any name). Times that are no decimal
// number, negative, or end before they start are reported and held at the nearest sound
// value; a subtitle that starts before the one before it ends is reported and shows after
// it; subtitles past the budget are reported and left out. `file` names the file in the
// messages.
SCutSceneFile ReadCutSceneFile(const pugi::xml_node& root, const std::string& file);

} // namespace velkar
