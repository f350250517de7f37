/*
 * Ties a level's parts together: it turns named events and clicks into loading, starting and
 * leaving a level, and answers the questions that objects and workers ask about it. Showing the
 * scene makes it current and empties it; a "load_level" event then sets the number and builds the
 * level. Moving to another level closes this scene and opens a new one. The end of a level is
 * spread over frames: StartLevelEnd sets flags, and a later update sends the workers walking. The
 * managers are held by references that can turn null, so the accessors here cope with their
 * absence.
 */
#include "Game/level/scene/SceneVelkar.h"
#include "Game/meta/tutorial/TutorialWindow.h"

#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/scene/SliderObject.h"
#include "Game/level/bonuses/BonusManager.h"
#include "Game/level/bonuses/BoosterManager.h"
#include "Game/level/orders/GameInventory.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/script/GameLuaHelper.h"
#include "Game/level/script/ScriptClasses.h"
#include "Game/level/objects/PathObjectFactory.h"
#include "Game/level/scene/PathObjectCatalogue.h"
#include "Game/level/scene/LevelEndWatch.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/orders/LevelServices.h"
#include "Game/level/common/Sequence.h"
#include "Game/level/workers/Worker.h"

#include <algorithm>

namespace velkar {

namespace {

constexpr const char* kSceneName = "scene_game";
constexpr const char* kFinalComics = "xml/cutscenes/final_comics.xml";

} // namespace

// Owns nothing: OnShow points it at the scene being shown and the destructor clears it.
CSceneVelkar* CSceneVelkar::current = nullptr;

// One value for the whole program, not per scene, so it outlives a change of scene until it is
// reset.
float& LevelPlayTime()
{
    static float seconds = 0.0f;
    return seconds;
}

CSceneVelkar::CSceneVelkar(std::string name) : CBaseScene(std::move(name))
{
    // The static makes registration run for the first scene constructed and be skipped for later
    // ones; the comma expression just gives it a value to initialise.
    static const bool catalogued = (RegisterPathObjectTypes(CPathObjectFactory::Instance()), true);
    (void)catalogued;
    // The lambda holds this scene's pointer. That works because roads is a member and goes away
    // with the scene.
    roads.ignoreObstacles = [this] {
        // Holding "S" with cheats on lets routes pass obstacles.
        return Cheats() && Xal::GetEngine().input.keys['S'] != 0;
    };
}

CSceneVelkar::~CSceneVelkar()
{
    // Clears just its own entry: if another scene has been shown since, current points at that one
    // and must stay.
    if (current == this) current = nullptr;
    // The level's objects and persons use its services: they go first.
    RemoveAllChilds();
}

ILevelEconomy* CSceneVelkar::GetEconomy() const { return services ? &services->Economy() : nullptr; }

IWorkerWorld* CSceneVelkar::GetWorkerWorld() const { return services ? &services->WorkerWorld() : nullptr; }

ITutorialHints* CSceneVelkar::TutorialHints() const { return dynamic_cast<CTutorialWindow*>(tutorial.Get()); }

bool CSceneVelkar::IsOrdered(const CBasePathObject& object) const { return services && services->IsQueued(object); }

// Both lists grow together, so the size check in Workers() does not force a rebuild merely because
// a worker joined.
void CSceneVelkar::AdoptWorker(CWorker* worker)
{
    worker->SetWorld(GetWorkerWorld());
    workerRefs.emplace_back(worker);
    workers.push_back(worker);
}

const std::vector<CWorker*>& CSceneVelkar::Workers() const
{
    // Dead references stay in workerRefs, so after a death the sizes differ and each read rebuilds
    // the list. With four references and one dead, three workers are returned. The result is a
    // shared list that a later call may refill, so don't hold it across frames.
    if (workers.size() != workerRefs.size() ||
        std::any_of(workerRefs.begin(), workerRefs.end(), [](const auto& ref) { return ref.Get() == nullptr; })) {
        workers.clear();
        for (const auto& ref : workerRefs)
            if (CWorker* worker = ref.Get()) workers.push_back(worker);
    }
    return workers;
}

CSceneVelkar* CSceneVelkar::Current() { return current; }

bool CSceneVelkar::Cheats() const
{
    bool on = false;
    if (Xal::HasEngine()) Xal::GetEngine().config.GetBool("cheats", on);
    return on;
}

void CSceneVelkar::OnShow()
{
    current = this;
    RemoveAllChilds();
    ForgetLevel();
    // The scene stays paused until StartLevel, so Update does no level work while the new level is
    // being set up.
    timeSlider = nullptr;
    waitingForStart = false;
    paused = true;
}

// An object that is not a slider becomes null; StarRating then gives 3 and the time limit does not
// advance.
void CSceneVelkar::SetTimeSlider(Xal::CBaseObject* value) { timeSlider = dynamic_cast<Xal::CSliderObject*>(value); }

void CSceneVelkar::SetLevelTimeFromScript(float seconds)
{
    elapsedTime = 0.0f;
    // Reads level, so the number must be set before the script runs. A script value of 120 gives
    // 210 seconds on level 12 and 205 on level 13.
    levelTime = seconds + (level <= kLastGenerousLevel ? kGenerousExtraTime : kExtraTime);
}

CGameBonusManager* CSceneVelkar::Bonuses() const { return dynamic_cast<CGameBonusManager*>(bonusManager.Get()); }

float CSceneVelkar::WalkTimeFactor() const
{
    const CGameBonusManager* bonuses = Bonuses();
    const CGameBoosterManager* boosters = Boosters();
    // The two sources multiply and a missing one counts as 1. With 0.5 from the bonuses and 0.8
    // from the boosters, a segment takes 0.4 of its usual time.
    return (bonuses ? bonuses->WalkTimeFactor() : 1.0f) * (boosters ? boosters->WalkTimeFactor() : 1.0f);
}

float CSceneVelkar::WorkFactor() const
{
    const CGameBonusManager* bonuses = Bonuses();
    const CGameBoosterManager* boosters = Boosters();
    return (bonuses ? bonuses->WorkFactor() : 1.0f) * (boosters ? boosters->WorkFactor() : 1.0f);
}

bool CSceneVelkar::IsTimeStopped() const
{
    const CGameBonusManager* bonuses = Bonuses();
    return bonuses && bonuses->IsTimeStopped();
}

void CSceneVelkar::DispatchEvent(Xal::Event event, Xal::CBaseObject* sender)
{
    if (event.type == Xal::Event::Named) {
        if (event.name == "load_level" && event.data) {
            // The number is read during the call, so the sender may pass the address of a local
            // int.
            level = *static_cast<const int*>(event.data);
            LoadLevel();
        } else if (event.name == "debug_restart") {
            // Rebuilds the level inside this same scene, whereas RestartNow goes through a newly
            // opened one.
            LoadLevel();
        } else if (event.name == "debug_win") {
            SetWinPending(); // as if the last goal were met: the window follows once the level runs
        } else if (event.name == "show_character") {
            LevelParts().windows->OpenCharacterPage(*this);
        }
        // Named events end here, known or not, and are never taken for clicks.
        return;
    }
    if (event.type == Xal::Event::MouseUp && sender) OnClick(sender->GetId());
}

void CSceneVelkar::OnClick(const std::string& element)
{
    if (element == "startup") {
        if (Xal::CBaseObject* startup = GetChild("startup", true)) startup->SetVisible(false);
    } else if (element == "menu") {
        LevelParts().windows->OpenPauseMenu(*this);
    } else if (element == "craft") {
        LevelParts().windows->OpenCraftWindow(*this);
    } else if (element == "click_catcher") {
        StartLevel();
    }
}

int CSceneVelkar::StarRating() const
{
    // The comparisons are strict. With a limit of 205 seconds, three stars last up to and
    // including 145, two up to and including 175, then one.
    if (level == 1 || !timeSlider || !timeSlider->IsVisible()) return 3;
    if (elapsedTime > levelTime - 30.0f) return 1;
    if (elapsedTime > levelTime - 60.0f) return 2;
    return 3;
}

void CSceneVelkar::ShowWinWindow()
{
    CLevelEndWatch::MarkWon(*this);
    LevelParts().windows->ShowWinWindow(*this);
}

void CSceneVelkar::GoToMap()
{
    if (!Xal::HasEngine()) return;
    Xal::CEngine& engine = Xal::GetEngine();
    engine.scenes.CloseScene(kSceneName);
    engine.sound.StopGroup("music");
    engine.sound.StopGroup("ambience");
    engine.scenes.OpenScene("scene_map");
}

void CSceneVelkar::NextLevel()
{
    if (level < kLastLevel) {
        ChangeLevel(level + 1);
        return;
    }
    // The comic runs in this scene's tree, so the scene is still alive when it ends; the
    // level's music and ambience stop with it, as on any way back to the map.
    LevelParts().windows->PlayCutscene(*this, kFinalComics, [this] { GoToMap(); });
}

// The number comes by value because RestartNow passes this scene's own field. After CloseScene the
// code uses just locals and constants, so it does not rely on this scene surviving.
void CSceneVelkar::ChangeLevel(int value)
{
    if (!Xal::HasEngine()) return;
    Xal::CSceneManager& scenes = Xal::GetEngine().scenes;
    scenes.CloseScene(kSceneName);
    auto* fresh = dynamic_cast<CSceneVelkar*>(scenes.OpenScene(kSceneName));
    if (!fresh) return;
    // Must precede LoadLevel, which builds whichever level the field names.
    fresh->SetLevel(value);
    fresh->LoadLevel();
}

void CSceneVelkar::RestartNow() { ChangeLevel(level); }

void CSceneVelkar::StartLevelEnd()
{
    // Stops the level clocks at once in AdvanceClocks, though the walk has yet to begin.
    levelFinished = true;
    // The last goal is often met inside a worker's own step (the obstacle it took), which
    // then sends it home: the walk to the end starts on the next update instead.
    endWalkPending = true;
}

void CSceneVelkar::SendWorkersToTheEnd()
{
    // Cleared first so that the walk is ordered once and not again on the next update.
    endWalkPending = false;
    const std::vector<CWorker*>& living = Workers();
    for (size_t i = 0; i < living.size(); ++i) {
        CWorker* worker = living[i];
        if (worker->GetJob() == CWorker::Locked) continue;
        // On levels 16 and 26 just the first worker in the list may walk to the end.
        if (i > 0 && (level == 16 || level == 26)) continue;
        worker->GoToPoint(endPoint);
        if (i == 0) worker->SetJob(CWorker::Celebrating);
    }
    // A watch that is already a child of the scene is kept, so a repeated level end does not add a
    // second.
    if (!GetChild("LevelEndWatch", false)) AddChild(new CLevelEndWatch(*this));
}

void CSceneVelkar::ShowBlockedRoute()
{
    CBasePathObject* blocker = roads.Blocker();
    if (!blocker) return;
    pathMarkers.Show(roads.graph, roads.BlockedRoute(), blocker->GetPoint());
}

void CSceneVelkar::RemoveThiefPoint(const std::string& name)
{
    // Removes all points with that name; an unknown name changes nothing.
    std::erase_if(thiefPoints, [&name](const auto& entry) { return entry.second == name; });
}

bool CSceneVelkar::HasOpenWindow(const char* name) const
{
    // Looks among direct children only. A window that is hidden or already marked destroyed does
    // not count as open.
    const Xal::CBaseObject* window = GetChild(name, false);
    return window && window->IsVisible() && !window->IsDestroyed();
}

bool CSceneVelkar::HasRoadPoint(int id) const { return roads.graph.IsPoint(id); }

} // namespace velkar
