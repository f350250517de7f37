/*
 * Keeps the level's boosters in a map by name and drives their bar of buttons. InitForLevel must
 * come first: it reads the list, binds the buttons, puts on what the profile wears and lays out
 * the bar. After that Update feeds frame time into each worn and obtained booster that has a
 * cooldown and a button, taking it from charging to ready, and from a running effect back to
 * charging. A click runs the booster's action and, if that did something, starts the effect, the
 * recharge or the used-up state. Other code asks IsBoosterActive and the factor methods for what
 * is in effect.
 */
#include "Game/level/bonuses/BoosterManager.h"

#include "Engine/core/Config.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/ParticleObject.h"
#include "Game/level/bonuses/BoosterActions.h"
#include "Game/level/bonuses/HudSparkles.h"
#include "Game/level/bonuses/SaneValue.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/common/LevelTrophies.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/objects/DescriptionManager.h"
#include "Game/level/scene/SceneVelkar.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velkar {

namespace {

// A booster button's name is "booster_" and the booster's name.
constexpr size_t kButtonPrefix = 8;
// Effects and cooldowns of more than an hour are typing slips; 999 means once per level.
constexpr SValueRange kSecondsRange{0.0f, 3600.0f, 0.0f};
constexpr SValueRange kEffectRange{0.0f, 100.0f, 1.0f};
// Walking-time and work-speed factors beyond ten times either way break the level's pace.
constexpr SValueRange kSpeedRange{0.1f, 10.0f, 1.0f};

// The order is part of the contract: the index found here is the place number the profile's worn
// boosters are asked by, so reordering the names would move boosters between places.
constexpr std::array<const char*, CGameBoosterManager::kWearPlaces> kPlaces = {"chest", "head", "left_hand",
                                                                               "leg", "body", "right_hand"};

// The road objects whose costs a booster changes, by the part of their type names.
std::vector<const char*> ChangedTypes(const std::string& booster)
{
    if (booster == "belt") return {"game_house_stonemine"};
    if (booster == "jacket") return {"game_obstacle_pit"};
    if (booster == "gloves") return {"game_obstacle_dead_tree", "game_obstacle_snag"};
    if (booster == "shoulder_bag") return {"game_obstacle_boulder", "game_obstacle_cobble"};
    return {};
}

// The type name without the booster's suffix.
std::string PlainTypeName(const CBasePathObject& object)
{
    std::string name = object.GetTypeName();
    const std::string suffix = "_booster";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

void PlayUiSound(const char* name)
{
    if (Xal::HasEngine()) Xal::GetEngine().sound.Play(name);
}

} // namespace

CGameBoosterManager::CGameBoosterManager(CSceneVelkar& scene) : CBaseObject(kName), scene(scene) {}

int CGameBoosterManager::WearSlotIndex(const std::string& place)
{
    for (size_t i = 0; i < kPlaces.size(); ++i)
        if (place == kPlaces[i]) return int(i);
    // An unlisted place falls back to 3, the same index as "leg", so callers get a valid index and
    // never an error.
    return 3;
}

int CGameBoosterManager::WearSlotOf(const std::string& name)
{
    // The list is loaded afresh on each call because the method is static and has no manager's map
    // to look in; it works before any level is set up.
    Xal::CConfig config;
    config.Load(kFile);
    int listed = 0;
    config.GetInt("boosters_count", listed);
    for (int n = 0; n < std::clamp(listed, 0, kMaxBoosters); ++n) {
        std::string id, place;
        config.GetString("booster_" + std::to_string(n) + "_id", id);
        config.GetString("booster_" + std::to_string(n) + "_type", place);
        if (id == name) return WearSlotIndex(place);
    }
    return -1;
}

void CGameBoosterManager::ReadList()
{
    Xal::CConfig config;
    config.Load(kFile);
    int listed = 0;
    config.GetInt("boosters_count", listed);
    if (listed < 0 || listed > kMaxBoosters) {
        Xal::Info("%s: \"boosters_count\" is %d; %d is used", kFile, listed, std::clamp(listed, 0, kMaxBoosters));
        listed = std::clamp(listed, 0, kMaxBoosters);
    }
    // The count is the listed number after clamping, and entries left out below still count, so it
    // can be larger than the map.
    count = listed;
    boosters.clear();
    for (int n = 0; n < count; ++n) {
        const std::string key = "booster_" + std::to_string(n);
        SBooster booster;
        config.GetString(key + "_id", booster.name);
        if (booster.name.empty()) {
            Xal::Info("%s: booster %d has no \"%s_id\"; it is left out", kFile, n, key.c_str());
            continue;
        }
        config.GetString(key + "_type", booster.place);
        config.GetInt(key + "_position", booster.number);
        config.GetInt(key + "_first_level", booster.firstLevel);
        const bool speed = booster.name == "sandals" || booster.name == "treads";
        // The effects of these two are handed out as multipliers by WalkTimeFactor and WorkFactor,
        // hence the narrower range that also keeps them above zero.
        booster.effect = SaneFloat(config, key + "_effect", speed ? kSpeedRange : kEffectRange, kFile);
        booster.effectTime = SaneFloat(config, key + "_effect_time", kSecondsRange, kFile);
        booster.cooldown = SaneFloat(config, key + "_cooldown", kSecondsRange, kFile);
        if (boosters.count(booster.name))
            Xal::Info("%s: booster \"%s\" is listed twice; the later entry (%d) is used", kFile, booster.name.c_str(), n);
        // The key is looked up before the assignment moves the contents out, so the name is still
        // whole when it is used as the key.
        boosters[booster.name] = std::move(booster);
    }
}

void CGameBoosterManager::InitForLevel(int level)
{
    // Rebuilding the map drops worn flags, timers, states and button references of the previous
    // level, so everything below has to be set again.
    ReadList();
    pendantUsed = false;
    uses = 0;
    for (auto& [name, booster] : boosters) {
        // A booster with first level 5 is obtained on levels 5 and up. PutOnWornOfProfile reads
        // this flag, so it must be set before that call.
        booster.obtained = level >= booster.firstLevel;
        booster.button = dynamic_cast<Xal::CButtonObject*>(scene.GetChild("booster_" + name, true));
        // A booster without a button stays in the map and can still work passively; it just never
        // charges or shows on the bar.
        if (!booster.button) continue;
        booster.filler = dynamic_cast<Xal::CGraphicsObject*>(booster.button->GetChild("filler", false));
        // Every button starts the level charging (or, for a passive booster, never enabled),
        // whatever the screen file shows.
        ShowReady(booster, false);
        if (booster.filler) booster.filler->ShowPart(1.0f, 0.0f, true);
        // The handler gets the manager back from the untyped pointer, so this object must live as
        // long as its buttons can be clicked.
        booster.button->SetClickHandler(this, [](void* manager, Xal::CButtonObject* clicked) {
            const std::string& id = clicked->GetId();
            // For "booster_ring" the first 8 characters are cut and "ring" is clicked; an id no
            // longer than the prefix holds no name and is ignored.
            if (id.size() > kButtonPrefix) static_cast<CGameBoosterManager*>(manager)->Click(id.substr(kButtonPrefix));
        });
    }
    // Wearing comes before the layout, since only boosters both worn and obtained get a place on
    // the bar.
    PutOnWornOfProfile();
    LayoutButtons();
}

void CGameBoosterManager::PutOnWornOfProfile()
{
    const ILevelProfile& profile = *LevelParts().profile;
    for (int place = 0; place < kWearPlaces; ++place) {
        const std::string name = profile.WornBooster(place);
        if (name.empty()) continue;
        auto found = boosters.find(name);
        if (found == boosters.end()) {
            Xal::Info("Boosters: the profile wears \"%s\", which %s does not list; it is left off", name.c_str(), kFile);
            continue;
        }
        // The flag doubles as the duplicate check, which works because ReadList has just created
        // every entry unworn.
        if (found->second.worn) {
            Xal::Info("Boosters: the profile wears \"%s\" at two places; it counts once", name.c_str());
            continue;
        }
        found->second.worn = true;
        // Objects are refreshed only for an obtained booster, as one not yet obtained is not
        // active and changes no costs.
        if (found->second.obtained) RefreshBoosterObjects(name);
    }
}

void CGameBoosterManager::LayoutButtons()
{
    // All sparkles go dark first because slots may shift below; those of running effects are lit
    // again at their new slot.
    for (int k = 1; k <= kSparkleSlots; ++k)
        if (Xal::CBaseObject* sparkles = scene.GetChild("level_up_" + std::to_string(k), true)) sparkles->SetVisible(false);
    // Slots are filled in the map's order, by name: the first three buttons stand at 10, -50 and
    // -110.
    float x = kFirstSlotX;
    int k = 0;
    for (auto& [name, booster] : boosters) {
        Xal::CButtonObject* button = booster.button;
        if (!button) continue;
        if (booster.worn && booster.obtained && booster.state != kUsedUp) {
            // A button that was hidden enters the bar with its charge at zero, while one already
            // showing keeps its timer and its enabled state.
            if (!button->IsVisible()) {
                booster.timer = 0.0f;
                button->SetDisabled(true);
            }
            button->SetPositionF(x, 0.0f, 0.0f);
            button->SetVisible(true);
            // A parked booster keeps its last slot number, and Click relies on that for the
            // farewell burst of a used-up booster.
            booster.slot = k;
            if (booster.state == kEffectRunning) SparkleSlot(booster, true);
            x -= kSlotStep;
            ++k;
        } else {
            button->SetPositionF(kParkedX, 0.0f, 0.0f);
            button->SetVisible(false);
            button->SetDisabled(true);
        }
    }
}

void CGameBoosterManager::SparkleSlot(const SBooster& booster, bool steady)
{
    // Only the first three slots have sparkles, "level_up_1" for slot 0 up to "level_up_3" for
    // slot 2; buttons further along go without.
    if (booster.slot < 0 || booster.slot >= kSparkleSlots) return;
    auto* sparkles = dynamic_cast<Xal::CParticleObject*>(scene.GetChild("level_up_" + std::to_string(booster.slot + 1), true));
    if (!sparkles) return;
    sparkles->SetVisible(true);
    if (steady) SparkleSteady(sparkles);
    else SparkleBurst(sparkles);
}

void CGameBoosterManager::SparkleSlotOff(const SBooster& booster)
{
    if (booster.slot < 0 || booster.slot >= kSparkleSlots) return;
    SparkleOff(dynamic_cast<Xal::CParticleObject*>(scene.GetChild("level_up_" + std::to_string(booster.slot + 1), true)));
}

void CGameBoosterManager::ShowReady(SBooster& booster, bool ready)
{
    Xal::CButtonObject* button = booster.button;
    if (!button) return;
    // The button, its two icons and the filler are switched together so that they agree; an icon
    // or filler the button lacks is skipped.
    button->SetDisabled(!ready);
    if (Xal::CBaseObject* icon = button->GetChild("icon", false)) icon->SetVisible(ready);
    if (Xal::CBaseObject* icon = button->GetChild("icon_nr", false)) icon->SetVisible(!ready);
    if (booster.filler) booster.filler->SetVisible(!ready);
}

int CGameBoosterManager::Update()
{
    const int result = CBaseObject::Update();
    // Frame time is passed on only while the scene runs, so charges and effects hold still during
    // a pause.
    if (Xal::HasEngine() && !scene.IsPaused()) Advance(float(Xal::GetEngine().frameDelta));
    return result;
}

void CGameBoosterManager::Advance(float seconds)
{
    // Written as a negated comparison so that NaN, which fails every comparison, becomes zero
    // along with negative times and can't spoil the timers.
    if (!(seconds >= 0.0f)) seconds = 0.0f;
    for (auto& [name, booster] : boosters) {
        if (!booster.worn || !booster.obtained) continue;
        Hover(booster);
        // A cooldown of zero marks a passive booster, which has no cycle. The test also keeps
        // Charge from dividing by zero.
        if (booster.cooldown > 0.0f && booster.button) Charge(booster, seconds);
    }
}

void CGameBoosterManager::Hover(SBooster& booster)
{
    Xal::CButtonObject* button = booster.button;
    if (!button || !Xal::HasEngine()) return;
    const bool inside = button->IsVisible() && button->IsContains(Xal::GetEngine().input.mouse);
    // Only the frame in which the mouse enters or leaves goes further, so the panel is not shown
    // anew each frame.
    if (inside == booster.hovered) return;
    booster.hovered = inside;
    CObjectDescriptionManager* panel = CBasePathObject::DescriptionPanel();
    if (!panel) return;
    // The id ties the panel to this slot, for example 5002 for slot 2. On leaving, the panel is
    // hidden only if it still carries that id, so a description another object has put up since
    // stays.
    const int owner = kPanelOwnerBase + booster.slot;
    if (inside) {
        Xal::Vector at = button->GetWorldTransform().position;
        at.y -= kPanelAbove;
        panel->ShowBooster("booster_" + booster.name + "_name", "booster_" + booster.name + "_description", at);
        panel->SetOwnerId(owner);
    } else if (panel->GetOwnerId() == owner) {
        panel->HidePanel(false);
    }
}

void CGameBoosterManager::Charge(SBooster& booster, float seconds)
{
    if (booster.state == kCharging) {
        if (booster.timer < booster.cooldown) {
            // The timer is capped so the filler's share never passes 1: with a cooldown of 30,
            // 29.9 plus 0.2 gives 30 and a full filler.
            booster.timer = std::min(booster.timer + seconds, booster.cooldown);
            if (booster.filler) booster.filler->ShowPart(1.0f, booster.timer / booster.cooldown, true);
        }
        // A separate test rather than an else, so the frame that fills the timer also makes the
        // booster ready.
        if (booster.timer >= booster.cooldown) {
            booster.timer = booster.cooldown;
            ShowReady(booster, true);
            booster.state = kReady;
            SparkleSlot(booster, false);
            PlayUiSound("game_booster_ready");
        }
    } else if (booster.state == kEffectRunning) {
        // The same timer now counts the effect. Overshoot is dropped: for an effect of 10 seconds,
        // 9.9 plus 0.2 ends it and the recharge starts from 0, not 0.1.
        if (booster.timer < booster.effectTime) booster.timer += seconds;
        if (booster.timer >= booster.effectTime) {
            booster.timer = 0.0f;
            ShowReady(booster, false);
            booster.state = kCharging;
            SparkleSlotOff(booster);
            PlayUiSound("game_booster_end");
        }
    }
}

void CGameBoosterManager::Click(const std::string& name)
{
    auto found = boosters.find(name);
    if (found == boosters.end()) return;
    SBooster& booster = found->second;
    // The action runs before anything is spent; if it finds nothing to do, the timer, state and
    // use count stay as they were and only the refusal sound plays.
    if (!RunBoosterAction(name, scene, IsBoosterActive("bracelet"))) {
        PlayUiSound("button_disabled_click");
        return;
    }
    booster.timer = 0.0f;
    if (booster.filler) booster.filler->SetVisible(true);
    // The effect time picks one of three paths: 0 for an instant action that recharges at once,
    // 999 for once per level, anything else for a timed effect. Exact comparison works because
    // both whole numbers are held exactly in a float, and 999 lies within the range allowed for
    // seconds.
    if (booster.effectTime == 0.0f) {
        ShowReady(booster, false);
        booster.state = kCharging;
        LayoutButtons();
    } else if (booster.effectTime == kOncePerLevel) {
        booster.state = kUsedUp;
        // The state is set first so that the layout parks this button and closes the gap. The
        // burst comes after, because the layout hides all sparkles, and it plays at the slot the
        // booster has just left.
        LayoutButtons();
        SparkleSlot(booster, false);
    } else {
        booster.state = kEffectRunning;
        SparkleSlot(booster, true);
    }
    // Set only after the action succeeded, and kept until the next InitForLevel, even once the
    // pendant is charging again.
    if (name == "pendant") pendantUsed = true;
    ++uses;
    PlayUiSound("game_booster_spend");
    CountBonusUsed();
}

bool CGameBoosterManager::IsBoosterActive(const std::string& name) const
{
    const SBooster* booster = Find(name);
    // A booster without a cooldown is in effect all the time it is worn and obtained; one with a
    // cooldown only while its effect runs, not while it is charging or ready.
    return booster && booster->worn && booster->obtained && (booster->cooldown == 0.0f || booster->state == kEffectRunning);
}

float CGameBoosterManager::GetBoosterEffect(const std::string& name) const
{
    const SBooster* booster = Find(name);
    // The configured value comes back whether or not the booster is in effect, so callers check
    // IsBoosterActive first. An unlisted name gives 0, which is not a neutral factor.
    return booster ? booster->effect : 0.0f;
}

void CGameBoosterManager::RefreshBoosterObjects(const std::string& name)
{
    const std::vector<const char*> types = ChangedTypes(name);
    if (types.empty()) return;
    // The loop walks its own copy of the list, so it stays valid even if updating an object
    // changes the scene's list.
    const std::vector<CBasePathObject*> objects = scene.Objects();
    for (CBasePathObject* object : objects) {
        const std::string plain = PlainTypeName(*object);
        if (std::any_of(types.begin(), types.end(), [&](const char* type) { return plain.find(type) != std::string::npos; }))
            object->UpdateRequirements();
    }
}

CGameBoosterManager::SBooster* CGameBoosterManager::Lookup(const std::string& name, const char* caller)
{
    auto found = boosters.find(name);
    // Entries of a map keep their address, so the pointer holds until ReadList clears the map for
    // the next level.
    if (found != boosters.end()) return &found->second;
    Xal::Info("Boosters: %s(\"%s\"): %s lists no such booster; nothing changes", caller, name.c_str(), kFile);
    return nullptr;
}

void CGameBoosterManager::WearBooster(const std::string& name)
{
    SBooster* booster = Lookup(name, "WearBooster");
    if (!booster) return;
    booster->worn = true;
    // The worn flag is already set, so anything that asks about the booster during the refresh
    // gets the new answer.
    RefreshBoosterObjects(name);
    // Only a booster with a cooldown and a button has a charge to restart, and it begins empty.
    // The button takes its place on the bar at the next LayoutButtons, which is not called here.
    if (booster->cooldown > 0.0f && booster->button) {
        booster->button->SetDisabled(true);
        if (booster->filler) booster->filler->SetVisible(true);
        booster->timer = 0.0f;
        booster->state = kCharging;
    }
}

void CGameBoosterManager::UnwearBooster(const std::string& name)
{
    SBooster* booster = Lookup(name, "UnwearBooster");
    if (!booster) return;
    // Cleared before the refresh for the same reason as in WearBooster. From here on Advance skips
    // the booster, so its timer stands still.
    booster->worn = false;
    RefreshBoosterObjects(name);
}

void CGameBoosterManager::ActivateBooster(const std::string& name)
{
    // Only the flag changes: road objects are not refreshed and the bar is not laid out by this
    // call.
    if (SBooster* booster = Lookup(name, "ActivateBooster")) booster->obtained = true;
}

void CGameBoosterManager::ShowNewBooster(const std::string& name)
{
    if (Lookup(name, "ShowNewBooster")) LevelParts().windows->ShowNewBooster(scene, name);
}

const CGameBoosterManager::SBooster* CGameBoosterManager::Find(const std::string& name) const
{
    auto found = boosters.find(name);
    // Unlike Lookup this stays silent about unknown names, so it suits queries that are repeated
    // often.
    return found == boosters.end() ? nullptr : &found->second;
}

const CGameBoosterManager::SBooster* CGameBoosterManager::FindBoosterByNumber(int number) const
{
    // Numbers are not checked for being unique; if two boosters share one, the first by name is
    // returned.
    for (const auto& [name, booster] : boosters)
        if (booster.number == number) return &booster;
    return nullptr;
}

// Outside its effect the booster gives 1, which leaves walking time as it is; with an effect of
// 0.8 in force, the factor is 0.8.
float CGameBoosterManager::WalkTimeFactor() const { return IsBoosterActive("sandals") ? GetBoosterEffect("sandals") : 1.0f; }

float CGameBoosterManager::WorkFactor() const { return IsBoosterActive("treads") ? GetBoosterEffect("treads") : 1.0f; }

} // namespace velkar
