/*
 * Builds a spot-the-difference window from a board file and runs it until the last difference is
 * found. BuildWindow turns the board's data into children: pictures with a flare each, then the
 * progress marks. A press that no child takes goes from OnMouseDown to Press, which asks the board
 * for hits and passes each new one to Found for the pop and to Flash for the next mark. The list
 * others keeps the order of the board's differences, since one index serves both, and foundCount
 * picks the mark and tells when all are found.
 */
#include "Game/minigames/differences/SceneDifferences.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"
#include "Engine/render/TextureResource.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/Emmiter.h"
#include "Game/level/common/Sequence.h"
#include "Game/minigames/differences/Otherness.h"
#include "Game/minigames/frame/LocalPoint.h"
#include "Game/minigames/frame/MinigameRegistry.h"
#include "Game/minigames/frame/Picture.h"

#include <algorithm>
#include <pugixml.hpp>

namespace differences {

namespace {

constexpr int kDefaultMultiplier = 400;

void StopEffect(void* emitter, void*) { static_cast<Xal::CEmmiter*>(emitter)->stopped = true; }

} // namespace

CSceneDifferences::CSceneDifferences(int board) : CMinigameBase("Differences"), boardNumber(board)
{
    helpKey = "minigame_4";
    solvedTrophy = "trophy_24";
}

// One particle for every multiplier units of area, kept between kMinPool and the emitter's limit.
// With a multiplier of 400, a 400 x 300 picture gets 120000 / 400 = 300, while an 80 x 60 one
// would get 12 and is raised to 100.
int CSceneDifferences::PoolSize(float w, float h, int multiplier)
{
    // Written as a negation so that a NaN size fails the test as well as zero and negative ones.
    if (multiplier <= 0 || !(w > 0.0f) || !(h > 0.0f)) return kMinPool;
    const double pool = double(w) * double(h) / double(multiplier);
    // Clamped while still a double: a huge area would not fit an int, so the conversion comes only
    // after the limit.
    return int(std::clamp(pool, double(kMinPool), double(Xal::CEmmiter::kMaxParticles)));
}

void CSceneDifferences::BuildWindow()
{
    const std::string file = velkar::BoardPath(kFolder, boardNumber);
    const bool playable = LoadBoard(file, [this, &file](const pugi::xml_node& root) { return board.Read(root, file); });
    velkar::AddPicture(*this, "back", board.Background());
    // The background and the frame are made even when the board cannot be played; others stays
    // empty then, so AllFound stays false.
    if (!playable) {
        BuildFrame();
        return;
    }
    for (const SDifference& data : board.Differences()) {
        auto* difference = new COtherness();
        difference->SetTexture(data.path);
        difference->SetPosition(data.at);
        difference->outline = data.outline;
        Xal::CEmmiter* effect = MakeEffect(*difference);
        AddChild(effect);
        difference->effect = effect;
        AddChild(difference);
        others.push_back(difference);
    }
    for (const Xal::Vector& at : board.Marks()) {
        auto* mark = new CLabel();
        mark->SetTexture(board.MarkPath());
        mark->SetPosition(at);
        AddChild(mark);
        marks.push_back(mark);
    }
    BuildFrame();
    if (!board.IsWinnable()) RequireSolvable(velkar::ESolveOutcome::Unsolvable, file);
}

Xal::CEmmiter* CSceneDifferences::MakeEffect(const COtherness& difference)
{
    auto* effect = new Xal::CEmmiter("WinParticles");
    const Xal::Vector size = difference.GetSize();
    int multiplier = kDefaultMultiplier;
    if (Xal::HasEngine()) Xal::GetEngine().config.GetInt("hint_particle_count_miltiplier", multiplier);
    const int pool = PoolSize(size.x, size.y, multiplier);
    std::string texture;
    {
        Xal::CXmlDocumentHandle document(kEmitterFile);
        if (!document.Document()) Xal::Info("Minigame Differences: no flare %s", kEmitterFile);
        else {
            const pugi::xml_node root = document.Document()->document_element();
            texture = root.attribute("texture").as_string();
            // The flare has no zone of its own (its zone is the mask, set below); the
            // shared reader is given an empty one so that it does not ask for it.
            pugi::xml_document copy;
            copy.append_copy(root).append_child("zone");
            Xal::ReadEmitterParameters(copy.document_element(), *effect);
            if (const pugi::xml_node layer = root.child("layer")) effect->SetLayer(layer.attribute("id").as_int());
            else Xal::Info("layer param is not exist");
            if (!root.child("position")) Xal::Info("position param is not exist");
        }
    }
    effect->CreatePool(texture, pool);
    // The pool is at least 100, so the whole division gives at least one birth: 100 gives 1, 350
    // gives 3.
    effect->rate = pool / 100;
    // Born in the difference's own shape, mirrored onto the other side.
    effect->zoneType = Xal::ZoneMask;
    effect->zoneOrigin = Xal::Vector();
    const Xal::CTextureResource* resource = difference.GetTextureResource();
    if (resource && resource->texture && resource->width > 0 && resource->height > 0) {
        effect->mask = Xal::ReadAlphaMask(resource->texture.get(), Xal::SRect{0, 0, resource->width - 1, resource->height - 1});
        effect->maskWidth = resource->width;
        effect->maskHeight = resource->height;
        // The mask is in texels; the picture may be drawn at another size.
        if (size.x > 0.0f && size.y > 0.0f) effect->SetScaleF(-size.x / float(resource->width), size.y / float(resource->height), 1.0f);
        else effect->SetScaleF(-1.0f, 1.0f, 1.0f);
    } else effect->SetScaleF(-1.0f, 1.0f, 1.0f);
    const Xal::Vector at = difference.GetPosition();
    // The picture's position is its centre, the mask starts at a corner, and x = 0 is the mirror
    // axis. A picture at (100, 50) of 40 x 60 spans x from 80 to 120; its flare starts at (-80,
    // 20) and, with the negative scale, runs left to -120.
    effect->SetPositionF(-(at.x - size.x / 2.0f), at.y - size.y / 2.0f, 0.0f);
    effect->stopped = true;
    effect->SetVisible(false);
    return effect;
}

int CSceneDifferences::OnMouseDown(int button)
{
    // The window itself blocks what lies beneath; what matters here is whether a child took it.
    const int children = CBaseObject::OnMouseDown(button);
    if (children < Xal::InputResult::Handled && Xal::HasEngine()) {
        Press(velkar::ToLocal(*this, Xal::GetEngine().input.mouse));
    }
    return Xal::InputResult::Handled;
}

bool CSceneDifferences::Press(const Xal::Vector& m)
{
    // After the last find nothing more counts, so CountSolved and the closing sequence happen
    // once.
    if (IsClosing() || AllFound()) return false;
    bool any = false;
    for (size_t d = 0; d < others.size(); ++d) {
        // There is no break after a hit: where outlines overlap, one press finds them all.
        if (others[d]->found || !board.Hits(d, m)) continue;
        Found(*others[d]);
        // Marks light in the order of finding, whichever difference it was; with fewer marks than
        // differences the later finds light none.
        if (size_t(foundCount) < marks.size()) Flash(*marks[size_t(foundCount)]);
        ++foundCount;
        any = true;
    }
    if (!any) Xal::PlayKnownSound("minigame_differences_miss");
    if (AllFound()) {
        CountSolved();
        auto* close = new velkar::CSequence("DifferencesDone");
        close->Then<Xal::CSleepAction>(kCloseAfterLast)
            .Then<Xal::CCallbackAction>(static_cast<velkar::CMinigameBase*>(this), &velkar::CMinigameBase::SkipMinigame);
        AddChild(close);
    }
    return any;
}

void CSceneDifferences::Found(COtherness& difference)
{
    Xal::PlayKnownSound("minigame_differences_last_difference");
    difference.found = true;
    auto* pop = new velkar::CSequence("DifferencePop");
    pop->Then<Xal::CScaleToAction>(&difference, 0.15f, Xal::Vector(0.95f, 0.95f, 1.0f), 0.15f)
        .Then<Xal::CScaleToAction>(&difference, 0.2f, Xal::Vector(1.3f, 1.3f, 1.0f), 0.2f)
        .Then<Xal::CAlphaToAction>(&difference, 0.3f, 0.0f, 0.0f)
        .Then<Xal::CScaleToAction>(&difference, 0.3f, Xal::Vector(0.5f, 0.5f, 1.0f), 0.3f)
        .Then<Xal::CCallbackAction>(&StopEffect, difference.effect, nullptr);
    AddChild(pop);
    difference.effect->stopped = false;
    difference.effect->emissionTime = 0.0f;
}

void CSceneDifferences::Flash(CLabel& mark)
{
    // Pairs of alpha and seconds. The dips grow shallower, 160, 200, 225, and the mark ends fully
    // lit after 1.2 seconds in all.
    static constexpr float kSteps[][2] = {{255, 0.3f}, {160, 0.2f}, {255, 0.2f}, {200, 0.15f}, {255, 0.15f}, {225, 0.1f}, {255, 0.1f}};
    auto* flash = new velkar::CSequence("MarkFlash");
    for (const auto& [alpha, seconds] : kSteps) flash->Then<Xal::CAlphaToAction>(&mark, seconds, alpha, seconds);
    AddChild(flash);
}

} // namespace differences
