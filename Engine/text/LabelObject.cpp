/*
 * Turns a string into textured quads and draws them as one batch. SetFont copies the font's
 * metrics, takes its texture page and calls SetText, which cuts the string to the budgets,
 * translates it into codes with kerning and calls Layout. Layout breaks the codes into lines,
 * places them, and sizes the label and its inner container. The flag layoutStale forces the next
 * SetText to do this work even for an unchanged string; a counter shared by the labels bounds
 * their total length.
 */
#include "Engine/text/LabelObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/render/TextureResource.h"
#include "Engine/scene/ContainerObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <pugixml.hpp>

namespace Xal {

namespace {

// Characters of all labels together: a list can repeat a label of the largest text in every
// row (a thousand such rows hold 32.7 million characters, over a gigabyte laid out). The
// game shows a few thousand at once.
constexpr size_t kMaxCharactersOfAllLabels = 1000000;
// The sum of text.size() over the living labels: SetText adds the new length and subtracts the
// old, and the destructor gives back the rest. Code that changes text anywhere else must keep this
// in step.
std::atomic<size_t> g_shownCharacters{0};

} // namespace

CLabelObject::CLabelObject(std::string objectName) : CBaseObject(std::move(objectName)) {}

CLabelObject::~CLabelObject()
{
    // text still has the length SetText last added, so exactly this label's share is returned.
    g_shownCharacters -= text.size();
    if (page && HasEngine()) GetEngine().resources->Release(page);
}

void CLabelObject::SetFont(const std::string& fontName, const std::u16string& newText)
{
    // Without an engine a default SFont stands in, so the font pointer is set and text can still
    // be laid out.
    SetFont(HasEngine() ? GetEngine().fonts.Get(fontName) : std::make_shared<const SFont>(), newText);
}

void CLabelObject::SetFont(std::shared_ptr<const SFont> newFont, const std::u16string& newText)
{
    // The container is built with the first font, and again if the old one has been removed from
    // the tree. The tree owns it; textContainer only refers to it.
    if (!textContainer) {
        auto container = std::make_unique<CContainerObject>("TextContainer");
        container->SetAnchor(HS_UL);
        textContainer = container.get();
        AddChild(std::move(container));
    }
    font = std::move(newFont);
    // The font's metrics replace whatever the setters stored before, so spacing and line height of
    // one's own must be set after this call.
    letterSpacing = font->letterSpacing;
    halfSize = font->halfSize;
    spaceWidth = font->spaceWidth;
    lineHeight = font->lineHeight;
    // The same string in another font has other widths, so SetText must not return early.
    layoutStale = true;
    if (page && HasEngine()) GetEngine().resources->Release(page);
    page = nullptr;
    if (HasEngine() && !font->texturePath.empty()) {
        IResource* resource = GetEngine().resources->Get(font->texturePath);
        page = dynamic_cast<CTextureResource*>(resource);
        // A resource of another type cannot serve as a page. It is handed back here because later
        // releases go through page, which is null in that case.
        if (!page && resource) GetEngine().resources->Release(resource);
    }
    SetText(newText);
}

void CLabelObject::SetText(const std::u16string& newText)
{
    std::u16string_view shown = std::u16string_view(newText).substr(0, kMaxCharacters);
    // This label's present text is about to be replaced, so it does not count against the new one.
    // With 999,900 characters shown in total and 200 of them here, the others hold 999,700 and the
    // room is 300.
    const size_t others = g_shownCharacters.load() - text.size();
    // The sizes are unsigned: without the comparison, others above the budget would wrap to a huge
    // room instead of 0.
    const size_t room = others < kMaxCharactersOfAllLabels ? kMaxCharactersOfAllLabels - others : 0;
    // The comparison below uses the string after both cuts, so an overlong text set again each
    // frame returns early and does not log each time.
    const std::u16string_view fits = shown.substr(0, room);
    // Labels are often given the text they already show (counters, timers every frame).
    if (!layoutStale && fits == text) return;
    if (shown.size() < newText.size())
        Info("Label %s: a text of %zu characters is cut to the budget of %zu", name.c_str(), newText.size(),
             kMaxCharacters);
    if (fits.size() < shown.size())
        Info("Label %s: the texts of all labels pass the budget of %zu characters; it shows %zu of its %zu", name.c_str(),
             kMaxCharactersOfAllLabels, fits.size(), shown.size());
    shown = fits;
    g_shownCharacters += shown.size();
    g_shownCharacters -= text.size();
    text.assign(shown);
    // Both vectors run parallel to text, one entry per UTF-16 unit; the walks over the codes index
    // them with the same i.
    codes.resize(text.size());
    kerningBefore.resize(text.size());
    int previous = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Spaces and line feeds are sorted out before the font is asked, so they take their width
        // from spaceWidth or end a line even if the font has glyphs for them.
        if (c == u' ') codes[i] = kSpace;
        else if (c == u'\n') codes[i] = kNewline;
        else if (!font) codes[i] = kMissing;
        else {
            const int index = font->FindGlyph(c);
            codes[i] = index < 0 ? kMissing : index;
        }
        kerningBefore[i] = 0.0f;
        if (codes[i] >= 0) {
            const SGlyph& g = font->glyphs[size_t(codes[i])];
            // previous moves only on characters with a glyph, so kerning reaches across spaces,
            // line feeds and missing characters: in "A B" the B is kerned against the A.
            if (previous >= 0) kerningBefore[i] = float(font->Kerning(font->glyphs[size_t(previous)].id, g.id));
            previous = codes[i];
        }
    }
    Layout();
}

