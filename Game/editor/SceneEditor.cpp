// The level editor scene: loading a level, the object views, the tools and saving.
#include "Game/editor/SceneEditor.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/files/DurableWrite.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/WindowObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/editor/EditorLevelFile.h"
#include "Game/editor/EditorSelector.h"
#include "Game/level/objects/PathObjectFactory.h"
#include "Game/level/roads/LevelOverride.h"
#include "Game/level/scene/PathObjectCatalogue.h"

#include <filesystem>
#include <pugixml.hpp>

namespace velkar {

namespace {

// Placed objects take no clicks of their own: the editor decides what a click means.
class CEditorObjectsLayer : public Xal::CBaseObject {
public:
    CEditorObjectsLayer() : CBaseObject("ObjectsContainer") {}
    // Answering here without calling the base class keeps the mouse from reaching the views below,
    // so the scene handles the click itself.
    int OnMouseMove() override { return Xal::InputResult::NotHandled; }
    int OnMouseDown(int) override { return Xal::InputResult::NotHandled; }
    int OnMouseUp(int) override { return Xal::InputResult::NotHandled; }
};

// Scripts live in the record only: a view never runs them.
constexpr const char* kScriptAttributes[] = {"init_script", "take_script", "begin_take_script", "repair_script"};

// Used in both directions: MakeView withholds these attributes from the view, and SyncFromViews
// ignores them on the way back, so a view without scripts cannot overwrite those in the record.
bool IsScriptAttribute(const std::string& name)
{
    for (const char* script : kScriptAttributes)
        if (name == script) return true;
    return false;
}

// Level 7 is looked for at "images/editor/levels/7.png" first.
std::string LevelPicture(int level)
{
    const std::string own = "images/editor/levels/" + std::to_string(level) + ".png";
    if (Xal::GetEngine().files->FileExists(own)) return own;
    // Without a picture of its own the editor shows the level's background.
    return "images/levels/" + std::to_string(level) + "/background.png";
}

} // namespace

CSceneEditor::CSceneEditor(std::string name) : CBaseScene(std::move(name))
{
    // A static initialiser runs once per process, so further editor scenes do not register the
    // types again. The comma expression only supplies a value to store.
    static const bool catalogued = (RegisterPathObjectTypes(CPathObjectFactory::Instance()), true);
    (void)catalogued;
    // Without an engine neither the screen nor the layer exists, and objectsContainer and
    // pathButton stay null, which is why other methods test them.
    if (!Xal::HasEngine()) return;
    LoadFromFile(kScreen);
    auto layer = std::make_unique<CEditorObjectsLayer>();
    layer->SetLayer(10);
    // The plain pointer is taken before ownership passes to the scene with AddChild.
    objectsContainer = layer.get();
    AddChild(std::move(layer));
    pathButton = GetChild("path_button", true);
}

CSceneEditor::~CSceneEditor() = default;

// The order matters: a held object is settled first, then all old views are destroyed, and only
// then is the model refilled, because reading clears the list without touching views.
void CSceneEditor::LoadLevel(int n)
{
    // Runs while mode still tells whether a held object was being moved. Such an object returns to
    // the list, so Clear hands its view over for destruction too.
    ForgetSelection();
    DestroyViews(model.Clear());
    level = n;
    mode = ObjectsMode;
    if (auto* background = dynamic_cast<Xal::CGraphicsObject*>(GetChild("background", true)))
        background->SetTexture(LevelPicture(n));
    const std::string packed = "xml/levels/" + std::to_string(n) + "/path.xml";
    pugi::xml_document edited;
    const std::string editedPath = LevelOverridePath(n);
    // An edited copy takes precedence; the packed file is opened only when no edited copy could be
    // read.
    if (ReadLevelOverride(editedPath, edited)) {
        ReadEditorLevel(edited, editedPath, model);
    } else {
        Xal::CXmlDocumentHandle document(packed);
        if (document.Document()) ReadEditorLevel(*document.Document(), packed, model);
        else Xal::Info("Level %d has no road file %s; the editor starts empty", n, packed.c_str());
    }
    // Views are made after the whole file is read, since PlaceView needs the object's point in the
    // model.
    for (CEditorLevel::SObject& object : model.Objects()) {
        object.view = MakeView(object);
        PlaceView(object);
    }
    ShowMessage("");
}

// Builds a view from the record and puts it in the objects layer, which owns it from then on. The
// record keeps a plain pointer, so whoever drops a record must also destroy its view. Null means
// the factory does not know the type, and callers must allow for records without a view.
CBasePathObject* CSceneEditor::MakeView(const CEditorLevel::SObject& object)
{
    const std::string& type = object.Attribute("resource_id");
    std::unique_ptr<CBasePathObject> view = CPathObjectFactory::Instance().Create(type);
    if (!view) {
        Xal::Info("Level %d: object \"%s\" has the unknown type \"%s\"; it is kept in the file but not shown", level,
                  object.Attribute("id").c_str(), type.c_str());
        return nullptr;
    }
    view->SetId(type);
    view->SetResourceId(type);
    view->SetClimate("summer");
    pugi::xml_document document;
    // The view loads from a temporary element holding the record's attributes, just as it would
    // from a road file.
    pugi::xml_node element = document.append_child("object");
    for (const auto& [name, value] : object.attributes)
        if (!IsScriptAttribute(name)) element.append_attribute(name.c_str()) = value.c_str();
    view->Load(element);
    // Set after Load so that nothing in the loaded attributes has the last word.
    view->SetClickable(false);
    CBasePathObject* shown = view.get();
    if (objectsContainer) objectsContainer->AddChild(view.release());
    return shown;
}

// Point (100, 200) with offset (5, -3) puts the view at (105, 197) on layer 197. The layer follows
// y, so it must be set again after each move. Objects without a view or a valid point are left as
// they are.
void CSceneEditor::PlaceView(CEditorLevel::SObject& object)
{
    if (!object.view || !model.IsPoint(object.point)) return;
    const Xal::Vector at = model.Points()[size_t(object.point)].position;
    object.view->SetPosition({at.x + object.offset.x, at.y + object.offset.y, 0.0f});
    object.view->SetLayer(int(object.view->GetPosition().y));
}

// Takes the records by value: they have already left the model, and their view pointers go away
// with them.
void CSceneEditor::DestroyViews(std::vector<CEditorLevel::SObject> objects)
{
    for (CEditorLevel::SObject& object : objects)
        if (object.view) object.view->Destroy();
}

// Settles a held object and clears every index. Callers must change mode only afterwards, because
// mode decides here whether the object returns to the list or is destroyed.
void CSceneEditor::ForgetSelection()
{
    if (placing && mode == MovingMode) {
        // Only a right click throws a picked-up object away: otherwise it goes back where it stood.
        PlaceView(*placing);
        // The object is appended, so its list index may differ from the one it had before it was
        // picked up. Its point and offset were not changed while it was held.
        model.AddObject(std::move(*placing));
        placing.reset();
    } else if (placing) {
        // An object that was still being placed has never been in the list, so it disappears
        // together with its view.
        if (placing->view) placing->view->Destroy();
        placing.reset();
    }
    SelectObject(-1);
    selectedPoint = hoveredPoint = draggedPoint = -1;
    hoveredObject = -1;
}

// The selection is dropped before mode changes; the other way round, an object being moved would
// be destroyed instead of put back.
void CSceneEditor::ResetTools()
{
    if (pathButton) pathButton->SetDisabled(false);
    ForgetSelection();
    mode = ObjectsMode;
}

// Makes a record and its view but keeps both out of the model. PlaceHeld adds them once the
// designer clicks near a road, so a save cannot include a half-placed object.
void CSceneEditor::CreateResource(const std::string& type)
{
    CloseSelector();
    ForgetSelection();
    auto object = std::make_unique<CEditorLevel::SObject>();
    object->SetAttribute("id", type);
    object->SetAttribute("resource_id", type);
    // A main house placed by hand is the level's home: the workers start there.
    if (type == "game_house_main") object->SetAttribute("is_main", "true");
    object->view = MakeView(*object);
    if (!object->view) {
        ShowMessage("editor_unknown_type", type);
        return;
    }
    object->view->SetPosition(MouseInLevel());
    placing = std::move(object);
    mode = PlacingMode;
    // Roads cannot be edited while an object is held; ResetTools enables the button again.
    if (pathButton) pathButton->SetDisabled(true);
}

void CSceneEditor::OpenSelector(const char* screen)
{
    CloseSelector();
    ForgetSelection();
    mode = ObjectsMode;
    game::OpenWindow<CEditorSelector>(this, "Selector", screen);
}

// Looks only at direct children and returns the first open selector, or null. Mouse releases use
// it to leave the level alone while a selector is open.
Xal::CWindowObject* CSceneEditor::ShownSelector() const
{
    // A selector on its way out is disabled until it is gone.
    for (size_t i = 0; i < ChildCount(); ++i) {
        auto* window = dynamic_cast<Xal::CWindowObject*>(ChildAt(i));
        if (window && window->GetId() == "Selector" && !window->IsDisabled() && !window->IsDestroyed()) return window;
    }
    return nullptr;
}

void CSceneEditor::CloseSelector()
{
    if (Xal::CWindowObject* window = ShownSelector()) window->Hide();
}

// Named events are commands and need no sender; the remaining events count only as releases on one
// of the scene's enabled buttons.
void CSceneEditor::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type == Xal::Event::Named) {
        // The data must point to an int that stays alive during the call; it is read at once and
        // not kept.
        if (event.name == "load_level" && event.data) LoadLevel(*static_cast<int*>(event.data));
        else if (event.name == "create_resource") CreateResource(event.text);
        else if (event.name == "reset_tools") ResetTools();
        return;
    }
    // Buttons do nothing while scripts are being edited, as switching tools would change the
    // selection.
    if (event.type != Xal::Event::MouseUp || !sender || sender->IsDisabled() || scriptSession) return;
    const std::string& id = sender->GetId();
    if (id == "path_button") {
        CloseSelector();
        ForgetSelection();
        mode = PathMode;
    } else if (id == "resources_button") {
        OpenSelector(kResourceSelector);
    } else if (id == "buildings_button") {
        OpenSelector(kHouseSelector);
    }
}

