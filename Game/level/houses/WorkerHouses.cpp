/*
 * Ties workers to the houses they live in: a house's level decides which workers leave the Locked
 * job for Hidden, and a row of faces with lamps above the house shows who is unlocked and who is
 * in. The main house does this for workers the scene already holds, while a worker house creates
 * its residents itself while loading. ShowWorkerAtHome takes a worker's coming or going and passes
 * it to the house that carries the worker's face. Faces, lamps and workers are matched by index,
 * so their orders must agree.
 */
#include "Game/level/houses/WorkerHouses.h"

#include "Engine/actions/MoveActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/HouseRandom.h"
#include "Game/level/objects/DescriptionManager.h"
#include "Game/level/objects/LevelEconomy.h"

#include <algorithm>

namespace velkar {

namespace {

constexpr float kFaceSpacing = 22.0f;
constexpr float kFaceScale = 0.8f;
constexpr float kHomeMarkOffset = 8.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr const char* kParachuteGoods[] = {"food", "wood", "stone", "iron", "gold"};

std::string FaceArt(int workerType) { return "images/buildings/faces/face_" + std::to_string(workerType) + ".png"; }

// A row of worker faces above the house, hidden until their workers are unlocked.
std::vector<Xal::CGraphicsObject*> MakeFaces(CBasePathObject& house, const std::vector<int>& types, float above,
                                             Xal::CGraphicsObject* (*add)(CBasePathObject&, const std::string&,
                                                                          const std::string&))
{
    std::vector<Xal::CGraphicsObject*> made;
    // Centres the row on the house: four faces give left = -22 * 3 / 2 = -33, so they stand at
    // -33, -11, 11 and 33.
    const float left = -kFaceSpacing * float(types.size() - 1) / 2.0f;
    for (size_t i = 0; i < types.size(); ++i) {
        Xal::CGraphicsObject* face = add(house, "Face" + std::to_string(i), FaceArt(types[i]));
        face->SetPositionF(left + kFaceSpacing * float(i), above, 0.0f);
        face->SetScaleF(kFaceScale, kFaceScale, 1.0f);
        face->SetLayer(CBaseHouseObject::kMarkerLayer - 1);
        face->SetVisible(false);
        made.push_back(face);
    }
    return made;
}

// A lamp at the lower right of each face, hidden until its worker is known to be inside.
std::vector<Xal::CGraphicsObject*> MakeHomeMarks(CBasePathObject& house, const std::vector<Xal::CGraphicsObject*>& faces,
                                                 Xal::CGraphicsObject* (*add)(CBasePathObject&, const std::string&,
                                                                              const std::string&))
{
    std::vector<Xal::CGraphicsObject*> made;
    for (size_t i = 0; i < faces.size(); ++i) {
        Xal::CGraphicsObject* mark = add(house, "AtHome" + std::to_string(i), CMainHouseObject::kAtHomeArt);
        const Xal::Vector at = faces[i]->GetPosition();
        // The lamp is a child of the house, not of the face, so it needs the face's position added
        // in. A face at x = -33 gets its lamp at x = -25.
        mark->SetPositionF(at.x + kHomeMarkOffset, at.y + kHomeMarkOffset, 0.0f);
        mark->SetLayer(CBaseHouseObject::kMarkerLayer);
        mark->SetVisible(false);
        made.push_back(mark);
    }
    return made;
}

bool IsInside(const CWorker& worker)
{
    // A worker who is merely Free may be standing in view on the map, so Free counts as inside
    // only while the worker is not drawn.
    return worker.GetJob() == CWorker::Hidden || (worker.GetJob() == CWorker::Free && !worker.IsVisible());
}

// y grows downwards, so the top edge is at minus half the height, and 6 brings the row slightly
// below it: a house 100 high gives -44. Both callers ask after CBaseHouseObject::LoadExtra, so a
// size set there is counted.
float FaceRowY(const CBasePathObject& house) { return -house.GetSize().y / 2.0f + 6.0f; }

} // namespace

// The faces are made by the house classes, which may call the protected AddImage.
struct SFaceMaker : CBasePathObject {
    static Xal::CGraphicsObject* Add(CBasePathObject& house, const std::string& name, const std::string& art)
    {
        // Naming AddImage through the derived struct passes the protected check, yet the pointer's
        // type belongs to CBasePathObject, so it can be applied to any house without an SFaceMaker
        // object.
        return (house.*(&SFaceMaker::AddImage))(name, art);
    }
};

CMainHouseObject::CMainHouseObject() : CBaseHouseObject("main", kMaxLevel)
{
    category = MainHouse;
    productionMode = kScriptedProduction;
}

int CMainHouseObject::GetOrderKind() const
{
    if (!isMain) return taken ? kNoOrder : kPickUp;
    return CBaseHouseObject::GetOrderKind();
}

void CMainHouseObject::LoadExtra(const pugi::xml_node& element)
{
    isMain = Xal::Attr::Bool(element, "is_main", true);
    CBaseHouseObject::LoadExtra(element);
    // The order of this list is a rule: face i stands for Workers()[i], and SetAtHome uses the
    // worker type itself as the index.
    faces = MakeFaces(*this, {kHeroine, kAtos, kPortos, kAramis}, FaceRowY(*this), &SFaceMaker::Add);
    homeMarks = MakeHomeMarks(*this, faces, &SFaceMaker::Add);
    // A pick-up leaves here with its faces still hidden. For the main house, worker i is unlocked
    // when i < level: level 3 moves workers 1 and 2 from Locked to Hidden and leaves worker 0
    // alone.
    if (!isMain) return;
    // A house loaded at a level has already unlocked the workers of its levels.
    if (CSceneVelkar* scene = CSceneVelkar::Current())
        for (size_t i = 1; i < scene->Workers().size() && int(i) < level && i <= size_t(kAramis); ++i)
            if (scene->Workers()[i]->GetJob() == CWorker::Locked) scene->Workers()[i]->SetJob(CWorker::Hidden);
    RefreshFaces();
}

void CMainHouseObject::RefreshFaces()
{
    const CSceneVelkar* scene = CSceneVelkar::Current();
    for (size_t i = 0; i < faces.size(); ++i) {
        bool unlocked = isMain && (i == 0 || int(i) < level);
        // With a scene the worker's own job decides, replacing the guess from the level above, so
        // a worker unlocked by other means also shows a face.
        if (scene && i < scene->Workers().size()) unlocked = isMain && scene->Workers()[i]->GetJob() != CWorker::Locked;
        faces[i]->SetVisible(unlocked);
        homeMarks[i]->SetVisible(unlocked && atHome[i]);
    }
}

// The flag is kept even while the face is hidden. All flags start true, so a newly unlocked
// worker's lamp is lit at once unless it was put out before. Types outside the four ordinary
// workers are ignored.
void CMainHouseObject::SetAtHome(int workerType, bool home)
{
    if (workerType < kHeroine || size_t(workerType) >= atHome.size()) return;
    atHome[size_t(workerType)] = home;
    RefreshFaces();
}

// Reports the stored flag alone, so it can be true for a worker who is still locked and shows no
// lamp.
bool CMainHouseObject::IsAtHome(int workerType) const
{
    return workerType >= kHeroine && size_t(workerType) < atHome.size() && atHome[size_t(workerType)];
}

bool CMainHouseObject::IsHomeMarkShown(int workerType) const
{
    return workerType >= kHeroine && size_t(workerType) < homeMarks.size() && homeMarks[size_t(workerType)]->IsVisible();
}

void CMainHouseObject::Take()
{
    if (!isMain) {
        CBasePathObject::Take();
        // The callback uses this object after the fade, so the tween is tracked and the destructor
        // can cancel it.
        if (Xal::HasEngine())
            Track(Xal::GetEngine().tweens.FadeTo(this, 0.0f, kFadeSeconds, 0.0f, [this](void*) { SetVisible(false); }));
        return;
    }
    // Must run before the base Take, which moves the level on: the old level is the index of the
    // next worker. Going from level 1 to 2 unlocks Workers()[1], which agrees with the i < level
    // rule in LoadExtra.
    if (CSceneVelkar* scene = CSceneVelkar::Current(); scene && level >= 0 && size_t(level) < scene->Workers().size())
        if (CWorker* worker = scene->Workers()[size_t(level)]; worker->GetJob() == CWorker::Locked)
            worker->SetJob(CWorker::Hidden);
    CBaseHouseObject::Take();
    RefreshFaces();
}

void CMainHouseObject::AddDescriptionLines(int& row)
{
    CBaseHouseObject::AddDescriptionLines(row);
    if (CObjectDescriptionManager* panel = DescriptionPanel(); panel && row < CObjectDescriptionManager::kRowCount)
        panel->SetRowCaption(row++, CObjectDescriptionManager::kFreeText, "game_house_main_0_info_fence");
}

CBasePathObject& CMainHouseObject::ParachutePoint()
{
    if (parachutePoint) return *parachutePoint;
    // Made on first use and then reused. It is placed beside the house under the same parent, so
    // the house's position can be copied as it is and SetParachutePos takes coordinates in the
    // parent's space.
    auto* made = new CBasePathObject("ParachutePoint");
    made->SetVisible(false);
    made->SetPosition(GetPosition());
    (GetParent() ? GetParent() : this)->AddChild(made);
    parachutePoint = made;
    return *made;
}

void CMainHouseObject::SetParachutePos(float x, float y) { ParachutePoint().SetPositionF(x, y, 0.0f); }

// The name is not checked here; LandParachute does that when its turn comes.
void CMainHouseObject::AddParachuteQueue(const std::string& resource) { parachuteQueue.push_back(resource); }

void CMainHouseObject::StartParachuteDrop()
{
    CBasePathObject& landing = ParachutePoint();
    Xal::CBaseObject* parent = landing.GetParent();
    auto* chute = new Xal::CGraphicsObject("Parachute");
    chute->SetHotSpot(Xal::HS_MID);
    chute->SetTexture(kParachuteArt);
    const Xal::Vector at = landing.GetPosition();
    // The chute starts 420 above the landing point: for a landing at y = 300 it falls from -120 to
    // 300.
    chute->SetPositionF(at.x, at.y - kParachuteDrop, 0.0f);
    chute->SetLayer(kMarkerLayer + int(at.y));
    parent->AddChild(chute);
    // Without an engine there is no tween to wait for, so the landing happens at once.
    if (!Xal::HasEngine()) {
        LandParachute();
        chute->Destroy();
        return;
    }
    Xal::GetEngine().tweens.MoveTo(chute, at.x, at.y, kParachuteSeconds, 0.0f, [this, chute](void*) {
        // The queue is read only on landing, so a name added during the two seconds of the fall
        // can still be used.
        LandParachute();
        chute->Destroy();
    });
}

void CMainHouseObject::LandParachute()
{
    std::string name;
    if (!parachuteQueue.empty()) {
        name = parachuteQueue.front();
        // Removed before it is checked, so an unknown name costs one parachute and does not hold
        // up the names behind it.
        parachuteQueue.pop_front();
    } else {
        // Both bounds are inclusive, so 0 to 4 covers the five entries of kParachuteGoods and must
        // change along with that list.
        name = kParachuteGoods[std::uniform_int_distribution<int>(0, 4)(HouseRandom())];
    }
    const int kind = ParseResourceKind(name);
    if (kind < kFood || kind > kGold) {
        Xal::Info("Parachute: \"%s\" is no resource; nothing landed", name.c_str());
        return;
    }
    ILevelEconomy& economy = Economy();
    economy.ShowPopup(ParachutePoint(), {kind, kParachuteAmount, name}, kParachuteAmount);
    economy.AddResource(kind, kParachuteAmount);
}

CWorkerHouseObject::CWorkerHouseObject(const char* folder, int workerType, int count)
    : CBaseHouseObject(folder), workerType(workerType), count(count)
{
}

// Creates the residents before calling the base, so that a level set in there already finds them.
// The faces do not exist at that moment, which is why UnlockResidents runs once more at the end.
void CWorkerHouseObject::LoadExtra(const pugi::xml_node& element)
{
    CSceneVelkar* scene = CSceneVelkar::Current();
    for (int i = 0; i < count; ++i) {
        auto* worker = new CWorker("Worker", scene ? &scene->Roads() : nullptr);
        worker->SetType(workerType);
        worker->SetHomePoint(Xal::Attr::Int(element, "point"));
        worker->SetCurrentPoint(Xal::Attr::Int(element, "point"));
        worker->PlaceOnRoute({Xal::Attr::Float(element, "x"), Xal::Attr::Float(element, "y"), 0.0f});
        worker->SetJob(CWorker::Locked);
        // With a scene the worker is placed among the scene's objects and registered there, so it
        // can walk apart from the house; without one it becomes a child of the house.
        if (scene) {
            (scene->GetSortable() ? scene->GetSortable() : static_cast<Xal::CBaseObject*>(scene))->AddChild(worker);
            scene->AdoptWorker(worker);
        } else {
            AddChild(worker);
        }
        residents.push_back(worker);
    }
    CBaseHouseObject::LoadExtra(element);
    faces = MakeFaces(*this, std::vector<int>(size_t(count), workerType), FaceRowY(*this), &SFaceMaker::Add);
    homeMarks = MakeHomeMarks(*this, faces, &SFaceMaker::Add);
    UnlockResidents();
}

void CWorkerHouseObject::SetLevelInternal(int n, bool silent)
{
    // The base comes first because UnlockedCount reads the level it sets.
    CBaseHouseObject::SetLevelInternal(n, silent);
    UnlockResidents();
}

// Moves workers only from Locked to Hidden, so one who is out on a job is not disturbed by an
// upgrade. A lower level hides faces again but locks nobody. The faces are set before the lamps,
// which depend on them.
void CWorkerHouseObject::UnlockResidents()
{
    const int unlocked = UnlockedCount();
    for (size_t i = 0; i < residents.size(); ++i)
        if (int(i) < unlocked && residents[i]->GetJob() == CWorker::Locked) residents[i]->SetJob(CWorker::Hidden);
    for (size_t i = 0; i < faces.size(); ++i) faces[i]->SetVisible(int(i) < unlocked);
    RefreshHomeMarks();
}

// Reads each resident's present state and stores nothing, unlike the flags of the main house.
void CWorkerHouseObject::RefreshHomeMarks()
{
    for (size_t i = 0; i < homeMarks.size() && i < residents.size(); ++i)
        homeMarks[i]->SetVisible(faces[i]->IsVisible() && IsInside(*residents[i]));
}

bool CWorkerHouseObject::IsHomeMarkShown(size_t resident) const
{
    return resident < homeMarks.size() && homeMarks[resident]->IsVisible();
}

namespace {

// The figures the last level's art holds for valdors at home, shown in this order.
constexpr const char* kValdorFigures[] = {"valdor_1", "valdor_2", "valdor_3"};

// On the last level a valdor coming home shows the first hidden figure, one leaving hides
// the first shown one.
void ShowValdorFigure(CSceneVelkar& scene, bool home)
{
    if (scene.GetLevel() != CSceneVelkar::kLastLevel) return;
    for (const char* name : kValdorFigures) {
        Xal::CBaseObject* figure = scene.GetChild(name, true);
        // Skips figures already in the wanted state. With only valdor_1 shown, a homecoming shows
        // valdor_2, and the next departure hides valdor_1: the number of figures is kept, not who
        // is who.
        if (!figure || figure->IsVisible() == home) continue;
        figure->SetVisible(home);
        return;
    }
}

} // namespace

// The main house is handed the home flag, but the other houses look at the worker itself, so the
// worker's job and visibility must be up to date before this call.
void ShowWorkerAtHome(CWorker& worker, bool home)
{
    CSceneVelkar* scene = CSceneVelkar::Current();
    if (!scene) return;
    if (worker.GetWorkerType() == kValdor) ShowValdorFigure(*scene, home);
    if (worker.GetWorkerType() <= kAramis) {
        if (auto* main = dynamic_cast<CMainHouseObject*>(scene->GetMainHouse())) main->SetAtHome(worker.GetWorkerType(), home);
        return;
    }
    for (CBasePathObject* object : scene->Objects()) {
        auto* house = dynamic_cast<CWorkerHouseObject*>(object);
        if (house && std::find(house->Residents().begin(), house->Residents().end(), &worker) != house->Residents().end())
            house->RefreshHomeMarks();
    }
}

CTaxerHouseObject::CTaxerHouseObject() : CWorkerHouseObject("taxer", kTaxer, 3) {}

// The cap matters once the level passes the number of residents: level 2 gives 2 taxers, level 4
// still gives 3.
int CTaxerHouseObject::UnlockedCount() const { return std::min(level, int(residents.size())); }

CBarracksHouseObject::CBarracksHouseObject() : CWorkerHouseObject("barracks", kValdor, 3) {}

CBlacksmithHouseObject::CBlacksmithHouseObject() : CWorkerHouseObject("blacksmith", kDwarf, 1) { hasChimney = true; }

CTavernHouseObject::CTavernHouseObject() : CBaseHouseObject("tavern")
{
    productionMode = kNoProduction;
    hasChimney = true;
    // The tavern's walls stand taller.
    chimneyTop.y -= 10.0f;
}

std::string CTavernHouseObject::LevelImage(int n) const
{
    return "images/buildings/tavern/level_" + std::to_string(n) + ".png";
}

void CTavernHouseObject::Take()
{
    // The base Take counts up from the current level, so it has to start from 0 each time.
    level = 0;
    CBaseHouseObject::Take();
}

} // namespace velkar
