#pragma once

#include "Engine/core/Types.h"
#include "Engine/scene/BaseObject.h"
#include "Game/level/objects/LevelEconomy.h"
#include "Game/level/objects/ResourceCount.h"

#include <array>
#include <string>

namespace Xal {
class CAssembledObject;
class CGraphicsObject;
class CLabelObject;
} // namespace Xal

namespace velkar {

// The level's floating description panel ("DescriptionManager"): the name, an info line
// and rows of resource icons with counts of the road object under the mouse, the short
// messages that explain a refused order, and the booster under the mouse. One text at a time.
class CObjectDescriptionManager : public Xal::CBaseObject {
public:
    static constexpr int kRowCount = 5;
    static constexpr int kCellCount = 6;
    static constexpr float kPanelScale = 0.75f;
    static constexpr const char* kBackground = "images/hud/windows/assembled_2";
    static constexpr const char* kFont = "minion_bold_20_nstroke";
    // Row caption kinds.
    enum Caption { kNeed = 0, kStock = 1, kGives = 2, kBroken = 3, kRepair = 4, kWillGive = 5, kUpgrade = 6, kFreeText = 7 };

    explicit CObjectDescriptionManager(std::string name = "DescriptionManager");
    ~CObjectDescriptionManager() override;

    virtual int GetOwnerId() const { return ownerId; }
    virtual void SetOwnerId(int value) { ownerId = value; }

    // The level's economy: a count the level cannot pay shows in the warning colour.
    void SetEconomy(ILevelEconomy* value) { economy = value; }

    void ClearRows();
    void SetTitle(const std::u16string& text);
    // Shows the row with its caption; text is the key of a free line (kind 7).
    void SetRowCaption(int row, int kind, const std::string& text);
    void AddCell(int row, bool forceWarning, int kind, int count, const std::string& name);
    void LayoutPanel();
    void PlaceAt(const Xal::Vector& point);
    void HidePanel(bool immediately);

    // Refused orders.
    void ShowPathBlocked() { ShowMessage("game_object_description_path_blocked", "game_path_blocked"); }
    void ShowBoatNeeded() { ShowMessage("game_object_description_boat_needed", "game_path_blocked"); }
    void ShowNoFreeWorker() { ShowMessage("game_object_description_no_free_worker", "game_path_blocked"); }
    void ShowPersonOnRoad() { ShowMessage("game_object_description_asshole_on_road", "game_path_blocked"); }
    void ShowNoFishrod() { ShowMessage("game_object_description_no_fishrod", "game_path_blocked"); }
    void ShowNotEnoughResources(const ResourceList& missing);
    // A special worker the order needs is missing ("error_no_dwarf", "error_no_taxer"...).
    void ShowMissingWorker(const std::string& key, const Xal::Vector& mouse);
    // A booster's name and text (the booster bar fills in the owner).
    void ShowBooster(const std::string& titleKey, const std::string& textKey, const Xal::Vector& at);

    // For tests and the booster bar.
    Xal::Vector PanelSize() const { return panelSize; }
    Xal::Vector Anchor() const { return anchor; }
    bool IsHidePending() const { return hideTween >= 0; }
    bool IsRowShown(int row) const;
    int CellsOf(int row) const;
    Xal::Color CellColor(int row, int cell) const;
    std::u16string Title() const;

private:
    struct SCell {
        Xal::CLabelObject* count = nullptr;
        Xal::CGraphicsObject* icon = nullptr;
    };
    struct SRow {
        Xal::CBaseObject* container = nullptr;
        Xal::CLabelObject* caption = nullptr;
        int cellCount = 0;
        int kind = kFreeText;
        std::array<SCell, kCellCount> cells{};
    };

    void ShowMessage(const std::string& titleKey, const std::string& sound);
    void Bounce();
    void CancelTweens();

    int ownerId = -1;
    int bounceTween = -1;
    int hideTween = -1;
    Xal::CAssembledObject* background = nullptr;
    Xal::CLabelObject* title = nullptr;
    std::array<SRow, kRowCount> rows{};
    Xal::Vector panelSize{256, 128, 0};
    Xal::Vector anchor;
    ILevelEconomy* economy = nullptr;
    ILevelEconomy standIn;
};

} // namespace velkar
