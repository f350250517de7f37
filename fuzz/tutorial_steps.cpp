// The tutorial's screen file comes from data authors: any bytes must give steps that show,
// link, bounce and take clicks without a crash or a hang (a step linking to itself included).
#include "fuzz/FuzzEngine.h"
#include "Game/meta/tutorial/TutorialWindow.h"

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Xal::CEngine* engine = &FuzzEngine();
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    engine->frameDelta = 0.04;
    {
        velkar::CTutorialWindow window;
        window.LoadFromXML(document.document_element(), nullptr);
        window.ReadSteps();
        window.SetDisabled(false); // the level starts
        for (int step = 1; step <= 8; ++step) {
            window.ShowTutorial(step);
            for (const Xal::Vector point : {Xal::Vector(0, 0, 0), Xal::Vector(200, 100, 0), Xal::Vector(-600, 300, 0)}) {
                engine->input.mouse = point;
                window.OnMouseMove();
                window.OnMouseDown(0);
                window.OnMouseUp(0);
                window.Update();
            }
        }
    }
    engine->resources->Collect();
    return 0;
}