// Rotation, scale and house level are changed on the view alone, so they reach the records only
// here. Without this step a save would write the values last loaded. Objects without a view keep
// their attributes as read.
void CSceneEditor::SyncFromViews()
{
    for (CEditorLevel::SObject& object : model.Objects()) {
        if (!object.view) continue;
        pugi::xml_document document;
        pugi::xml_node element = document.append_child("object");
        object.view->Save(element);
        for (const pugi::xml_attribute& attribute : element.attributes())
            if (!IsScriptAttribute(attribute.name())) object.SetAttribute(attribute.name(), attribute.value());
    }
}

// Syncs, checks, finds the path and then writes. Each failure is logged, shown and returned as
// false; the records stay synced even when the save is refused.
bool CSceneEditor::Save()
{
    SyncFromViews();
    const std::string why = WhyNotSavable(model);
    if (!why.empty()) {
        Xal::Info("Level %d is not saved: %s", level, why.c_str());
        ShowMessage("editor_not_saved", why);
        return false;
    }
    const std::string path = LevelOverridePath(level);
    if (path.empty()) {
        Xal::Info("Level %d is not saved: there is no user data folder", level);
        ShowMessage("editor_not_saved", "no user data folder");
        return false;
    }
    std::error_code error;
    // The error_code form does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string text = WriteEditorLevel(model);
    std::string failure;
    // A folder error skips the write, so failure is filled only when the write was tried; the
    // message below picks its source accordingly.
    if (error || !Xal::WriteFileDurably(Xal::SystemDiskCalls(), path, text.data(), text.size(), failure)) {
        const std::string why = error ? "the folder of " + path + " cannot be made: " + error.message() : failure;
        Xal::Info("Level %d is not saved: %s", level, why.c_str());
        ShowMessage("editor_not_saved", why);
        return false;
    }
    Xal::Info("Level %d saved to %s", level, path.c_str());
    ShowMessage("editor_saved", path);
    return true;
}

