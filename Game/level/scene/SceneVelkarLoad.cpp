// Building a level inside the level scene: configuration, HUD, managers, art, roads.
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureResource.h"
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/scene/SliderObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/bonuses/BonusManager.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/script/GameLuaHelper.h"
#include "Game/level/orders/GameResourcesManager.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/orders/GameTasks.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/objects/PathObjectFactory.h"
#include "Game/level/roads/LevelOverride.h"
#include "Game/level/roads/RoadFileReader.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/houses/BaseHouseObject.h"
#include "Game/level/common/Sequence.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/objects/DescriptionManager.h"
#include "Game/meta/dialogs/GameDialog.h"
#include "Game/meta/tutorial/TutorialWindow.h"

#include <array>
#include <chrono>
#include <optional>
#include <pugixml.hpp>

namespace velkar {

namespace {

// On this level the cat's three parts, once all are found, become the cat.
constexpr int kCatLevel = 11;
// The names serve both as inventory item names and as watch keys in LoadLevel, so a name changed
// here changes what the level script has to hand out.
constexpr std::array<const char*, 3> kCatParts = {"cat_head", "cat_tail", "cat_body"};

// Runs from the inventory watches that LoadLevel sets on the cat level. All parts are checked
// before one is taken, so an incomplete set stays as it is: counts of 1, 1, 0 return at "cat_body"
// with nothing removed, while 1, 1, 1 become 0, 0, 0 and one "cat".
void JoinCatParts(CGameInventory& inventory, CGameResourcesManager* resources)
{
    for (const char* part : kCatParts)
        if (inventory.GetItemCount(part) < 1) return;
    for (const char* part : kCatParts) inventory.Take(part, 1);
    inventory.AddItem("cat", 1);
    // The pop-up is optional: without a resources manager the cat is still added.
    if (resources) resources->ShowPopUp("inventory:cat", 1, nullptr);
}

constexpr const char* kClimateFile = "xml/config/climate.xml";
constexpr const char* kMusicFile = "xml/config/music_levels.xml";
// Trophies counted within one level only.
constexpr const char* kLevelTrophies[] = {"trophy_39", "trophy_40", "trophy_41"};
// Managers float above everything else of the scene.
constexpr int kManagerLayer = 1000000000;
// Far below kManagerLayer, so the bonus and booster managers stay above the dialog.
constexpr int kDialogLayer = 50000;
// Used both as the length of the fade and as the time the sequence waits for it, so the overlay's
// callback comes after the fade and not beside it.
constexpr float kOverlayFadeSeconds = 0.4f;

std::string LevelFolder(int level) { return "xml/levels/" + std::to_string(level); }

// The entry of a per-level table: the first child of the root whose "id" is the level.
pugi::xml_node LevelEntry(const pugi::xml_document* document, int level)
{
    // An empty pugixml node is a valid answer: its attributes read as "", so the callers need no
    // test for a missing file or a level without an entry.
    if (!document) return {};
    const std::string id = std::to_string(level);
    // The id is compared as text: level 7 finds id="7" but not id="07".
    return document->document_element().find_child_by_attribute("id", id.c_str());
}

// A plain object standing for a manager whose own code is not part of the game yet.
Xal::CBaseObject* AddManager(Xal::CBaseObject& parent, const char* name)
{
    auto* manager = new Xal::CBaseObject(name);
    parent.AddChild(manager);
    return manager;
}

// The pointer must have been turned into void* from a CBaseObject*, as LoadLevel does, because the
// cast back assumes exactly that type.
void ClearOverlayClickable(void* overlay, void*) { static_cast<Xal::CBaseObject*>(overlay)->SetClickable(false); }

// A person still locked (or hidden) is not drawn before the player hires it, minutes in, so
// its atlas page (about 4 MiB decoded) is not uploaded: its pixels would otherwise wait
// for the idle passes beside the art the first frames upload, and set the level's peak
// memory. The page decodes again from its file when the person is first drawn.
void FreeUndrawnWorkerPixels(const std::vector<CWorker*>& workers)
{
    for (CWorker* worker : workers) {
        // A visible worker keeps its pixels, as the first frames draw it. A worker without a
        // sprite or a current frame has no page to drop.
        if (worker->IsVisible() || !worker->Sprite() || !worker->Sprite()->FrameView()) continue;
        const Xal::CTextureResource* frame = worker->Sprite()->FrameView()->GetTextureResource();
        if (frame && frame->info.texture) frame->info.texture->DropPixels();
    }
}

} // namespace

// LoadLevel calls this right after RemoveAllChilds, so the pointers to managers, house and workers
// are just cleared here, not deleted. A new member that points into the level's tree has to be
// cleared here too, or a reload would start with the old level's object.
void CSceneVelkar::ForgetLevel()
{
    roads.Clear();
    workers.clear();
    workerRefs.clear();
    // Cleared so that LoadRoadFile can tell whether an object of the new level gave the workers a
    // home.
    homed = false;
    thiefPoints.clear();
    housesUnderAttack.clear();
    tiredPoints.clear();
    unlockedCrafts.clear();
    craftedItems = 0;
    mainHouse = nullptr;
    sortable = nullptr;
    pausable = nullptr;
    gameUpdater = nullptr;
    tutorial = nullptr;
    bonusManager = nullptr;
    boosterManager = nullptr;
    timeSlider = nullptr;
    // The services go before the inventory, the reverse of the order in which BuildManagers makes
    // them.
    services.reset();
    inventory.reset();
    tasks = nullptr;
    resources = nullptr;
    pathMarkers.Forget();
}

// A missing file, entry or "type" attribute leaves the climate an empty string.
void CSceneVelkar::ReadClimate()
{
    Xal::CXmlDocumentHandle document(kClimateFile);
    climate = LevelEntry(document.Document(), level).attribute("type").value();
}

void CSceneVelkar::StartLevelMusic()
{
    Xal::CXmlDocumentHandle document(kMusicFile);
    const pugi::xml_node entry = LevelEntry(document.Document(), level);
    Xal::CSoundManager& sound = Xal::GetEngine().sound;
    // Both groups stop before the lookup, so a level without an entry, or with a name the sound
    // manager does not know, plays in silence and not to the previous level's music.
    sound.StopGroup("music");
    sound.StopGroup("ambience");
    for (const char* kind : {"music", "ambience"}) {
        const std::string name = entry.attribute(kind).value();
        if (!name.empty() && sound.Find(name)) sound.Play(name);
    }
}

// A trophy already won keeps its progress; the others start each load from nothing, so a restart
// cannot add two attempts together.
void CSceneVelkar::ResetLevelTrophies()
{
    ILevelProfile& profile = *LevelParts().profile;
    for (const char* trophy : kLevelTrophies)
        if (!profile.HasTrophy(trophy)) profile.ResetTrophyProgress(trophy);
}

// The start banner names the level: its own title where the string table has one, else
// the numbered name the HUD shows.
static void ShowLevelTitle(Xal::CBaseObject& hud, int level, const std::u16string& numbered)
{
    // A HUD without this label, or with another kind of object under its name, keeps its banner as
    // loaded.
    auto* title = dynamic_cast<Xal::CLabelObject*>(hud.GetChild("start_title", true));
    if (!title) return;
    const std::u16string& own = Xal::GetEngine().localization.GetText("level_title_" + std::to_string(level));
    // What an unknown key and an empty cell of the table answer.
    const bool untitled = own.empty() || own == u"default_text" || own == u"!no_text!";
    title->SetText(untitled ? numbered : own);
}

// Drops the earlier level first, so it can run again on the same scene. The order matters: the HUD
// brings the elements later steps look up by name, the managers must exist before the road file
// runs scripts, and the art supplies the "sortable" element that workers and road objects join.
// Without an engine it returns before touching anything.
void CSceneVelkar::LoadLevel()
{
    if (!Xal::HasEngine()) return;
    Xal::CEngine& engine = Xal::GetEngine();
    current = this;
    RemoveAllChilds();
    ForgetLevel();
    levelFinished = false;
    waitingForStart = false;
    winPending = false;
    endWalkPending = false;
    restartRequested = false;
    paused = true;
    startTimer = 0.0f;
    minuteTimer = 0.0f;

    ReadClimate();                                     // 1
    StartLevelMusic();                                 // 2
    ResetLevelTrophies();                              // 3
    pausable = AddManager(*this, "Pausable");          // 4
    pausable->SetVisible(false);
    // These defaults are set before the road file, because its scripts may change them through
    // SetLevelTime and RegisterEndPoint; set later, they would wipe out what the scripts asked
    // for.
    elapsedTime = 0.0f;
    endPoint = -1;
    levelTime = kDefaultLevelTime;
    // Gives the level's scripts a fresh table before the first of them runs, so entries left by
    // the previous level are gone.
    engine.scripts.RunScript(this, "g_Array = {}");
    // Owned here until it joins the tree, while "tutorial" already points to it for BuildManagers
    // and the scripts.
    auto tutorialWindow = std::make_unique<CTutorialWindow>(this); // 5 (joins the tree at 15)
    tutorialWindow->SetDisabled(true);
    tutorial = tutorialWindow.get();
    gameUpdater = AddManager(*this, "GameUpdater");
    gameUpdater->SetVisible(false);
    LoadFromFile(kHudScreen);                          // 6

    Xal::CBaseObject* gameContainer = GetChild("game_container", true); // 7
    if (!gameContainer) Xal::Info("%s: no \"game_container\"; the level art goes onto the scene", kHudScreen);
    // Text and number are joined without a space, so a gap between them has to come from the
    // string table.
    const std::u16string numbered = engine.localization.GetText("game_level") + Xal::Utf8ToUtf16(std::to_string(level));
    if (auto* label = dynamic_cast<Xal::CLabelObject*>(GetChild("level_label", true))) label->SetText(numbered);
    ShowLevelTitle(*this, level, numbered);
    AddManager(*this, "ActionManager");                // 8
    // The overlay takes clicks while it fades and gives them up in the callback.
    if (Xal::CBaseObject* overlay = GetChild("overlay", true)) {
        overlay->SetClickable(true);
        auto* fade = new CSequence("OverlayFade");
        fade->Then<Xal::CHideAction>(overlay, kOverlayFadeSeconds, kOverlayFadeSeconds)
            .Then<Xal::CCallbackAction>(&ClearOverlayClickable, static_cast<void*>(overlay), nullptr);
        AddChild(fade);
    }
    // Needs "tutorial" set and the HUD loaded: it hands the tutorial window to the script helper
    // and looks for "description_container".
    BuildManagers();                                   // 9
    tutorialWindow->BuildWindow(); // before the scripts ask for steps; level 2's hints watch the counters
    LoadLevelArt();                                    // 10
    const auto started = std::chrono::steady_clock::now(); // 11
    LoadRoadFile();
    if (IsDestroyed()) { // no level to play: back on the map
        // The window never joined the tree and is destroyed on return, so the pointer to it is
        // cleared first.
        tutorial = nullptr;
        return;
    }
    Xal::Info("After load path - time: %dms",
              int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()));
    SetTimeSlider(GetChild("time_slider", true));      // 12
    if (timeSlider && LevelParts().profile->GetGameMode() == kModeRelaxed) timeSlider->SetVisible(false);
    if (sortable) pathMarkers.Create(*sortable);       // 13
    // Made after the road file, so bonusManager is still null while the point scripts and the
    // startup script run.
    auto* bonuses = new CGameBonusManager(*this); // 14
    AddChild(bonuses);
    bonuses->SetUp(level);
    bonuses->SetDisabled(true);
    bonuses->SetLayer(kManagerLayer);
    bonusManager = bonuses;
    // Hides the direct children; the label's own visibility is left alone.
    if (Xal::CBaseObject* label = GetChild("start_label", true)) // 15
        for (size_t i = 0; i < label->ChildCount(); ++i) label->ChildAt(i)->SetVisible(false);
    engine.resources->Collect();
    FreeUndrawnWorkerPixels(Workers()); // and any page the road file or scripts gave them since
    // Ownership passes to the scene here; "tutorial" keeps pointing to the same window.
    AddChild(std::move(tutorialWindow));
    // Level 1 has the craft element disabled and hidden, level 2 shows it disabled, and from level
    // 3 on it stays as the HUD file made it.
    if (Xal::CBaseObject* craft = GetChild("craft", true)) { // 16
        if (level == 1 || level == 2) craft->SetDisabled(true);
        if (level == 1) craft->SetVisible(false);
    }
    // Each part has its own watch because they may be found in any order; whichever completes the
    // set makes the join succeed.
    if (level == kCatLevel) // 17
        for (const char* part : kCatParts)
            inventory->AddWatch(part, 1, nullptr, [this](void*) { JoinCatParts(*inventory, GetResources()); });
}

