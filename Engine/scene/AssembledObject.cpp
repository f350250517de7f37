/*
 * Builds a resizable panel out of sprite children. Assemble measures the upper-left corner piece
 * first, because its size sets the panel's minimum size and the thickness of the edges, then hands
 * the edges and centre to Fill. Fill stretches one piece or tiles copies, and its calls share one
 * piece budget that Assemble resets.
 */
#include "Engine/scene/AssembledObject.h"

#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/GraphicsObject.h"

#include <algorithm>
#include <cmath>

namespace Xal {

CAssembledObject::CAssembledObject(std::string objectName) : CBaseObject(std::move(objectName)) {}

void CAssembledObject::LoadAttributes(const pugi::xml_node& element)
{
    if (!Attr::Has(element, "texture")) return;
    Assemble(Attr::String(element, "texture"), Attr::Float(element, "width"), Attr::Float(element, "height"),
             Attr::Bool(element, "stretch"));
}

CGraphicsObject* CAssembledObject::Piece(const std::string& file, int corner, float x, float y)
{
    auto* piece = new CGraphicsObject("piece");
    piece->SetTexture(folder + file);
    // SetAnchor only stores the code and AddChild does the placing, so the corner must be set
    // before it.
    piece->SetAnchor(corner);
    piece->SetHotSpot(corner);
    piece->SetPositionF(x, y, 0.0f);
    AddChild(piece);
    return piece;
}

void CAssembledObject::Fill(const std::string& file, int corner, float x, float y, float w, float h, bool stretch)
{
    if (w <= 0.0f || h <= 0.0f) return;
    CGraphicsObject* first = Piece(file, corner, x, y);
    const Vector tile = first->GetSize();
    if (tile.x <= 0.0f || tile.y <= 0.0f) return;
    // Whole copies side by side, then one cut to the fraction that is left.
    const float across = std::ceil(w / tile.x - 1e-3f);
    // The small tolerance keeps rounding noise from adding a sliver: 130 over a tile of 50 gives 3
    // copies, 100.02 gives 2.
    const float down = std::ceil(h / tile.y - 1e-3f);
    const double pieces = double(across) * double(down);
    // Counted in double and compared negated, so a huge or NaN count also ends up stretched and
    // never reaches the int cast below.
    if (!stretch && !(pieces <= double(piecesLeft))) {
        if (!budgetReported)
            Info("Panel %s: tiling %s takes %.0f pieces, more than the budget of %d a panel; the rest are stretched",
                 name.c_str(), folder.c_str(), pieces, kMaxPieces);
        budgetReported = true;
        stretch = true;
    }
    if (stretch) {
        first->SetScaleF(w / tile.x, h / tile.y, 1.0f);
        return;
    }
    piecesLeft -= int(pieces);
    // Offsets on the right side start from the right corner, so further columns step left.
    const float sign = corner == HS_UR || corner == HS_DR ? -1.0f : 1.0f;
    bool firstUsed = false;
    for (int row = 0; row < int(down); ++row)
        for (int col = 0; col < int(across); ++col) {
            CGraphicsObject* copy = firstUsed ? Piece(file, corner, x + sign * float(col) * tile.x, y + float(row) * tile.y) : first;
            firstUsed = true;
            // With 130 to fill and tiles of 50, the third copy shows (130 - 100) / 50 = 0.6 of its
            // width.
            const float fx = std::min(1.0f, (w - float(col) * tile.x) / tile.x);
            const float fy = std::min(1.0f, (h - float(row) * tile.y) / tile.y);
            if (fx < 1.0f || fy < 1.0f) copy->ShowPart(fx, fy, false);
        }
}

void CAssembledObject::Assemble(const std::string& texture, float width, float height, bool stretch)
{
    folder = texture;
    piecesLeft = kMaxPieces;
    budgetReported = false;
    // Drops every child, including ones added from elsewhere.
    RemoveAllChilds();
    CGraphicsObject* ul = Piece("/ul.png", HS_UL, 0, 0);
    const float cw = ul->GetSize().x, ch = ul->GetSize().y;
    // At least two corners fit each way, so the inner width and height below never go negative; at
    // zero Fill adds nothing.
    SetSizeF(std::max(width, 2 * cw), std::max(height, 2 * ch), 0.0f);
    Piece("/ur.png", HS_UR, 0, 0);
    Piece("/dl.png", HS_DL, 0, 0);
    Piece("/dr.png", HS_DR, 0, 0);
    const float iw = size.x - 2 * cw, ih = size.y - 2 * ch;
    Fill("/mu.png", HS_UL, cw, 0, iw, ch, stretch);
    Fill("/md.png", HS_DL, cw, 0, iw, ch, stretch);
    Fill("/ml.png", HS_UL, 0, ch, cw, ih, stretch);
    Fill("/mr.png", HS_UR, 0, ch, cw, ih, stretch);
    Fill("/mid.png", HS_UL, cw, ch, iw, ih, stretch);
    // Corners drawn last so they overlap the edges cleanly.
    for (size_t i = 0; i < 4; ++i) ChildAt(i)->SetLayer(1);
    SortChildren();
}

} // namespace Xal
