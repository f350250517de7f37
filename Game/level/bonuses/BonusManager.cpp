/*
 * Runs the level's bonus bar, which fills with time and is spent on timed bonuses. SetUp finds the
 * screen's slider and lets ReadSet load the level's bonuses and bind their buttons; this must come
 * before the bar is advanced. Update then calls Advance each unpaused frame, which fills the bar
 * and moves each bonus between charging, available and active. Click spends part of the bar to
 * start an available bonus, and the factor methods report the effect while it is active.
 */
#include "Game/level/bonuses/BonusManager.h"

#include "Engine/core/Config.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/ParticleObject.h"
#include "Engine/scene/SliderObject.h"
#include "Game/level/bonuses/HudSparkles.h"
#include "Game/level/bonuses/SaneValue.h"
#include "Game/level/common/LevelTrophies.h"
#include "Game/level/scene/SceneVelkar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

namespace velkar {

namespace {

// A bar that fills in under a second or over an hour is a typing slip, not a design.
constexpr SValueRange kFillTimeRange{1.0f, 3600.0f, 60.0f};
// The numbers are the least value, the greatest value and the fallback.
constexpr SValueRange kWorkTimeRange{0.0f, 600.0f, 10.0f};
// A share of zero would make a bonus free and always available.
constexpr SValueRange kPercentRange{0.01f, 1.0f, 1.0f};
// Walking-time and work-speed factors beyond ten times either way break the level's pace.
constexpr SValueRange kEffectRange{0.1f, 10.0f, 1.0f};
// A bonus button's name is "bonus_" and its number.
constexpr size_t kButtonPrefix = 6;

} // namespace

CGameBonusManager::CGameBonusManager(CSceneVelkar& scene) : CBaseObject(kName), scene(scene) {}

// Looks up the level's type by id: a type of "easy" gives "xml/config/bonuses_easy.xml". A missing
// document, level or type gives an empty string, which ReadSet takes as no bonuses.
std::string CGameBonusManager::SetFile(int level)
{
    Xal::CXmlDocumentHandle document(kLevelsFile);
    std::string type;
    if (document.Document()) {
        const std::string id = std::to_string(level);
        type = document.Document()->document_element().find_child_by_attribute("id", id.c_str()).attribute("type").value();
    }
    return type.empty() ? std::string() : "xml/config/bonuses_" + type + ".xml";
}

void CGameBonusManager::SetFillTime(float value) { fillTime = SaneFloat(value, kFillTimeRange, "Bonus bar fill time"); }

// Keeps the fill between 0 and fillTime, so the time must be set first; NaN and infinity become 0.
// ReadSet empties the bar, so a restored fill has to be set after SetUp.
void CGameBonusManager::SetFill(float value)
{
    fill = std::isfinite(value) ? std::clamp(value, 0.0f, fillTime) : 0.0f;
}

void CGameBonusManager::SetUp(int level)
{
    const std::string file = SetFile(level);
    slider = dynamic_cast<Xal::CSliderObject*>(scene.GetChild("bonus_time_slider", true));
    if (slider) slider->SetValue(0.0f);
    else Xal::Info("Bonus bar: the level screen has no \"bonus_time_slider\"");
    ReadSet(file);
}

void CGameBonusManager::ReadSet(const std::string& file)
{
    Xal::CConfig config;
    if (!file.empty()) config.Load(file); // a level without a set has no bonuses
    const float width = slider ? slider->GetSize().x : 0.0f;
    bool any = false;
    for (int i = 0; i < kBonusCount; ++i) {
        SBonus& bonus = bonuses[size_t(i)];
        // Starts from a blank record, so no state or widget pointer of an earlier set survives.
        bonus = SBonus{};
        const std::string key = "bonus_" + std::to_string(i);
        bonus.button = dynamic_cast<Xal::CButtonObject*>(scene.GetChild(key, true));
        bonus.sparkles = dynamic_cast<Xal::CParticleObject*>(scene.GetChild("level_up_b" + std::to_string(i), true));
        // The work time alone decides whether a bonus exists in this set; its share and effect
        // fall under the same test.
        const bool configured = HasFloat(config, key + "_work_time");
        if (configured) {
            bonus.state = kCharging;
            bonus.workTime = SaneFloat(config, key + "_work_time", kWorkTimeRange, file);
            bonus.percent = SaneFloat(config, key + "_percent", kPercentRange, file);
            // Stopping time has no strength to configure, so its factor stays neutral.
            bonus.effect = i == kTimeStop ? 1.0f : SaneFloat(config, key + "_effect", kEffectRange, file);
            any = true;
        }
        SparkleOff(bonus.sparkles);
        Xal::CButtonObject* button = bonus.button;
        if (!button) {
            if (configured) Xal::Info("Bonus bar: the level screen has no button \"%s\"; the bonus cannot be spent", key.c_str());
            continue;
        }
        bonus.icon = button->GetChild("icon", false);
        bonus.iconNotReady = button->GetChild("icon_nr", false);
        // Places the button along the bar at its share of the width: with a width of 400, a share
        // of 0.75 gives x = 100 and 0.5 gives 0.
        button->SetPositionF((bonus.percent - 0.5f) * width, 0.0f, 0.0f);
        if (bonus.sparkles) bonus.sparkles->SetPosition(button->GetPosition());
        // The lambda captures nothing and gets the manager through the void pointer. The bonus
        // number is read from the button's id: "bonus_3" gives 3, and a bare "bonus_" is ignored.
        button->SetClickHandler(this, [](void* manager, Xal::CButtonObject* clicked) {
            const std::string& name = clicked->GetId();
            if (name.size() > kButtonPrefix)
                static_cast<CGameBonusManager*>(manager)->Click(std::atoi(name.c_str() + kButtonPrefix));
        });
        button->SetVisible(configured);
        if (configured) ShowUsable(bonus, false);
        else button->SetDisabled(true);
    }
    if (slider) slider->SetVisible(any);
    // Without bonuses the time still becomes 60 and not 0, because the fill is divided by it.
    fillTime = any ? SaneFloat(config, "bonuses_fill_time", kFillTimeRange, file) : kFillTimeRange.fallback;
    fill = 0.0f;
    spent = 0;
}

void CGameBonusManager::ShowUsable(SBonus& bonus, bool usable)
{
    if (bonus.button) bonus.button->SetDisabled(!usable);
    if (bonus.icon) bonus.icon->SetVisible(usable);
    if (bonus.iconNotReady) bonus.iconNotReady->SetVisible(!usable);
}

void CGameBonusManager::ShowUnusableIfShort(SBonus& bonus)
{
    // Only ever turns the button off. When the bar still covers the share the button stays as it
    // is, since the next Advance will make the bonus available anyway.
    if (bonus.percent > fill / fillTime) ShowUsable(bonus, false);
}

int CGameBonusManager::Update()
{
    const int result = CBaseObject::Update();
    if (!Xal::HasEngine() || IsDisabled() || scene.IsPaused()) return result;
    Advance(float(Xal::GetEngine().frameDelta));
    return result;
}

void CGameBonusManager::Advance(float seconds)
{
    // Written as a negated test so that NaN is caught as well as negative time.
    if (!(seconds >= 0.0f)) seconds = 0.0f;
    const bool cheats = scene.Cheats();
    const Xal::CInputState* input = Xal::HasEngine() ? &Xal::GetEngine().input : nullptr;
    if (cheats && input && input->keys['F']) fill = fillTime;
    // Stays 1 when the bar is already full, which is then the right share without a division.
    float f = 1.0f;
    if (fill < fillTime) {
        fill = std::min(fill + seconds, fillTime);
        f = fill / fillTime;
        if (slider) slider->SetValue(f);
    }
    for (SBonus& bonus : bonuses) {
        // One step per call: a bonus that ends here is charging now and can become available in
        // the next Advance at the earliest.
        switch (bonus.state) {
        case kActive:
            if (bonus.remaining > 0.0f) bonus.remaining -= seconds;
            if (cheats && input && input->keys['L']) bonus.remaining = 0.0f;
            if (bonus.remaining <= 0.0f) {
                bonus.state = kCharging;
                bonus.remaining = 0.0f;
                SparkleOff(bonus.sparkles);
                ShowUnusableIfShort(bonus);
                if (Xal::HasEngine()) Xal::GetEngine().sound.Play("game_bonus_end");
            }
            break;
        case kCharging:
            if (f >= bonus.percent) {
                bonus.state = kAvailable;
                ShowUsable(bonus, true);
                SparkleBurst(bonus.sparkles);
                if (Xal::HasEngine()) Xal::GetEngine().sound.Play("game_bonus_ready");
            }
            break;
        case kAvailable:
            // Happens after another bonus was spent: the shared bar may have dropped below this
            // one's share.
            if (f < bonus.percent) {
                bonus.state = kCharging;
                ShowUnusableIfShort(bonus);
                SparkleOff(bonus.sparkles);
            }
            break;
        default:
            break;
        }
    }
}

void CGameBonusManager::Click(int index)
{
    if (index < 0 || index >= kBonusCount) return;
    // Counted for every valid button number, even if the bonus cannot be started; CountBonusUsed
    // below counts only real starts.
    CountBonusClicked(index);
    SBonus& bonus = bonuses[size_t(index)];
    if (bonus.state != kAvailable) return;
    bonus.remaining = bonus.workTime;
    bonus.state = kActive;
    // Takes the bonus's share off the bar: with a fill time of 60, a fill of 45 and a share of
    // 0.5, 15 remain. A bonus with a share of 0.4 then falls back to charging in the next Advance,
    // as 15 / 60 is only 0.25.
    fill = std::max(0.0f, fill - fillTime * bonus.percent);
    SparkleSteady(bonus.sparkles);
    ++spent;
    if (Xal::HasEngine()) Xal::GetEngine().sound.Play("game_bonus_spend");
    CountBonusUsed();
}

// Returns 1, the neutral factor, unless the bonus is running, so callers need not ask about its
// state.
float CGameBonusManager::WalkTimeFactor() const
{
    return IsActive(kFasterWalking) ? bonuses[kFasterWalking].effect : 1.0f;
}

float CGameBonusManager::WorkFactor() const { return IsActive(kFasterWork) ? bonuses[kFasterWork].effect : 1.0f; }

} // namespace velkar