// A failed save keeps the editor open with the reason on screen. The game scene is opened only
// after the file is written, so it can load the new version.
void CSceneEditor::SaveAndPlay()
{
    // Held objects are outside the list and would be missing from the file. Resetting puts a moved
    // one back and discards one that was never placed.
    if (placing) ResetTools();
    if (!Save()) return;
    // The event carries the address of this local, which lives until DispatchEvent returns.
    int played = level;
    Xal::CSceneManager& scenes = Xal::GetEngine().scenes;
    scenes.CloseScene(GetId());
    scenes.OpenScene("scene_game");
    if (Xal::CBaseScene* game = scenes.GetScene("scene_game")) game->DispatchEvent(Xal::Event("load_level", &played), this);
}

// An empty key clears the message. Otherwise the localised text is followed by the detail, as in
// "text: detail", and kept in message even when the screen has no label.
void CSceneEditor::ShowMessage(const std::string& key, const std::string& detail)
{
    message.clear();
    if (!key.empty()) {
        message = Xal::Utf16ToUtf8(Xal::GetEngine().localization.GetText(key));
        if (!detail.empty()) message += ": " + detail;
    }
    if (auto* label = dynamic_cast<Xal::CLabelObject*>(GetChild("message", true)))
        label->SetText(Xal::Utf8ToUtf16(message));
}

// Subtracts the layer's origin: with the mouse at (350, 220) and the layer at (50, 20) the result
// is (300, 200). Points, hovering and placing all work in this space.
Xal::Vector CSceneEditor::MouseInLevel() const
{
    const Xal::Vector mouse = Xal::GetEngine().input.mouse;
    const Xal::Vector origin = objectsContainer ? objectsContainer->GetWorldTransform().position : Xal::Vector{};
    return {mouse.x - origin.x, mouse.y - origin.y, 0.0f};
}

} // namespace velkar
