/*
 * Makes one hidden child picture per state name and returns them in the order of the names,
 * leaving it to the caller to make one visible.
 */
#include "Engine/scene/StateImages.h"

#include "Engine/scene/GraphicsObject.h"

namespace Xal {

bool IsStateFolder(const std::string& texture) { return texture.find('/') != std::string::npos; }

std::vector<CGraphicsObject*> LoadStateImages(CBaseObject& widget, const std::string& texture,
                                              const std::vector<std::string>& states)
{
    std::string folder = texture;
    const bool fromFolder = IsStateFolder(texture);
    // A folder value holds a slash, so back() has a character to read; "ui/ok" with state "over"
    // gives "ui/ok/over.png".
    if (fromFolder && folder.back() != '/') folder += '/';
    std::vector<CGraphicsObject*> images;
    for (const std::string& state : states) {
        // State names must be distinct: a repeat would delete a picture that images already points
        // to.
        if (CBaseObject* old = widget.RemoveChild(state)) delete old;
        auto* image = new CGraphicsObject(state);
        image->SetTexture(fromFolder ? folder + state + ".png" : texture + "_" + state);
        image->SetVisible(false);
        widget.AddChild(image);
        images.push_back(image);
    }
    if (!images.empty()) {
        widget.SetHotSpot(widget.GetHotSpot());
        widget.SetSize(images.front()->GetSize());
    }
    return images;
}

} // namespace Xal
