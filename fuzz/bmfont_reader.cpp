// Font descriptions come from data authors and modders: any bytes must give a font (or a
// refusal) without a crash, and a label must lay any text out in it.
#include "Engine/core/Engine.h"
#include "fuzz/FuzzEngine.h"
#include "Engine/text/BmFont.h"
#include "Engine/text/LabelObject.h"

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Xal::CEngine* engine = &FuzzEngine();
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    Xal::SFont font;
    if (!Xal::ReadBmFont(document.document_element(), "fuzz", font)) return 0;
    engine->fonts.Add("fuzz", font);
    Xal::CLabelObject label("label");
    label.SetMaxWidth(float(size % 200));
    label.SetFont("fuzz", u"AV a\nWij \u0439\u0446 long-wordwithoutanyspaceatall");
    label.Measure();
    label.SetHotSpot(int(size % 9));
    return 0;
}
