// F5 in the level editor: the selection's scripts in the user's text editor, and the
// frames while it runs.
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Game/editor/SceneEditor.h"
#include "Game/level/objects/BasePathObject.h"

namespace velkar {

namespace {

// The script attributes of an object and their file names.
constexpr std::pair<const char*, const char*> kObjectScripts[] = {
    {"id.lua", "id"}, {"init.lua", "init_script"}, {"take.lua", "take_script"}, {"begin_take.lua", "begin_take_script"}};
// Houses trade the two take scripts for "repair_script". The file name on the left later leads a
// text back to its attribute, so it must differ within a table.
constexpr std::pair<const char*, const char*> kHouseScripts[] = {
    {"id.lua", "id"}, {"init.lua", "init_script"}, {"repair.lua", "repair_script"}};

} // namespace

// The mode and selection choose the scripts: those of a road point, of an object, or else the
// level's startup script. scriptTargets keeps a file name and a pointer into the model for each,
// and FinishScripts writes through those pointers when the editor has ended.
void CSceneEditor::EditScripts()
{
    // scriptTargets belongs to the running session, so a second F5 must not clear it.
    if (scriptSession) return;
    Xal::CEngine& engine = Xal::GetEngine();
    // A text editor cannot come up over a fullscreen window: leaving fullscreen is all F5 does then.
    if (engine.fullscreen) {
        engine.SetFullscreen(false);
        return;
    }
    scriptTargets.clear();
    if (mode == PathMode && model.IsPoint(selectedPoint)) {
        CEditorLevel::SPoint& point = model.Point(selectedPoint);
        scriptTargets = {{"step.lua", &point.stepScript}, {"init.lua", &point.initScript}};
    } else if (mode == ObjectsMode && selectedObject >= 0 && size_t(selectedObject) < model.Objects().size()) {
        CEditorLevel::SObject& object = model.Objects()[size_t(selectedObject)];
        // An object without a view counts as an ordinary one and gets the four object scripts.
        const bool house = object.view && object.view->GetCategory() == CBasePathObject::House;
        // The lambda is generic because the two tables are arrays of different lengths, four and
        // three.
        auto add = [&](const auto& list) {
            // Every attribute exists before the first pointer is taken, so none moves after.
            for (const auto& [file, attribute] : list) object.SetAttribute(attribute, object.Attribute(attribute));
            for (const auto& [file, attribute] : list)
                for (auto& [name, value] : object.attributes)
                    if (name == attribute) scriptTargets.emplace_back(file, &value);
        };
        if (house) add(kHouseScripts);
        else add(kObjectScripts);
    } else {
        scriptTargets = {{"startup.lua", &model.StartupScript()}};
    }
    CScriptEditSession::Files files;
    // The session gets copies of the texts; the model keeps its own until FinishScripts.
    for (const auto& [file, script] : scriptTargets) files.emplace_back(file, *script);
    auto session = std::make_unique<CScriptEditSession>();
    std::string error;
    if (!session->Start(TextEditorCommand(), files, error)) {
        Xal::Info("Scripts not edited: %s", error.c_str());
        ShowMessage("editor_no_text_editor", error);
        scriptTargets.clear();
        return;
    }
    // Stored only after a successful Start, so a non-null scriptSession means an editor was
    // launched.
    scriptSession = std::move(session);
    ShowMessage("editor_editing_scripts");
}

int CSceneEditor::Update()
{
    const int result = CBaseScene::Update();
    // Asked once a frame without waiting; the first false answer is the moment to read the files
    // back.
    if (scriptSession && !scriptSession->Running()) FinishScripts();
    return result;
}

// Needs a session whose editor has ended, as Update makes sure.
void CSceneEditor::FinishScripts()
{
    std::vector<std::string> problems;
    const CScriptEditSession::Files back = scriptSession->Finish(problems);
    scriptSession.reset();
    // Matched by file name, because Finish leaves out files it could not take back. A script
    // without a match keeps its old text.
    for (const auto& [file, content] : back)
        for (const auto& [target, script] : scriptTargets)
            if (target == file) *script = content;
    if (selectedObject >= 0 && size_t(selectedObject) < model.Objects().size()) {
        CEditorLevel::SObject& object = model.Objects()[size_t(selectedObject)];
        // The id may be among the edited texts, so the view is told the new one; an empty id
        // leaves the view's own in place.
        if (object.view && !object.Attribute("id").empty()) object.view->SetId(object.Attribute("id"));
    }
    scriptTargets.clear();
    std::string said;
    for (const std::string& problem : problems) {
        Xal::Info("Scripts: %s", problem.c_str());
        // Two problems are joined as "first; second", and an empty result means that everything
        // was read.
        said += (said.empty() ? "" : "; ") + problem;
    }
    if (said.empty()) ShowMessage("editor_scripts_read");
    else ShowMessage("editor_scripts_not_read", said);
}

} // namespace velkar
