/*
 * Turns a cut-scene document into a plain record of film, sound and subtitles, and logs what it
 * has to correct on the way. Each subtitle element goes through ReadSubtitle, which settles its
 * times on their own, and ReadCutSceneFile then compares the entry with the one stored before it.
 * A fault in the file never stops the reading.
 */
#include "Game/meta/comics/CutSceneFile.h"

#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"

#include <pugixml.hpp>

#include <algorithm>

namespace velkar {

namespace {

// A time attribute in seconds; absent reads 0. False (and 0) when it holds no number.
bool ReadTime(const pugi::xml_node& node, const char* name, float& out)
{
    out = 0.0f;
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return true;
    return Xal::Attr::ReadFloat(attribute.value(), out);
}

SSubtitleEntry ReadSubtitle(const pugi::xml_node& node, const std::string& file)
{
    SSubtitleEntry entry;
    entry.key = Xal::Attr::String(node, "id");
    const char* key = entry.key.c_str();
    // Both times are read before either result is tested, so a bad start does not keep the end
    // from being read.
    const bool startRead = ReadTime(node, "start", entry.start);
    const bool endRead = ReadTime(node, "end", entry.end);
    if (!startRead || !endRead)
        Xal::Info("Cut scene %s: subtitle \"%s\" has a time that is no number; it reads 0", file.c_str(), key);
    if (entry.start < 0.0f || entry.end < 0.0f) {
        Xal::Info("Cut scene %s: subtitle \"%s\" has a negative time; it is held at 0", file.c_str(), key);
        entry.start = std::max(entry.start, 0.0f);
        entry.end = std::max(entry.end, 0.0f);
    }
    // This comes after the negative times are raised: -2 to -1 has become 0 to 0 and passes, while
    // 5 to 3 is held at 5 to 5.
    if (entry.end < entry.start) {
        Xal::Info("Cut scene %s: subtitle \"%s\" ends at %g s before it starts at %g s; it shows for no time", file.c_str(),
                  key, double(entry.end), double(entry.start));
        entry.end = entry.start;
    }
    return entry;
}

} // namespace

SCutSceneFile ReadCutSceneFile(const pugi::xml_node& root, const std::string& file)
{
    SCutSceneFile scene;
    const pugi::xml_node video = root.child("video");
    scene.video = Xal::Attr::String(video, "video");
    scene.audio = Xal::Attr::String(video, "audio");
    if (scene.video.empty()) Xal::Info("Cut scene %s names no video", file.c_str());
    size_t skipped = 0;
    for (const pugi::xml_node& node : root.child("subtitles").children("subtitle")) {
        // Entries are added one at a time, so the size meets the limit exactly. Of 1003 subtitles
        // the first 1000 are kept and skipped ends at 3; those three are not parsed, so their
        // times are not reported.
        if (scene.subtitles.size() == SCutSceneFile::kMaxSubtitles) {
            ++skipped;
            continue;
        }
        SSubtitleEntry entry = ReadSubtitle(node, file);
        if (!scene.subtitles.empty() && entry.start < scene.subtitles.back().end)
            Xal::Info("Cut scene %s: subtitle \"%s\" starts at %g s, before \"%s\" ends at %g s; it shows after that one",
                      file.c_str(), entry.key.c_str(), double(entry.start), scene.subtitles.back().key.c_str(),
                      double(scene.subtitles.back().end));
        scene.subtitles.push_back(std::move(entry));
    }
    if (skipped)
        Xal::Info("Cut scene %s has more than %zu subtitles; the last %zu are left out", file.c_str(),
                  SCutSceneFile::kMaxSubtitles, skipped);
    return scene;
}

} // namespace velkar
