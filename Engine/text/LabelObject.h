#pragma once

#include "Engine/scene/ObjectRef.h"
#include "Engine/scene/BaseObject.h"
#include "Engine/text/BmFont.h"
#include "Engine/text/GlyphQuads.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Xal {

class CContainerObject;
class CTextureResource;

// Text in a bitmap font. The characters are quads placed in an inner container, so the
// text moves, scales, rotates and fades with the tree; they are laid out when the text,
// font or wrapping changes and drawn together in one piece rather than as one sprite
// each. The label's hot spot chooses the alignment (left, centre or right column).
// Labels never take mouse input.
class CLabelObject : public CBaseObject {
public:
    // Glyph codes besides glyph indices.
    static constexpr int kSpace = -1;
    static constexpr int kNewline = -2;
    static constexpr int kMissing = -3;
    // Characters one label shows: a longer text is cut, since each character costs up to
    // 150 bytes once drawn (ten labels of a megabyte took 1.5 GB). The game's longest is 211.
    static constexpr size_t kMaxCharacters = 32768;

    explicit CLabelObject(std::string name = "UnnamedObject");
    ~CLabelObject() override;

    int Draw() override;
    void OnHotSpotChanged() override;
    void LoadAttributes(const pugi::xml_node& element) override;
    bool IsInputTransparent() const override { return true; }

    // Takes the font's metrics and page texture, then shows text. An empty font (unknown
    // name) lays out nothing.
    void SetFont(std::shared_ptr<const SFont> font, const std::u16string& text);
    void SetFont(const std::string& fontName, const std::u16string& text);
    // Shows at most kMaxCharacters of text (a longer one is cut with a message).
    void SetText(const std::u16string& text);
    const std::u16string& GetText() const { return text; }
    // Width of the characters [from, to); the widest line when they hold line breaks.
    float Measure(size_t from, size_t to) const;
    float Measure() const { return Measure(0, codes.size()); }

    // These take effect at the next SetText (the same text is laid out again then).
    void SetMaxWidth(float width) { maxWidth = width; layoutStale = true; }
    float GetMaxWidth() const { return maxWidth; }
    // The box the text must fit on screen, in the parent's units (0: no limit): a longer or
    // taller text is drawn smaller, never over its frame.
    void SetFitBox(float width, float height) { fitWidth = width; fitHeight = height; layoutStale = true; }
    // How much the text is drawn smaller to fit its box (1: not at all).
    float GetFitScale() const { return fitScale; }
    void SetLetterSpacing(float spacing) { letterSpacing = spacing; layoutStale = true; }
    void SetSpaceWidth(int width) { spaceWidth = width; layoutStale = true; }
    int GetLineHeight() const { return lineHeight; }
    // Set after SetFont, which takes the font's.
    void SetLineHeight(int height) { lineHeight = height; layoutStale = true; }
    size_t GetLineCount() const { return lineCount; }
    CContainerObject* GetTextContainer() const { return textContainer; }
    // The characters shown, in layout order, in the text container's frame.
    const CGlyphQuads& GetGlyphs() const { return glyphs; }
    // World corners of character i: top-left, top-right, bottom-right, bottom-left.
    std::array<Vector, 4> GlyphCorners(size_t i) const;
    // What the characters are drawn in: the label's tint at the text container's opacity.
    Color GetShownColor() const;

private:
    void Layout();
    // Lines [from, to) as the wrapping width and line feeds cut the codes.
    std::vector<std::pair<size_t, size_t>> BreakLines() const;
    // Lays the characters [from, to) out from x0 at height y; returns the line's width.
    float PlaceLine(size_t from, size_t to, float x0, float y);
    // The text container's placement: the frame the character quads are laid out in.
    Matrix2D TextFrame() const;

    std::u16string text;
    std::vector<int> codes;
    // Kerning of each character with the nearest character before it that has a glyph:
    // what every walk over the codes adds when it has passed such a character on its way.
    std::vector<float> kerningBefore;
    CObjectRef<CContainerObject> textContainer; // a child; null once a script removes it
    CGlyphQuads glyphs;
    bool layoutStale = true;
    std::shared_ptr<const SFont> font;
    CTextureResource* page = nullptr;
    float letterSpacing = 10.0f;
    int halfSize = 10;
    int spaceWidth = 8;
    int lineHeight = 22;
    float maxWidth = 0.0f;
    float fitWidth = 0.0f;
    float fitHeight = 0.0f;
    float fitScale = 1.0f;
    int lastHotSpot = -1;
    size_t lineCount = 0;
};

} // namespace Xal
