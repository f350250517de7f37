/*
 * Fills the trophy window when it starts to show. The trophy ids are read from the XML table, the
 * current profile tells which are done, and every two trophies become one list row through
 * placeholder keys and values. The counter label then gets the earned and total numbers. Last, the
 * parts of the finished rows move into three shared containers, so drawing goes by kind of part
 * across all rows instead of row by row. Those containers keep plain pointers to rows and parts,
 * so both must outlive them.
 */
#include "Game/menu/TrophyListWindow.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Utf.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/scene/ListObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/menu/Placement.h"
#include "Game/menu/ProfileAccess.h"
#include "Game/menu/SceneFlow.h"

#include <pugixml.hpp>

namespace game {

namespace {

struct STrophy {
    std::string id;
};

// Gives the ids in file order, which is also the order on screen. A missing table gives an empty
// list, so the window opens without rows and counts 0 of 0.
std::vector<STrophy> ReadTrophies(const char* path)
{
    std::vector<STrophy> trophies;
    Xal::CXmlDocumentHandle document(path);
    if (!document.Document()) return trophies;
    for (pugi::xml_node node : document.Document()->document_element().children("trophy"))
        trophies.push_back({node.attribute("id").as_string()});
    return trophies;
}

// The placeholders of one half of a row and their values.
void AddHalf(const STrophy& trophy, bool right, bool done, std::vector<std::string>& keys, std::vector<std::string>& values)
{
    // The left half fills "%%NAME%%", the right half "%%NAME_2%%", and so on for the other keys.
    const std::string suffix = right ? "_2%%" : "%%";
    // The part after the first underscore picks the description: "trophy_39" gives "39" and the
    // text key "trophy_desc_39". An id without an underscore leaves the number empty.
    const size_t cut = trophy.id.find('_');
    const std::string number = cut == std::string::npos ? std::string() : trophy.id.substr(cut + 1);
    const std::pair<std::string, std::string> pairs[] = {
        {"%%ALPHA" + suffix, done ? "255" : "180"},
        {"%%BACK" + suffix, done ? "images/trophy/open_back.png" : "images/trophy/closed_back.png"},
        {"%%NAME" + suffix, Xal::Utf16ToUtf8(Text(trophy.id))},
        {"%%TEXT" + suffix, Xal::Utf16ToUtf8(Text("trophy_desc_" + number))},
        {"%%TROPHY" + suffix, "images/trophies/" + trophy.id + ".png"},
        {"%%IS_HIDE" + suffix, "false"},
    };
    for (const auto& [key, value] : pairs) {
        keys.push_back(key);
        values.push_back(value);
    }
}

// One draw group of the list: the parts it took from the rows are shown only while their
// row is (the list hides the rows that scrolled out of its box) and the template shows them.
class CRowParts : public Xal::CContainerObject {
public:
    using CContainerObject::CContainerObject;

    void Take(Xal::CBaseObject* part, Xal::CBaseObject* row)
    {
        if (!part) return;
        // The visibility is noted before FollowRows first overwrites it, so a part the template
        // hid stays hidden when its row is in view.
        parts.push_back({part, row, part->IsVisible()});
        MoveKeepingPlacement(part, this);
        FollowRows();
    }

    // The list settles which rows are in view as it draws, before its rows' parts.
    int Draw() override
    {
        FollowRows();
        return CContainerObject::Draw();
    }

private:
    struct SPart {
        Xal::CBaseObject* part;
        Xal::CBaseObject* row;
        bool shown;
    };

    // A part moved here is no longer a child of its row, so the row's visibility has to be copied
    // to it by hand.
    void FollowRows()
    {
        for (const SPart& entry : parts) entry.part->SetVisible(entry.shown && entry.row->IsVisible());
    }

    std::vector<SPart> parts;
};

} // namespace

void CTrophyListWindow::OnShowStart()
{
    auto* list = FindChild<Xal::CListObject>(this, "list");
    const std::vector<STrophy> trophies = ReadTrophies(kTrophies);
    const IProfileAccess& profile = Profiles();
    // Starts from 0 again, because the loop below adds to the member on each showing.
    earned = 0;
    total = int(trophies.size());
    std::vector<std::string> keys;
    std::vector<std::string> values;
    for (size_t b = 0; b < trophies.size(); ++b) {
        const bool done = profile.HasTrophy(trophies[b].id);
        earned += done ? 1 : 0;
        const bool right = b % 2 == 1;
        AddHalf(trophies[b], right, done, keys, values);
        const bool last = b + 1 == trophies.size();
        // A left half waits for its partner unless it is the last trophy. Five trophies give the
        // rows 0 and 1, 2 and 3, then 4 alone.
        if (!right && !last) continue;
        // Only a last trophy without a partner gets here, so the empty right half of its row is
        // hidden.
        if (!right) {
            keys.push_back("%%IS_HIDE_2%%");
            values.push_back("true");
        }
        if (list) list->AddItem(keys, values);
        keys.clear();
        values.clear();
    }
    if (auto* counter = FindChild<Xal::CLabelObject>(this, "trophy_counter_label")) {
        // Two passes over the label's text: the earned count goes in first, then the total
        // replaces "%v" in the result.
        std::u16string text = FillTemplate(counter->GetText(), Xal::Utf8ToUtf16(std::to_string(earned)));
        counter->SetText(FillTemplate(text, Xal::Utf8ToUtf16(std::to_string(total)), u"%v"));
    }
    // Has to follow the loop, since only rows already in the list are regrouped.
    Regroup(list);
}

void CTrophyListWindow::Regroup(Xal::CBaseObject* list)
{
    if (!list) return;
    // Rows are looked for in the list's items object when it has one, otherwise among the list's
    // own children.
    Xal::CBaseObject* rows = list;
    if (auto* listObject = dynamic_cast<Xal::CListObject*>(list); listObject && listObject->GetItems())
        rows = listObject->GetItems();
    struct SGroup {
        const char* name;
        std::vector<const char*> parts;
        CRowParts* container = nullptr;
    };
    // The array order is not the drawing order: the texts at index 1 get layer 3 and the pictures
    // at index 2 get layer 2.
    SGroup groups[] = {{"BackContainer", {"back_1", "back_2"}},
                       {"LabelsContainer", {"name_1", "name_2", "description_1", "description_2"}},
                       {"TrophiesContainer", {"trophy_1", "trophy_2"}}};
    std::vector<Xal::CBaseObject*> rowList;
    for (size_t i = 0; i < rows->ChildCount(); ++i)
        if (rows->ChildAt(i)->GetId() == "ListItem") rowList.push_back(rows->ChildAt(i));
    for (SGroup& group : groups) {
        auto container = std::make_unique<CRowParts>(group.name);
        // The plain pointer is taken before std::move gives the container to its new parent; it is
        // needed below for layers and parts.
        group.container = container.get();
        rows->AddChild(std::move(container));
    }
    // Drawn in layer order: backs, pictures, then texts above both.
    groups[0].container->SetLayer(1);
    groups[2].container->SetLayer(2);
    groups[1].container->SetLayer(3);
    for (Xal::CBaseObject* row : rowList)
        for (SGroup& group : groups)
            for (const char* part : group.parts) group.container->Take(row->GetChild(part, false), row);
}

void CTrophyListWindow::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    // The sender is tested for null before it is used, and a disabled button does not close the
    // window.
    if (event.type == Xal::Event::MouseUp && sender && !sender->IsDisabled() && sender->GetId() == "menu_button") Hide();
}

} // namespace game