// The first glyph adds its advance unrounded; each later one truncates the running sum and then
// adds its kerning. With advance plus spacing of 9.6 and a kerning of -1, two glyphs give 9.6,
// then trunc(19.2) - 1 = 18. BreakLines and PlaceLine repeat this arithmetic, so a change here
// belongs there too.
float CLabelObject::Measure(size_t from, size_t to) const
{
    float w = 0.0f, widest = 0.0f;
    bool afterGlyph = false;
    to = std::min(to, codes.size());
    for (size_t i = from; i < to; ++i) {
        const int code = codes[i];
        if (code == kSpace) {
            w += float(spaceWidth);
        } else if (code == kNewline) {
            widest = std::max(widest, w);
            w = 0.0f;
        } else if (code >= 0) {
            const SGlyph& g = font->glyphs[size_t(code)];
            const float x = g.Advance() + letterSpacing + w;
            w = afterGlyph ? kerningBefore[i] + std::trunc(x) : x;
            afterGlyph = true;
        }
    }
    return std::max(widest, w);
}

// Fills each line until the limit is reached, then goes back to its last space. With glyphs 10
// wide, spaces 8 and maxWidth 35, "ab cd" reaches 38 at the c and gives [0, 2) and [3, 5). Empty
// text gives no lines.
std::vector<std::pair<size_t, size_t>> CLabelObject::BreakLines() const
{
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    while (start < codes.size()) {
        float w = 0.0f;
        bool afterGlyph = false;
        size_t lastSpace = SIZE_MAX;
        size_t end = codes.size(), next = codes.size();
        for (size_t i = start; i < codes.size(); ++i) {
            const int code = codes[i];
            if (code == kNewline) {
                end = i;
                next = i + 1;
                break;
            }
            if (maxWidth <= 0.0f) continue; // only line feeds end lines
            if (code == kSpace) {
                lastSpace = i;
                w += float(spaceWidth);
            } else if (code >= 0) {
                const SGlyph& g = font->glyphs[size_t(code)];
                const float x = g.Advance() + letterSpacing + w;
                w = afterGlyph ? kerningBefore[i] + std::trunc(x) : x;
                afterGlyph = true;
            }
            // The last character never causes a break, so a text that reaches the limit only there
            // stays on one line.
            if (maxWidth > 0.0f && w >= maxWidth && i + 1 < codes.size()) {
                // A space at the very start of the line is no break point, since cutting there
                // would leave an empty line.
                if (lastSpace != SIZE_MAX && lastSpace > start) {
                    end = lastSpace; // the space itself is dropped
                    next = lastSpace + 1;
                } else {
                    // One word longer than the line: cut where the limit was reached, keeping
                    // at least one character so the walk always moves on.
                    end = std::max(i, start + 1);
                    next = end;
                }
                break;
            }
        }
        lines.emplace_back(start, end);
        start = next;
        // A closing line feed opens one more, empty line: "ab" followed by a line feed gives [0,
        // 2) and [3, 3), which counts in the label's height.
        if (start == codes.size() && end < codes.size() && codes[end] == kNewline) lines.emplace_back(start, start);
    }
    return lines;
}