// The order follows what each constructor takes: the resources manager needs the goals, the
// description panel needs the services' economy, and the script helper needs the dialog and the
// tutorial window and publishes the inventory and boosters, so it comes last.
void CSceneVelkar::BuildManagers()
{
    auto* goals = new CGameTasks(this);
    AddChild(goals);
    tasks = goals;
    resources = new CGameResourcesManager(this, goals);
    AddChild(resources);
    // Every change of the counters may make an upgrade affordable.
    resources->SetHouseMarkerRefresh(&CBaseHouseObject::RefreshAllMarkers);
    inventory = std::make_unique<CGameInventory>(this);
    services = std::make_unique<CLevelServices>(*this, lentEconomy, lentWorkerWorld);
    auto* panel = new CObjectDescriptionManager();
    panel->SetEconomy(&services->Economy());
    Xal::CBaseObject* descriptions = GetChild("description_container", true);
    (descriptions ? *descriptions : *this).AddChild(panel);
    auto* boosters = new CGameBoosterManager(*this);
    AddChild(boosters);
    boosters->SetLayer(kManagerLayer);
    boosters->InitForLevel(level);
    boosterManager = boosters;
    auto* dialog = new CGameDialog();
    // An intro dialog holds the start label back until its last balloon is gone.
    dialog->onFinished = [this] {
        // Shows the label just while the level is still held before its start; a dialog that ends
        // during play or after the finish changes nothing. LoadRoadFile covers the level that
        // opens with no dialog.
        if (paused && !waitingForStart && !levelFinished) ShowStartLabel();
    };
    AddChild(dialog);
    dialog->SetLayer(kDialogLayer);
    // The cast result is dereferenced at once, so LoadLevel must have set "tutorial" before. The
    // helper also registers the script classes, which is why the two globals below are set after
    // it.
    scriptHelper = std::make_unique<CGameLuaHelper>(*this, *dialog, *dynamic_cast<CTutorialWindow*>(tutorial.Get()));
    Xal::CScriptManager& scripts = Xal::GetEngine().scripts;
    scripts.SetGlobal("g_GameTasks", tasks.Get());
    scripts.SetGlobal("g_GameResources", resources.Get());
}

