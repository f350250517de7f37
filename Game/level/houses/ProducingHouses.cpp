/*
 * Defines the houses whose cycles put goods on the road. The constructors choose goods, sounds and
 * pictures for CBaseHouseObject, which runs the cycle, and a few overrides step into it. The
 * market picks its goods anew for each cycle. The tax house adds a thief: he is created at
 * loading, unlocked by the first build, sent when gold is ready and turned back when production
 * restarts before he gets there.
 */
#include "Game/level/houses/ProducingHouses.h"

#include "Engine/core/Engine.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/common/TutorialHints.h"
#include "Game/level/common/GoalKinds.h"
#include "Game/level/common/LevelTrophies.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/workers/Worker.h"
#include "Game/level/houses/HouseRandom.h"
#include "Game/level/objects/LevelEconomy.h"

#include <algorithm>

namespace velkar {

namespace {

constexpr const char* kFoodGoods = "game_resource_food";
constexpr const char* kWoodGoods = "game_resource_wood";
constexpr const char* kStoneGoods = "game_resource_stone";
constexpr const char* kIronGoods = "game_resource_iron";
constexpr const char* kGoldGoods = "game_resource_gold";
constexpr float kNecklaceFactor = 2.0f;

// The sound of goods appearing at the market.
const char* MarketSound(const std::string& type)
{
    if (type == kGoldGoods) return "wave2_house_throw_gold";
    if (type == kIronGoods) return "wave3_house_product_iron";
    if (type == kStoneGoods) return "wave3_house_product_stone";
    if (type == kFoodGoods) return "wave3_house_product_food";
    // Wood and every type not named above share this sound, including unknown names from the
    // market's queue.
    return "wave2_house_throw_wood";
}

} // namespace

CBakeryHouseObject::CBakeryHouseObject() : CBaseHouseObject("bakery")
{
    productType = kFoodGoods;
    productSound = "wave3_house_product_food";
    figureArt = "images/misc/baker.png";
    goalKind = kTaskRepairBakery;
    hasChimney = true;
}

float CBakeryHouseObject::ProductionFactor() const
{
    // The booster is asked for on each call, so its start and end show at once. An unbuilt bakery
    // or one being worked on stays at 1.
    return level >= 1 && !beingTaken && Economy().IsBoosterInEffect("necklace") ? kNecklaceFactor : 1.0f;
}

CSawmillHouseObject::CSawmillHouseObject() : CBaseHouseObject("sawmill")
{
    productType = kWoodGoods;
    productSound = "wave2_house_throw_wood";
    figureArt = "images/misc/wooder.png";
    goalKind = kTaskRepairSawmill;
}

void CSawmillHouseObject::LoadExtra(const pugi::xml_node& element)
{
    // Added before the base class loads, and hidden, so the picture already exists if the loading
    // needs it.
    base = AddImage("WooderBase", "images/misc/wooder/base.png");
    base->SetVisible(false);
    CBaseHouseObject::LoadExtra(element);
    // Decided after the base call, so that it goes by the level the house was loaded with.
    base->SetVisible(level >= 1);
}

void CSawmillHouseObject::OnFirstBuild()
{
    CBaseHouseObject::OnFirstBuild();
    if (base) base->SetVisible(true);
}

CStoneMineHouseObject::CStoneMineHouseObject() : CBaseHouseObject("stonemine")
{
    productType = kStoneGoods;
    productSound = "wave3_house_product_stone";
    figureArt = "images/misc/miner.png";
    goalKind = kTaskRepairStoneMine;
}

std::string CStoneMineHouseObject::GetTypeName() const
{
    const std::string name = CBaseHouseObject::GetTypeName();
    // The name is worked out on every call, so costs and yields follow the booster without
    // anything being reset.
    return Economy().IsBoosterInEffect("belt") ? name + "_booster" : name;
}

CIronMineHouseObject::CIronMineHouseObject() : CBaseHouseObject("ironmine")
{
    productType = kIronGoods;
    productSound = "wave3_house_product_iron";
    figureArt = "images/misc/miner.png";
    goalKind = kTaskFirstMine;
}

CGoldMineHouseObject::CGoldMineHouseObject() : CBaseHouseObject("goldmine")
{
    productType = kGoldGoods;
    productSound = "wave2_house_throw_gold";
    figureArt = "images/misc/golder.png";
    goalKind = kTaskFirstMine;
}

CMarketHouseObject::CMarketHouseObject()
    : CBaseHouseObject("market"), products{kFoodGoods, kWoodGoods, kStoneGoods, kIronGoods, kGoldGoods}
{
    figureArt = "images/misc/marketer.png";
    goalKind = kTaskRepairSawmill;
}

void CMarketHouseObject::AddResourceToQueue(const std::string& typeName) { queue.push_back(typeName); }

// Not a plain getter: it takes the type off the queue and sets the sound, so it may be called only
// once per cycle. With wood and iron queued, two cycles bring those in that order and the third
// draws one of the five at random.
std::string CMarketHouseObject::ProductType()
{
    std::string next;
    if (!queue.empty()) {
        next = queue.front();
        queue.pop_front();
    } else {
        std::shuffle(products.begin(), products.end(), HouseRandom());
        next = products.front();
    }
    // PlaceProduct plays productSound, so it has to match the goods just chosen.
    productSound = MarketSound(next);
    return next;
}

CTaxHouseObject::CTaxHouseObject() : CBaseHouseObject("tax_house")
{
    productType = kGoldGoods;
    productSound = "wave2_house_throw_gold";
    productArt = "images/elements/resources/gold_2.png";
}

void CTaxHouseObject::LoadExtra(const pugi::xml_node& element)
{
    CBaseHouseObject::LoadExtra(element);
    CSceneVelkar* scene = CSceneVelkar::Current();
    // A level without thief points gets no thief, and the pointer stays null for the other methods
    // to check.
    if (!scene || scene->ThiefPoints().empty()) return;
    thief = new CWorker("Thief", &scene->Roads());
    thief->SetType(kThief);
    // He stays locked until the house is built; a house that loads with level 1 or more unlocks
    // him below.
    thief->SetJob(CWorker::Locked);
    thief->SetVisible(false);
    if (Xal::CBaseObject* sortable = scene->GetSortable()) sortable->AddChild(thief);
    else scene->AddChild(thief);
    scene->AdoptWorker(thief);
    if (level >= 1) thief->SetJob(CWorker::Hidden);
}

void CTaxHouseObject::OnFirstBuild()
{
    CBaseHouseObject::OnFirstBuild();
    const CSceneVelkar* scene = CSceneVelkar::Current();
    if (thief && scene && !scene->ThiefPoints().empty()) thief->SetJob(CWorker::Hidden);
}

void CTaxHouseObject::OnProductionReady()
{
    CBaseHouseObject::OnProductionReady();
    // RestartProduction makes a beaten thief inactive, so he is not sent again until he has been
    // made active.
    if (product && thief && thief->IsActive() && !thief->IsPaused()) SendThief();
}

// Returns indices into the scene's thief points. With three points the order is 0, 1, 2 until one
// of the hints was shown, then any shuffle of them. Without a scene it is empty.
std::vector<size_t> CTaxHouseObject::ThiefPointOrder() const
{
    const CSceneVelkar* scene = CSceneVelkar::Current();
    std::vector<size_t> order(scene ? scene->ThiefPoints().size() : 0);
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const ITutorialHints* tutorial = scene ? scene->TutorialHints() : nullptr;
    // Once the player knows about the thief he comes from anywhere.
    if (tutorial && (tutorial->WasShown(kFirstPointHint) || tutorial->WasShown(kOtherPointHint)))
        std::shuffle(order.begin(), order.end(), HouseRandom());
    return order;
}

// Starts the thief from the first point in that order that has a route to the house. If none has
// one, he stays where he is and no hint is set.
void CTaxHouseObject::SendThief()
{
    CSceneVelkar* scene = CSceneVelkar::Current();
    if (!scene) return;
    for (size_t index : ThiefPointOrder()) {
        const GamePoint& where = scene->ThiefPoints()[index].first;
        std::vector<int> route = scene->FindPath(where.id, point);
        if (route.empty()) continue;
        thief->SetCurrentPoint(where.id);
        // RestartProduction sends him back to this home point, so it has to be set anew for each
        // run.
        thief->SetHomePoint(where.id);
        thief->PlaceOnRoute(where.position);
        thief->SetVisible(true);
        thief->SetTarget(product);
        thief->SetJob(CWorker::WalkToPickUp);
        thief->SetRoute(std::move(route));
        // Goes by the registered index, not by the place in the shuffled order, so point 0 keeps
        // its own hint.
        pendingHint = index == 0 ? kFirstPointHint : kOtherPointHint;
        hintDelay = kHintDelay;
        return;
    }
}

// Counts the hint's delay down before the normal update: with frames of 0.25 s, the 1 s delay is
// over on the fourth. Without a tutorial object the hint stays pending, and one already shown is
// dropped quietly.
int CTaxHouseObject::Update()
{
    if (pendingHint != 0) {
        hintDelay -= Xal::HasEngine() ? float(Xal::GetEngine().frameDelta) : 0.0f;
        const CSceneVelkar* scene = CSceneVelkar::Current();
        if (ITutorialHints* tutorial = scene ? scene->TutorialHints() : nullptr; hintDelay <= 0.0f && tutorial) {
            if (!tutorial->WasShown(pendingHint)) tutorial->ShowTutorial(pendingHint);
            pendingHint = 0;
        }
    }
    return CBaseHouseObject::Update();
}

// Also runs as the goods' take action. A thief still on his way has then lost the race and is
// counted as stopped; in any other job he is left alone.
void CTaxHouseObject::RestartProduction()
{
    CBaseHouseObject::RestartProduction();
    if (!thief || thief->GetJob() != CWorker::WalkToPickUp) return;
    CountThiefStopped();
    // The goods he was after are gone, so he must not keep them as his target.
    thief->SetTarget(nullptr);
    thief->SetJob(CWorker::ReturnHome);
    thief->GoToPoint(thief->GetHomePoint());
    thief->SetActive(false);
}

} // namespace velkar
