// Feeds arbitrary bytes as a cut-scene file. Whatever the file says, the subtitles kept stay
// within the budget, never start before 0 and never end before they start.
#include "Game/meta/comics/CutSceneFile.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    const velkar::SCutSceneFile file = velkar::ReadCutSceneFile(document.document_element(), "fuzz.xml");
    if (file.subtitles.size() > velkar::SCutSceneFile::kMaxSubtitles) __builtin_trap();
    for (const velkar::SSubtitleEntry& subtitle : file.subtitles)
        if (!(subtitle.start >= 0.0f) || !(subtitle.end >= subtitle.start)) __builtin_trap();
    return 0;
}