// Level 7 reads xml/levels/7/scene.xml. Afterwards "sortable" is not null: it is the art's direct
// child of that name or, failing that, the art itself.
void CSceneVelkar::LoadLevelArt()
{
    const std::string path = LevelFolder(level) + "/scene.xml";
    auto* art = new Xal::CContainerObject("scene");
    art->LoadFromFile(path);
    Xal::CBaseObject* gameContainer = GetChild("game_container", true);
    (gameContainer ? gameContainer : this)->AddChild(art);
    sortable = art->GetChild("sortable", false);
    if (!sortable) {
        Xal::Info("%s: no \"sortable\" element; road objects and persons go onto the level art itself", path.c_str());
        sortable = art;
    }
}

// Makes one worker for each type from 0 to 3. Type 0 is ready from the start; the others wait
// locked and unseen, except on the last level, where all are at hand.
void CSceneVelkar::CreateWorkers()
{
    for (int type = 0; type < 4; ++type) {
        auto* worker = new CWorker("Worker", &roads);
        worker->SetWorld(GetWorkerWorld());
        worker->SetType(type);
        if (type > 0 && level != kLastLevel) {
            worker->SetJob(CWorker::Locked);
            worker->SetVisible(false);
        }
        // Comes after the lock and overrides it: on level 43 the worker of type 3 ends as Hidden,
        // whatever the test above gave it.
        if (type == 3 && (level == 43 || level == 44)) {
            worker->SetJob(CWorker::Hidden);
            worker->SetVisible(false);
        }
        AdoptWorker(worker);
        (sortable ? sortable.Get() : static_cast<Xal::CBaseObject*>(this))->AddChild(worker);
    }
    // Now, before the rest of the level decodes its art beside them.
    FreeUndrawnWorkerPixels(Workers());
}

