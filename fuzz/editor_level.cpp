// The level editor opens road files from the pack, from modders and from its own saves: any
// bytes must read without a crash, and what it writes must read back to the same file.
#include "Game/editor/EditorLevelFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>

namespace {

std::string ReadAndWrite(const char* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return {};
    velkar::CEditorLevel level;
    velkar::ReadEditorLevel(document, "path.xml", level);
    (void)velkar::WhyNotSavable(level);
    // Edits as a designer makes them: the first pair split once per object, the last point removed.
    int standing = -1;
    for (size_t i = 0; i < level.Objects().size() && !level.Pairs().empty(); ++i)
        level.AttachAt(0, 0.5f, standing);
    if (!level.Points().empty()) level.RemovePoint(int(level.Points().size()) - 1);
    return velkar::WriteEditorLevel(level);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string first = ReadAndWrite(reinterpret_cast<const char*>(data), size);
    if (first.empty()) return 0;
    pugi::xml_document again;
    if (!again.load_string(first.c_str())) std::abort();
    velkar::CEditorLevel level;
    velkar::ReadEditorLevel(again, "path.xml", level);
    const std::string second = velkar::WriteEditorLevel(level);
    velkar::CEditorLevel third;
    pugi::xml_document once_more;
    if (!once_more.load_string(second.c_str())) std::abort();
    velkar::ReadEditorLevel(once_more, "path.xml", third);
    if (velkar::WriteEditorLevel(third) != second) std::abort();
    return 0;
}