Color CLabelObject::GetShownColor() const
{
    // The label's alpha reaches the characters through the container, so that fading the
    // label fades them once, not twice.
    Color shown = color;
    const uint32_t alpha = (textContainer ? textContainer->GetColor() : color).argb & 0xFF000000u;
    shown.argb = (shown.argb & 0x00FFFFFFu) | alpha;
    return shown;
}

Matrix2D CLabelObject::TextFrame() const
{
    return textContainer ? DrawingMatrix(textContainer->GetWorldTransform()) : Matrix2D{};
}

std::array<Vector, 4> CLabelObject::GlyphCorners(size_t i) const { return glyphs.Corners(i, TextFrame()); }

float CLabelObject::PlaceLine(size_t from, size_t to, float x0, float y)
{
    // The width Measure gives is found in the same walk: its chain of truncations does not
    // depend on the pen's, so the processor works on both at once.
    float pen = x0, width = 0.0f;
    bool afterGlyph = false;
    for (size_t i = from; i < to; ++i) {
        const int code = codes[i];
        if (code == kSpace) {
            pen += letterSpacing + float(spaceWidth);
            // The width follows Measure, which counts a space without letter spacing; the two must
            // agree or alignment would shift.
            width += float(spaceWidth);
            continue;
        }
        // Missing characters take no room and leave the kerning chain untouched.
        if (code < 0) continue;
        const SGlyph& g = font->glyphs[size_t(code)];
        const float advance = g.Advance() + letterSpacing;
        const float kerning = afterGlyph ? kerningBefore[i] : 0.0f;
        // Characters start at whole units of the container's frame, while the pen keeps the
        // fraction of the last advance: a pen at 20.7 with kerning -1 places at 19, and an advance
        // of 9.6 moves it to 28.6.
        const float x = std::trunc(kerning + pen);
        // Without a page nothing is shown; the missing page was reported when the font was set.
        if (page) glyphs.Add({x, float(g.yoffset) + y, g.width, g.height, g.u0, g.v0, g.u1, g.v1});
        pen = x + advance;
        width = afterGlyph ? kerning + std::trunc(advance + width) : advance + width;
        afterGlyph = true;
    }
    return width;
}