// Workers come first because loading a main house moves them to its point; the graph precedes the
// objects, whose points are checked against it; the startup script runs once both are in place. An
// unreadable file sends the player to the map, which LoadLevel notices through IsDestroyed.
void CSceneVelkar::LoadRoadFile()
{
    Xal::CEngine& engine = Xal::GetEngine();
    CreateWorkers();                                              // 1
    std::string path = LevelFolder(level) + "/path.xml";          // 2
    // A level saved by the editor in the user's data folder comes before the pack's.
    pugi::xml_document edited;
    const std::string editedPath = LevelOverridePath(level);
    const bool overridden = ReadLevelOverride(editedPath, edited);
    // This and "edited" live to the end of the function because the pugixml nodes read below are
    // mere handles into them.
    std::optional<Xal::CXmlDocumentHandle> document;
    if (overridden) path = editedPath;
    else document.emplace(path);
    if (!overridden && (!document->Document() || !document->Document()->first_child())) {
        Xal::Info("Level %d cannot be played: its road file %s is missing or unreadable; back to the map", level,
                  path.c_str());
        GoToMap();
        return;
    }
    // The root is the document itself, not its first element, so "config" and "objects" are looked
    // up at the top level of the file.
    const pugi::xml_node root = overridden ? edited : *document->Document();
    startupScript = root.child("config").attribute("startup").value();
    ReadRoadGraph(root, path, roads.graph, [&engine](GamePoint& point) { // 3, 4
        if (point.initScript.empty()) return;
        // Set anew before each point's script, so the script finds its own point under this name;
        // points without a script leave it alone.
        engine.scripts.SetGlobal("g_Point", &point);
        engine.scripts.RunScript(nullptr, point.initScript);
    });
    LoadObjects(root, path);                                      // 5
    // "homed" is also set when the main object had an unknown type, so point 0 is used just when
    // nothing in the file gave the workers a place.
    if (!mainHouse && !homed) {
        Xal::Info("%s: the level has no main house (an object with is_main=\"true\"), so its workers have no "
                  "home; they stand on point 0",
                  path.c_str());
        if (roads.graph.IsPoint(0)) HomeWorkersAt(0, false);
    }
    if (Xal::CBaseObject* dialog = GetChild("GameDialog", false)) dialog->SetLayer(kDialogLayer); // 6
    else AddManager(*this, "GameDialog")->SetLayer(kDialogLayer);
    if (!startupScript.empty()) engine.scripts.RunScript(this, startupScript);
    // Checked after the startup script, since that is what adds the goals.
    if (tasks && tasks->Tasks().empty() && !levelFinished)
        Xal::Info("Level %d has no goals (its startup script adds none): it can never be won", level);
    // If the startup script opened a dialog, the label waits for that dialog's onFinished.
    if (!LevelParts().windows->IsDialogRunning(*this)) ShowStartLabel();
}

