/*
 * Tracks the level's goals, draws them as a row of lines on the HUD panel and starts the level end
 * when the last one is met. AddTask and AddCustomTask go through Append, which stores the goal,
 * builds its line and lays out the panel. Credits arrive through CompleteTask by kind or
 * CompleteCustomTask by name, and a goal that reaches its target goes to Complete. Complete
 * removes it from the list at once, while its line objects wait in a retired list until the
 * running slides end. FinishSlide then destroys them and lays out the panel again.
 */
#include "Game/level/orders/GameTasks.h"

#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/HotSpot.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/common/LevelParts.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/common/Sequence.h"

#include <algorithm>

namespace velkar {

namespace {

constexpr const char* kLineFont = "minion_bold_20_nstroke";
constexpr const char* kSeparatorTexture = "images/hud/task/separator.png";
constexpr const char* kPanelParts[] = {"task_left", "task_middle", "task_right", "task_panel"};
// The row of lines sits on the parchment, below the ribbon.
constexpr float kLineY = 30.0f;
// Dark ink on the parchment.
const Xal::Color kLineColor(255, 70, 44, 20);

// Trophies that count what the player gathered, by goal kind.
struct STrophyPair {
    // A goal kind without a row here moves no trophy.
    int kind;
    const char* first;
    const char* second;
};
constexpr STrophyPair kGatherTrophies[] = {
    {kTaskFood, "trophy_9", "trophy_10"},
    {kTaskWood, "trophy_11", "trophy_12"},
    {kTaskStone, "trophy_13", "trophy_14"},
};

// The text with its first "%s" replaced by the progress and the second by the target.
std::u16string FillLine(std::u16string text, int progress, int target)
{
    // Each round replaces the first "%s" still left, so progress 3 and target 10 turn "%s/%s" into
    // "3/10". A text with a single "%s" shows the progress alone.
    for (const int value : {progress, target}) {
        const size_t at = text.find(u"%s");
        if (at == std::u16string::npos) break;
        text.replace(at, 2, Xal::Utf8ToUtf16(std::to_string(value)));
    }
    return text;
}

} // namespace

CGameTasks::CGameTasks(CSceneVelkar* scene) : CBaseObject("GameTasks"), scene(scene)
{
    if (!scene) return;
    // The lines are added to whatever holds "task_middle". With no panel BuildLine makes no
    // labels, and the other methods treat a goal without a label as having no width.
    if (Xal::CBaseObject* middle = scene->GetChild("task_middle", true)) panel = middle->GetParent();
    if (!panel) Xal::Info("%s: no \"task_middle\"; goals count but are not shown", CSceneVelkar::kHudScreen);
}

// A plain range test, so it depends on the numeric order of the goal kinds: kTaskFood must stay
// the lowest and kTaskIron the highest.
bool CGameTasks::IsKnownKind(int kind) { return kind >= kTaskFood && kind <= kTaskIron; }

int CGameTasks::ObstaclesOnLevel() const
{
    if (!scene) return 0;
    // A breakdown and a fence are never credited: counting them would leave the goal unmet.
    return int(std::count_if(scene->Objects().begin(), scene->Objects().end(), [](const CBasePathObject* object) {
        const std::string& type = object->GetResourceId();
        return type.starts_with("game_obstacle") && type != "game_obstacle_breakdown" && type != "game_obstacle_fence";
    }));
}

void CGameTasks::AddTask(int kind, int target)
{
    // User-defined goals need a name, which this call cannot give; they come in through
    // AddCustomTask.
    if (!IsKnownKind(kind) || kind == kTaskUserDefined) {
        Xal::Info("AddTask: unknown goal kind %d; goal ignored", kind);
        return;
    }
    if (target < 0) {
        Xal::Info("AddTask: goal kind %d has a negative target %d; the target becomes 0", kind, target);
        target = 0;
    }
    STask task;
    task.kind = kind;
    task.target = target;
    if (kind == kTaskCleanRoad) {
        // The caller's target is ignored for a clean-road goal; the obstacles on the level set it.
        task.target = ObstaclesOnLevel();
        task.progress = cleaned;
    }
    Append(std::move(task));
    // A clean-road goal on a level whose obstacles are gone is met at once.
    if (kind == kTaskCleanRoad && tasks.back().progress >= tasks.back().target) Complete(tasks.size() - 1);
}

void CGameTasks::AddCustomTask(const std::string& name, int target)
{
    if (target < 0) {
        Xal::Info("AddCustomTask: goal \"%s\" has a negative target %d; the target becomes 0", name.c_str(), target);
        target = 0;
    }
    STask task;
    task.kind = kTaskUserDefined;
    // The name serves twice: credits find the goal by it, and WriteLine uses it as the key of the
    // line's text.
    task.name = name;
    task.target = target;
    Append(std::move(task));
}

void CGameTasks::Append(STask task)
{
    // A goal added after the list ran empty lets its completion start the level end again.
    ended = false;
    float x = 0.0f;
    // The new line starts where the widths of the existing ones end. Summed before the push, so
    // the new goal does not count itself.
    for (const STask& other : tasks) x += LineWidth(other);
    tasks.push_back(std::move(task));
    // Works on the stored element, because the label and separator pointers must end up in the
    // list and the parameter has been moved from.
    BuildLine(tasks.back(), x);
    Measure();
}

void CGameTasks::CompleteTask(int kind, int amount)
{
    if (!IsKnownKind(kind)) {
        Xal::Info("CompleteTask: unknown goal kind %d; nothing credited", kind);
        return;
    }
    // Dereferenced without a check for every known kind, so the level's profile must be set before
    // the first credit.
    ILevelProfile& profile = *LevelParts().profile;
    // Trophies advance whether or not the level has a goal of this kind.
    for (const STrophyPair& pair : kGatherTrophies)
        if (pair.kind == kind) {
            profile.ProgressTrophy(pair.first, amount);
            profile.ProgressTrophy(pair.second, amount);
        }
    // Kept even when no clean-road goal is listed, since AddTask gives a later one this total as
    // its progress.
    if (kind == kTaskCleanRoad) cleaned += amount;
    for (size_t i = 0; i < tasks.size();) {
        STask& task = tasks[i];
        if (task.kind != kind) {
            ++i;
            continue;
        }
        task.progress += amount;
        WriteLine(task);
        if (task.progress >= task.target) {
            // Complete erases element i and the next goal moves into its place, so i must not
            // advance. With wood, food, wood and both wood goals met, index 0 goes, food is passed
            // at 0 and the second wood goal is found at 1.
            Complete(i);
            continue;
        }
        ++i;
    }
}

bool CGameTasks::HasCustomTask(const std::string& name) const
{
    return std::any_of(tasks.begin(), tasks.end(),
                       [&name](const STask& task) { return task.kind == kTaskUserDefined && task.name == name; });
}

// Credits the first goal of that name and stops, unlike CompleteTask, which credits all goals of a
// kind.
void CGameTasks::CompleteCustomTask(const std::string& name, int amount)
{
    for (size_t i = 0; i < tasks.size(); ++i) {
        STask& task = tasks[i];
        if (task.kind != kTaskUserDefined || task.name != name) continue;
        task.progress += amount;
        WriteLine(task);
        if (task.progress >= task.target) Complete(i);
        return;
    }
    Xal::Info("CompleteCustomTask: no goal \"%s\"; nothing credited", name.c_str());
}

void CGameTasks::BuildLine(STask& task, float x)
{
    if (!panel) return;
    auto* label = new Xal::CLabelObject("TaskLabel");
    label->SetFont(kLineFont, u"");
    label->SetHotSpot(Xal::HS_ML);
    label->SetScaleF(kLineScale, kLineScale, 1.0f);
    label->SetColor(kLineColor);
    panel->AddChild(label);
    task.label = label;
    // The text must be in place before Measure is called below, or the separator would be set for
    // an empty line.
    WriteLine(task);
    auto* separator = new Xal::CGraphicsObject("separatist_must_die");
    separator->SetTexture(kSeparatorTexture);
    separator->SetScaleF(kSeparatorScale, kSeparatorScale, 1.0f);
    panel->AddChild(separator);
    task.separator = separator;
    // Lines are placed relative to the row's left end; Measure moves the row into the panel.
    label->SetPositionF(x, kLineY, 0.0f);
    separator->SetPositionF(x + label->Measure() * kLineScale + kSeparatorGap, kLineY, 0.0f);
}

void CGameTasks::WriteLine(STask& task)
{
    if (!task.label || !Xal::HasEngine()) return;
    Xal::CLocalization& texts = Xal::GetEngine().localization;
    // Goals of a fixed kind take their text from a numbered key, "game_goals_3" for kind 3.
    // FillLine works on a copy, so the stored text keeps its "%s" marks for the next update.
    const std::u16string& format =
        texts.GetText(task.kind == kTaskUserDefined ? task.name : "game_goals_" + std::to_string(task.kind));
    task.label->SetText(FillLine(format, task.progress, task.target));
}

float CGameTasks::LineWidth(const STask& task) const
{
    if (!task.label) return 0.0f;
    const float separator = task.separator ? task.separator->GetSize().x * kSeparatorScale : 0.0f;
    // The text, the separator and a gap on both sides of it. Append, Complete and Measure share
    // this sum, so a slide moves the lines by just the space the finished one took.
    return task.label->Measure() * kLineScale + separator + 2.0f * kSeparatorGap;
}

void CGameTasks::Complete(size_t index)
{
    // Moved out before the erase so that its label and separator can still be measured, hidden and
    // retired. Afterwards index names the goal that followed it.
    STask done = std::move(tasks[index]);
    tasks.erase(tasks.begin() + long(index));
    const float width = LineWidth(done);
    if (done.label) done.label->SetVisible(false);
    if (done.separator) done.separator->SetVisible(false);
    auto* slide = new CSequence("TaskSlide");
    const Xal::Vector offset(-width, 0.0f, 0.0f);
    // The lines behind the finished one move left by its width, labels first and separators after
    // a short lag. If none follow, the sequence still runs, as FinishSlide has to clear the
    // retired objects.
    for (size_t i = index; i < tasks.size(); ++i)
        if (tasks[i].label) slide->Then<Xal::CMoveByAction>(tasks[i].label, kSlideSeconds, offset, 0.0f);
    slide->Then<Xal::CSleepAction>(kSeparatorLag);
    for (size_t i = index; i < tasks.size(); ++i)
        if (tasks[i].separator) slide->Then<Xal::CMoveByAction>(tasks[i].separator, kSlideSeconds, offset, 0.0f);
    slide->Then<Xal::CSleepAction>(kSlideSeconds).Then<Xal::CCallbackAction>(this, &CGameTasks::FinishSlide);
    AddChild(slide);
    // Must rise once per sequence, because FinishSlide lowers it once at the end of each.
    ++slides;
    // Slides still running may move these; they go once every slide is over.
    if (done.label) retired.push_back(done.label);
    if (done.separator) retired.push_back(done.separator);
    if (tasks.empty() && !ended) {
        // Set before StartLevelEnd, so the end is not started twice for the same emptied list.
        ended = true;
        if (scene) {
            for (const char* name : kPanelParts)
                if (Xal::CBaseObject* part = scene->GetChild(name, true)) part->SetVisible(false);
            scene->StartLevelEnd();
        }
    }
}

void CGameTasks::FinishSlide()
{
    // With two goals met together slides is 2: the first call returns here, and the second
    // destroys the retired objects and resizes the panel.
    if (--slides > 0) return;
    for (Xal::CBaseObject* object : retired) object->Destroy();
    retired.clear();
    Measure();
}

void CGameTasks::Measure()
{
    float lines = 0.0f;
    for (const STask& task : tasks) lines += LineWidth(task);
    // Computed even without a panel. Short rows still get the minimum width.
    panelWidth = std::max(kMinPanelWidth, lines + kPanelMargin);
    if (!panel || !scene) return;
    auto part = [this](const char* name) { return scene->GetChild(name, true); };
    Xal::CBaseObject* left = part("task_left");
    Xal::CBaseObject* middle = part("task_middle");
    Xal::CBaseObject* right = part("task_right");
    Xal::CBaseObject* sheet = part("task_panel");
    const float leftWidth = left ? left->GetSize().x : 0.0f;
    const float rightWidth = right ? right->GetSize().x : 0.0f;
    // The panel keeps its right end where the HUD put it and grows to the left, so that it
    // stays on the screen.
    if (!rightEdge) rightEdge = right ? right->GetPosition().x + rightWidth / 2.0f : panelWidth / 2.0f;
    // Positions are centres, hence the half widths. With the right edge at 500 and a width of 400
    // the centre is 300 and the left end 100; with end pieces 40 wide, the left one goes to 120,
    // the right one to 480, and the middle spans 320 around 300.
    const float centre = *rightEdge - panelWidth / 2.0f;
    const float leftEnd = centre - panelWidth / 2.0f;
    if (left) left->SetPositionF(leftEnd + leftWidth / 2.0f, left->GetPosition().y, 0.0f);
    if (right) right->SetPositionF(*rightEdge - rightWidth / 2.0f, right->GetPosition().y, 0.0f);
    // A size of zero, as with no picture loaded, would make the scale below divide by zero.
    if (middle && middle->GetSize().x > 0.0f) {
        // Kept at zero or more in case the two end pieces are wider than the panel.
        const float span = std::max(0.0f, panelWidth - leftWidth - rightWidth);
        middle->SetScaleF(span / middle->GetSize().x, 1.0f, 1.0f);
        middle->SetPositionF(leftEnd + leftWidth + span / 2.0f, middle->GetPosition().y, 0.0f);
    }
    if (sheet && sheet->GetSize().x > 0.0f) {
        sheet->SetScaleF(panelWidth / sheet->GetSize().x, 1.0f, 1.0f);
        sheet->SetPositionF(centre, sheet->GetPosition().y, 0.0f);
    }
    // The row of lines starts half the margin inside the panel's left end.
    float x = leftEnd + kPanelMargin / 2.0f;
    for (size_t i = 0; i < tasks.size(); ++i) {
        const STask& task = tasks[i];
        if (task.label) task.label->SetPositionF(x, kLineY, 0.0f);
        if (task.separator) {
            // Uses the label without a check, relying on BuildLine setting label and separator
            // together.
            task.separator->SetPositionF(x + task.label->Measure() * kLineScale + kSeparatorGap, kLineY, 0.0f);
            // Separators stand between lines only.
            task.separator->SetVisible(i + 1 < tasks.size());
        }
        x += LineWidth(task);
    }
}

} // namespace velkar
