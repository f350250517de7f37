/*
 * Builds and drives one floating panel with a title and five rows of up to six icon and count
 * cells, all created once in the constructor and then reused. A new text follows a fixed order:
 * ClearRows, the title, captions, cells, LayoutPanel to size the panel, then PlaceAt or Bounce to
 * show it. The later steps read what the earlier ones left, above all the row kinds and panelSize.
 * Moving and fading run as engine tweens whose ids are kept in bounceTween and hideTween, with -1
 * for none, so that new text can cancel them. Without an engine the panel still keeps its state,
 * but has no fonts, textures or motion.
 */
#include "Game/level/objects/DescriptionManager.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/AssembledObject.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/HotSpot.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/objects/LevelEconomy.h"

#include <algorithm>

namespace velkar {

namespace {

const Xal::Color kWarning(255, 180, 40, 20);
const Xal::Color kEnough(255, 40, 100, 20);
const Xal::Color kTitleColor(255, 20, 92, 149);
constexpr float kTitleScale = 0.6f;
constexpr float kCaptionScale = 0.5f;
constexpr float kCountScale = 0.45f;
// Also used in LayoutPanel to work out how wide an icon is drawn, so icons and layout must share
// it.
constexpr float kIconScale = 0.46f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kBounceSeconds = 0.2f;
// Added to y and then taken back by the second half of the bounce.
constexpr float kBounce = 15.0f;
// Half the height of a row's text, and the painted border below the last row.
constexpr float kRowHalfHeight = 10.0f;
constexpr float kBottomBorder = 16.0f;

// The key is null for free text, whose key comes from the caller instead.
struct SCaption {
    const char* key;
    Xal::Color color;
};
// Indexed directly by the Caption kind, so the order must match that enum and each new kind needs
// an entry here.
const SCaption kCaptions[] = {
    {"game_object_description_need", Xal::Color(255, 170, 42, 25)},
    {"game_object_description_stock", Xal::Color(255, 27, 94, 27)},
    {"game_object_description_gives", Xal::Color(255, 27, 94, 27)},
    {"game_object_description_broken", Xal::Color(255, 170, 42, 25)},
    {"game_object_description_repair", Xal::Color(255, 170, 42, 25)},
    {"game_object_description_will_give", Xal::Color(255, 27, 94, 27)},
    {"game_object_description_upgrade", Xal::Color(255, 170, 42, 25)},
    {nullptr, Xal::Color(255, 20, 92, 149)},
};

// Without an engine the key itself is returned, widened character by character, so titles and
// captions still have text.
std::u16string Text(const std::string& key)
{
    return Xal::HasEngine() ? Xal::GetEngine().localization.GetText(key) : std::u16string(key.begin(), key.end());
}

// Widens each char as it is, which is right only for plain ASCII such as "x12".
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The same spot serves as hot spot and as anchor, so the label's own point sits on the matching
// point of its parent. The caller may change the hot spot afterwards, as the title does.
Xal::CLabelObject* AddLabel(Xal::CBaseObject& parent, const char* name, float scale, int spot)
{
    auto* label = new Xal::CLabelObject(name);
    if (Xal::HasEngine()) label->SetFont(CObjectDescriptionManager::kFont, u"");
    label->SetScaleF(scale, scale, 1.0f);
    label->SetHotSpot(spot);
    label->SetAnchor(spot);
    parent.AddChild(label);
    return label;
}

// The icon of a list entry by its kind; empty keeps the icon's picture.
std::string IconOf(int kind, const std::string& name)
{
    switch (kind) {
    case kFood: return "images/hud/description_icons/food.png";
    case kWood: return "images/hud/description_icons/wood.png";
    case kStone: return "images/hud/description_icons/stone.png";
    case kIron: return "images/hud/tools/iron.png";
    case kGold: return "images/hud/tools/gold.png";
    case kInventory:
    case kBooster: return "images/hud/tools/" + ItemOfName(name) + ".png";
    default: return {};
    }
}

// Measure is multiplied by the label's scale, so the result can be added to positions inside a
// row.
float TextWidth(const Xal::CLabelObject* label) { return label->Measure() * label->GetScale().x; }

} // namespace

// Builds the whole tree up front, hidden. The background is assembled in unscaled units, so the
// object's size is panelSize times kPanelScale: 256 by 128 at 0.75 gives 192 by 96.
CObjectDescriptionManager::CObjectDescriptionManager(std::string name) : CBaseObject(std::move(name))
{
    SetHotSpot(Xal::HS_MID);
    background = new Xal::CAssembledObject("Background");
    background->SetScaleF(kPanelScale, kPanelScale, 1.0f);
    background->SetHotSpot(Xal::HS_UL);
    background->SetAnchor(Xal::HS_UL);
    AddChild(background);
    if (Xal::HasEngine()) background->Assemble(kBackground, panelSize.x, panelSize.y, false);
    SetSize({panelSize.x * kPanelScale, panelSize.y * kPanelScale, 0.0f});
    title = AddLabel(*this, "Title", kTitleScale, Xal::HS_MU);
    // Centred on its line, so that it clears the first row whatever the font's line height.
    title->SetHotSpot(Xal::HS_MID);
    title->SetPositionF(0.0f, 35.0f, 0.0f);
    title->SetColor(kTitleColor);
    for (int index = 0; index < kRowCount; ++index) {
        SRow& row = rows[size_t(index)];
        row.container = new Xal::CContainerObject("Container");
        row.container->SetHotSpot(Xal::HS_MU);
        row.container->SetAnchor(Xal::HS_MU);
        // Rows have fixed places at y 60, 80, 100, 120 and 140; LayoutPanel hides rows but does
        // not move them up.
        row.container->SetPositionF(0.0f, 60.0f + 20.0f * float(index), 0.0f);
        row.container->SetVisible(false);
        AddChild(row.container);
        row.caption = AddLabel(*row.container, "Caption", kCaptionScale, Xal::HS_ML);
        for (SCell& cell : row.cells) {
            cell.count = AddLabel(*row.container, "Count", kCountScale, Xal::HS_ML);
            cell.count->SetText(u"x1");
            cell.count->SetColor(kWarning);
            cell.icon = new Xal::CGraphicsObject("Resource");
            cell.icon->SetScaleF(kIconScale, kIconScale, 1.0f);
            cell.icon->SetHotSpot(Xal::HS_ML);
            cell.icon->SetAnchor(Xal::HS_ML);
            row.container->AddChild(cell.icon);
        }
    }
    ClearRows();
    SetVisible(false);
}

// The tween callbacks capture this, so none may remain once the panel is gone.
CObjectDescriptionManager::~CObjectDescriptionManager() { CancelTweens(); }

void CObjectDescriptionManager::CancelTweens()
{
    if (!Xal::HasEngine()) return;
    if (bounceTween >= 0) Xal::GetEngine().tweens.Cancel(bounceTween);
    if (hideTween >= 0) Xal::GetEngine().tweens.Cancel(hideTween);
    bounceTween = hideTween = -1;
}

// Only hides and resets the counters; old texts and textures stay in the cells until AddCell
// writes over them.
void CObjectDescriptionManager::ClearRows()
{
    for (SRow& row : rows) {
        row.cellCount = 0;
        row.kind = kFreeText;
        row.container->SetVisible(false);
        for (SCell& cell : row.cells) {
            cell.count->SetVisible(false);
            cell.icon->SetVisible(false);
        }
    }
}

void CObjectDescriptionManager::SetTitle(const std::u16string& text) { title->SetText(text); }

// Call it before AddCell for the same row, since AddCell chooses its colours by the row's kind. An
// index or kind out of range is ignored.
void CObjectDescriptionManager::SetRowCaption(int index, int kind, const std::string& text)
{
    if (index < 0 || index >= kRowCount || kind < 0 || kind > kFreeText) return;
    SRow& row = rows[size_t(index)];
    row.container->SetVisible(true);
    row.caption->SetText(kind == kFreeText ? Text(text) : Text(kCaptions[kind].key));
    row.caption->SetColor(kCaptions[kind].color);
    row.kind = kind;
}

// Fills the row's next free cell. User actions are not shown, and entries beyond the sixth are
// dropped.
void CObjectDescriptionManager::AddCell(int index, bool forceWarning, int kind, int count, const std::string& name)
{
    if (index < 0 || index >= kRowCount || kind == kUserAction) return;
    SRow& row = rows[size_t(index)];
    if (row.cellCount >= kCellCount) return;
    SCell& cell = row.cells[size_t(row.cellCount)];
    const ILevelEconomy& economy = this->economy ? *this->economy : standIn;
    bool enough = true;
    if (kind >= kFood && kind <= kGold) enough = economy.GetResource(kind) >= count;
    else if (kind == kInventory) enough = economy.GetInventoryCount(ItemOfName(name)) >= count;
    // These rows list what the object holds or hands out, not a price, so the level's own amounts
    // do not matter.
    if (row.kind == kStock || row.kind == kGives || row.kind == kWillGive) enough = true;
    if (const std::string icon = IconOf(kind, name); !icon.empty() && Xal::HasEngine()) cell.icon->SetTexture(icon);
    cell.count->SetColor(forceWarning || !enough ? kWarning : kEnough);
    std::string times = "x"; // appended, not "x" + ...: GCC 12 warns wrongly in Release
    times += std::to_string(count);
    cell.count->SetText(Ascii(times));
    cell.count->SetVisible(true);
    cell.icon->SetVisible(true);
    ++row.cellCount;
}

// Sizes the panel to its visible content, so it must run after the texts and cells are set and
// before PlaceAt, which reads panelSize.
void CObjectDescriptionManager::LayoutPanel()
{
    float width = TextWidth(title);
    int shown = 0;
    for (SRow& row : rows) {
        // A caption such as "need" with no cells behind it is hidden; a free text line stands on
        // its own and stays.
        if (row.cellCount == 0 && row.kind != kFreeText) row.container->SetVisible(false);
        if (!row.container->IsVisible()) continue;
        ++shown;
        // With a caption 40 wide the first icon starts at 50. An icon 50 wide is drawn at 23, so
        // its count starts at 78; a count 20 wide puts the next icon at 106.
        float x = TextWidth(row.caption) + (row.cellCount > 0 ? 10.0f : 0.0f);
        for (int i = 0; i < row.cellCount; ++i) {
            SCell& cell = row.cells[size_t(i)];
            cell.icon->SetPositionF(x, -4.0f, 0.0f);
            const float labelX = x + cell.icon->GetSize().x * kIconScale + 5.0f;
            cell.count->SetPositionF(labelX, 0.0f, 0.0f);
            x = labelX + TextWidth(cell.count) + 8.0f;
        }
        width = std::max(width, x);
        row.container->SetSizeF(x, 0.0f, 0.0f);
    }
    static constexpr float kHeights[] = {60.0f, 70.0f, 90.0f, 110.0f, 130.0f};
    // Tall enough for the lowest row shown (rows keep their places, so a row below an
    // empty one sits lower than the count of rows says), with its text clear of the border.
    float height = shown <= 4 ? kHeights[shown] : kHeights[4];
    for (const SRow& row : rows)
        if (row.container->IsVisible())
            height = std::max(height, row.container->GetPosition().y + kRowHalfHeight + kBottomBorder);
    // Divided by the scale because the background is drawn scaled: content 102 wide becomes 200
    // here and 150 on screen.
    panelSize = {(width + 48.0f) / kPanelScale, height / kPanelScale, 0.0f};
    if (Xal::HasEngine()) background->Assemble(kBackground, panelSize.x, panelSize.y, false);
    background->SetColor(Xal::Color(220, 255, 255, 255));
    SetSize({panelSize.x * kPanelScale, panelSize.y * kPanelScale, 0.0f});
}

// Takes the point at the panel's lower edge, as y grows downwards, and shows the panel at full
// opacity. The anchor keeps the place before any shift to fit the screen, and Bounce starts from
// it.
void CObjectDescriptionManager::PlaceAt(const Xal::Vector& point)
{
    // A hide still waiting from the previous text would otherwise fade out the new one.
    if (Xal::HasEngine() && hideTween >= 0) Xal::GetEngine().tweens.Cancel(hideTween);
    hideTween = -1;
    SetColor(Xal::Color(255, 255, 255, 255));
    const float halfW = panelSize.x * kPanelScale * 0.5f, halfH = panelSize.y * kPanelScale * 0.5f;
    anchor = {point.x, point.y - halfH, 0.0f};
    Xal::Vector centre = anchor;
    const Xal::Vector screen = Xal::HasEngine() ? Xal::GetEngine().logicalSize : Xal::Vector{1024, 768, 0};
    const float hw = screen.x * 0.5f, hh = screen.y * 0.5f;
    if (centre.y - halfH < halfH - hh) centre.y = halfH - hh + 120.0f;
    else if (centre.y + halfH > hh - halfH) centre.y = hh - halfH;
    // Coordinates start at the screen's centre. On a screen 1024 wide, a panel 200 wide centred at
    // x 450 would reach 550, past 512, so its centre moves to 412.
    if (centre.x - halfW < -hw) centre.x = halfW - hw;
    else if (centre.x + halfW > hw) centre.x = hw - halfW;
    SetPosition(centre);
    SetVisible(true);
    // A bounce still running would pull the panel back to its old place.
    if (Xal::HasEngine() && bounceTween >= 0) Xal::GetEngine().tweens.Cancel(bounceTween);
    bounceTween = -1;
}

void CObjectDescriptionManager::HidePanel(bool immediately)
{
    if (immediately || !Xal::HasEngine()) {
        CancelTweens();
        SetVisible(false);
        return;
    }
    // A repeated call starts the pause afresh, so only one hide is pending at a time.
    if (hideTween >= 0) Xal::GetEngine().tweens.Cancel(hideTween);
    // A pause, then the fade; a new text before the end cancels both.
    hideTween = Xal::GetEngine().tweens.FadeTo(this, 0.0f, kFadeSeconds, kFadeSeconds, [this](void*) {
        hideTween = -1;
        SetVisible(false);
    });
}

// LayoutPanel must come before Bounce, which uses the new panel height.
void CObjectDescriptionManager::ShowMessage(const std::string& titleKey, const std::string& sound)
{
    ClearRows();
    SetTitle(Text(titleKey));
    LayoutPanel();
    if (Xal::HasEngine() && Xal::GetEngine().sound.Find(sound)) Xal::GetEngine().sound.Play(sound);
    Bounce();
}

void CObjectDescriptionManager::ShowNotEnoughResources(const ResourceList& missing)
{
    ClearRows();
    SetTitle(Text("game_object_description_not_enough_resources"));
    SetRowCaption(0, kNeed, {});
    // The list may also hold entries the level can cover, with a count of zero or less; only real
    // shortages get a cell, always in the warning colour.
    for (const SResourceCount& entry : missing)
        if (entry.count > 0) AddCell(0, true, entry.kind, entry.count, entry.name);
    LayoutPanel();
    if (Xal::HasEngine() && Xal::GetEngine().sound.Find("error")) Xal::GetEngine().sound.Play("error");
    Bounce();
}

// Shows a message near the last anchor, for callers that have no point to give. For a panel 100
// high, PlaceAt gets the anchor's y plus 25 and takes off 50, so the new anchor is 25 higher.
void CObjectDescriptionManager::Bounce()
{
    PlaceAt({anchor.x, anchor.y + panelSize.y * kPanelScale * 0.25f, 0.0f});
    if (!Xal::HasEngine()) return;
    // Read after PlaceAt, so the bounce ends exactly on the place already fitted to the screen.
    const Xal::Vector at = GetPosition();
    bounceTween = Xal::GetEngine().tweens.MoveTo(this, at.x, at.y + kBounce, kBounceSeconds, 0.0f, [this, at](void*) {
        // The second move's id replaces the first, so CancelTweens can stop the bounce in either
        // half.
        bounceTween = Xal::GetEngine().tweens.MoveTo(this, at.x, at.y, kBounceSeconds, 0.0f, [this](void*) { bounceTween = -1; });
    });
}

void CObjectDescriptionManager::ShowMissingWorker(const std::string& key, const Xal::Vector& mouse)
{
    ClearRows();
    SetTitle(Text(key));
    LayoutPanel();
    PlaceAt(mouse);
}

void CObjectDescriptionManager::ShowBooster(const std::string& titleKey, const std::string& textKey, const Xal::Vector& at)
{
    ClearRows();
    SetTitle(Text(titleKey));
    // With an empty text key only the title shows, as no row is made visible.
    if (!textKey.empty()) SetRowCaption(0, kFreeText, textKey);
    LayoutPanel();
    PlaceAt(at);
}

bool CObjectDescriptionManager::IsRowShown(int row) const
{
    return row >= 0 && row < kRowCount && rows[size_t(row)].container->IsVisible();
}

int CObjectDescriptionManager::CellsOf(int row) const { return row >= 0 && row < kRowCount ? rows[size_t(row)].cellCount : 0; }

// The indexes are used unchecked, unlike in IsRowShown and CellsOf: row must be 0 to 4 and cell 0
// to 5.
Xal::Color CObjectDescriptionManager::CellColor(int row, int cell) const
{
    return rows[size_t(row)].cells[size_t(cell)].count->GetOwnColor();
}

std::u16string CObjectDescriptionManager::Title() const { return title->GetText(); }

} // namespace velkar