// Turns each "object" element into a road object. Type and economy are set before Load so that it
// finds them in place; then the object joins the tree, the roads and the services. A bad element
// is logged and does not stop the rest.
void CSceneVelkar::LoadObjects(const pugi::xml_node& document, const std::string& path)
{
    const CPathObjectFactory& factory = CPathObjectFactory::Instance();
    for (pugi::xml_node element : document.child("objects").children("object")) {
        const std::string type = element.attribute("resource_id").value();
        std::unique_ptr<CBasePathObject> object = factory.Create(type);
        if (!object) {
            Xal::Info("%s: object \"%s\": unknown resource_id \"%s\"; object skipped", path.c_str(),
                      element.attribute("id").value(), type.c_str());
            // A main house of unknown type still places the workers: is_main="true" with
            // point="12" puts them on point 12, and a missing point reads as 0.
            if (element.attribute("is_main").as_bool() && !mainHouse) HomeWorkersAt(element.attribute("point").as_int());
            continue;
        }
        object->SetId(type);
        object->SetResourceId(type);
        CBasePathObject* placed = object.get();
        placed->SetEconomy(GetEconomy());
        placed->Load(element);
        // Only reported: the object is still added.
        if (!roads.graph.IsPoint(placed->GetPoint()))
            Xal::Info("%s: object \"%s\" stands on point %d, which does not exist", path.c_str(), placed->GetId().c_str(),
                      placed->GetPoint());
        (sortable ? sortable.Get() : static_cast<Xal::CBaseObject*>(this))->AddChild(object.release());
        AddRoadObject(*placed, true);
        if (placed->GetCategory() == CBasePathObject::MainHouse && placed->IsMain()) {
            // Set before HomeWorkersAt, which treats a null mainHouse as a level without one. If a
            // file has two main houses, the later takes over.
            mainHouse = placed;
            HomeWorkersAt(placed->GetPoint());
        }
    }
}

void CSceneVelkar::AddRoadObject(CBasePathObject& object, bool fromLevelFile)
{
    roads.AddObject(object, fromLevelFile);
    // The services are null until BuildManagers has run; an object added before that would be
    // known to the roads alone.
    if (services) services->Track(object);
}

void CSceneVelkar::HomeWorkersAt(int point, bool report)
{
    homed = true;
    if (!mainHouse && report) Xal::Info("Level %d: the main house is not loaded; the workers live on road point %d", level, point);
    for (CWorker* worker : Workers()) {
        // Without a main house the road point itself becomes the home, for worker types up to
        // kAramis. With one, no home point is set here.
        if (!mainHouse && worker->GetWorkerType() <= kAramis) worker->SetHomePoint(point);
        worker->SetCurrentPoint(point);
        // The number is stored even for a point that does not exist, but a worker is moved there
        // just when the graph has a position for it.
        if (roads.graph.IsPoint(point)) worker->PlaceOnRoute(roads.graph.Point(point).position);
    }
}

} // namespace velkar