void CLabelObject::Layout()
{
    lastHotSpot = hotSpot;
    // Leaving here keeps layoutStale set, so the next SetText tries again even with the same
    // string.
    if (!textContainer || !font) return;
    const std::vector<std::pair<size_t, size_t>> lines = BreakLines();
    // The remainder picks the column: 0 left, 1 centred, 2 right. A hot spot outside the range is
    // treated as centred.
    const int column = (hotSpot >= HS_UL && hotSpot <= HS_DR) ? hotSpot % 3 : 1;
    // Lines start at 0 unless centred or right-aligned against a wider line: only then are
    // they measured before they are placed.
    const bool measureFirst = column != 0 && lines.size() > 1;
    std::vector<float> widths(lines.size(), 0.0f);
    float widest = 0.0f;
    for (size_t k = 0; measureFirst && k < lines.size(); ++k) {
        widths[k] = Measure(lines[k].first, lines[k].second);
        widest = std::max(widest, widths[k]);
    }
    glyphs.Clear();
    // Lines stack downward from the top of the label's box, centred in its extra half size.
    float y = float(halfSize) * 0.5f;
    for (size_t k = 0; k < lines.size(); ++k) {
        // Against a widest line of 100, a line of 60 starts at 20 when centred and at 40 when
        // right-aligned.
        const float offset = column == 1 ? (widest - widths[k]) * 0.5f : widest - widths[k];
        const float width = PlaceLine(lines[k].first, lines[k].second, measureFirst ? offset : 0.0f, y);
        // When nothing was measured beforehand, the widest line is found here.
        widest = std::max(widest, width);
        y += float(lineHeight);
    }
    lineCount = lines.size();
    // With a line height of 22 and a half size of 10, two lines start at 5 and 27 and the height
    // is 54.
    const float height = float(lineCount) * float(lineHeight) + float(halfSize);
    // Drawn smaller to stay inside its box: the label's own scale counts, the box is what the
    // parent sees.
    fitScale = 1.0f;
    const float shownWidth = widest * std::abs(transform.scale.x);
    const float shownHeight = height * std::abs(transform.scale.y);
    // For a width of 250, a label scale of 0.5 and a box of 100, the shown width is 125 and the
    // factor 0.8. The smaller of the two factors wins, so the proportions are kept.
    if (fitWidth > 0.0f && shownWidth > fitWidth) fitScale = fitWidth / shownWidth;
    if (fitHeight > 0.0f && shownHeight > fitHeight) fitScale = std::min(fitScale, fitHeight / shownHeight);
    textContainer->SetPositionF(0.0f, 0.0f, 0.0f);
    textContainer->SetScaleF(fitScale, fitScale, 1.0f);
    SetSizeF(widest * fitScale, height * fitScale, 0.0f);
    layoutStale = false;
}

void CLabelObject::OnHotSpotChanged()
{
    // Layout records the hot spot it used, so a notice without a real change costs nothing.
    if (hotSpot != lastHotSpot) Layout();
}

int CLabelObject::Draw()
{
    if (!visible) return 1;
    // The quads are drawn here and not by the container, so its visibility has to be checked here
    // as well.
    if (textContainer && textContainer->IsVisible() && page && HasEngine()) {
        const Color shown = GetShownColor();
        if (shown.A() != 0) glyphs.Draw(GetEngine().render, page->info.texture, TextFrame(), shown.argb);
    }
    return CBaseObject::Draw();
}

void CLabelObject::LoadAttributes(const pugi::xml_node& element)
{
    const std::string fontName = Attr::String(element, "font", HasEngine() ? GetEngine().defaultFont : std::string());
    const std::string value = Attr::String(element, "text");
    std::u16string shown;
    // A leading '#' marks a localization key, looked up without the sign; without an engine the
    // string is shown as written.
    if (!value.empty() && value[0] == '#' && HasEngine()) shown = GetEngine().localization.GetText(value.substr(1));
    else shown = Utf8ToUtf16(value);
    // This must come before the attributes below are read, because it overwrites letterSpacing and
    // spaceWidth with the font's values.
    SetFont(fontName, shown);
    const bool relayout = Attr::Has(element, "letter_spacing") || Attr::Has(element, "space_size") ||
                          Attr::Has(element, "max_width") || Attr::Has(element, "fit_width") ||
                          Attr::Has(element, "fit_height");
    // A negative size becomes 0, which means no limit.
    if (Attr::Has(element, "fit_width")) fitWidth = std::max(0.0f, Attr::Float(element, "fit_width"));
    if (Attr::Has(element, "fit_height")) fitHeight = std::max(0.0f, Attr::Float(element, "fit_height"));
    if (Attr::Has(element, "letter_spacing")) letterSpacing = Attr::Float(element, "letter_spacing");
    if (Attr::Has(element, "space_size")) spaceWidth = Attr::TruncateToInt(Attr::Float(element, "space_size"));
    if (Attr::Has(element, "max_width")) maxWidth = Attr::Float(element, "max_width");
    if (relayout) {
        // The string is the one already shown, so without this flag SetText would return before
        // using the new values.
        layoutStale = true;
        SetText(text);
    }
}

} // namespace Xal
