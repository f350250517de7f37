#pragma once

#include "Engine/scene/BaseScene.h"
#include "Game/editor/EditorLevel.h"
#include "Game/editor/ScriptEditing.h"

#include <memory>
#include <string>
#include <vector>

namespace Xal {
class CWindowObject;
}

namespace velkar {

// The level editor: draws a level's roads over its picture, places and arranges its road
// objects, edits scripts in the user's text editor and saves the level's road file as an
// edited level in the user's data folder (LevelOverride.h). Reached from the level scene
// with F3 when "cheats" is on; F3 saves and plays the level.
class CSceneEditor : public Xal::CBaseScene {
public:
    enum Mode { ObjectsMode = 0, PathMode = 1, PlacingMode = 3, MovingMode = 4 };

    static constexpr const char* kScreen = "xml/screens/editor/editor.xml";
    static constexpr const char* kResourceSelector = "xml/screens/editor/window_resource_selector.xml";
    static constexpr const char* kHouseSelector = "xml/screens/editor/window_house_selector.xml";
    // How near the mouse must be to a point or an object to hover it.
    static constexpr float kPointRadius = 12.0f;
    static constexpr float kObjectRadius = 30.0f;
    // Point squares: half sizes, outer and inner.
    static constexpr float kPointOuter = 9.5f;
    static constexpr float kPointInner = 7.5f;

    explicit CSceneEditor(std::string name = "scene_editor");
    ~CSceneEditor() override;

    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;
    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    int OnKeyDown(int key) override;
    int OnKeyUp(int key) override;
    int Update() override;
    int Draw() override;

    // Reads level n (its edited copy first) and shows its picture.
    void LoadLevel(int n);
    // Writes the road file; false, with the reason shown, when nothing was written.
    bool Save();
    void CreateResource(const std::string& type);
    void ResetTools();
    // F5: the selection's scripts in the user's text editor.
    void EditScripts();

    int GetLevel() const { return level; }
    int GetMode() const { return mode; }
    CEditorLevel& Level() { return model; }
    int SelectedPoint() const { return selectedPoint; }
    int SelectedObject() const { return selectedObject; }
    bool EditingScripts() const { return scriptSession != nullptr; }
    // The last message shown to the designer ("" for none).
    const std::string& Message() const { return message; }
    // The mouse in the space of the points.
    Xal::Vector MouseInLevel() const;

private:
    void PathClick();
    void PlaceHeld(bool attach);
    void ObjectsClick();
    void ObjectKey(int key);
    void Hover();
    void SelectObject(int index);
    // Marks an object's view as hovered, selected or neither.
    void Tint(int index);
    void ForgetSelection();
    void DeleteSelectedPoint();
    void RemoveAll();
    void DestroyViews(std::vector<CEditorLevel::SObject> objects);
    // A view of the object's element through the path-object factory; none for an unknown type.
    CBasePathObject* MakeView(const CEditorLevel::SObject& object);
    void PlaceView(CEditorLevel::SObject& object);
    void SyncFromViews();
    void OpenSelector(const char* screen);
    void CloseSelector();
    Xal::CWindowObject* ShownSelector() const;
    void FinishScripts();
    void ShowMessage(const std::string& key, const std::string& detail = {});
    void SaveAndPlay();
    void DrawRoads();

    CEditorLevel model;
    int level = 0;
    int mode = ObjectsMode;
    int selectedPoint = -1;
    int hoveredPoint = -1;
    int draggedPoint = -1;
    int selectedObject = -1;
    int hoveredObject = -1;
    // The object being placed or moved: its record (with the view) outside the list while held.
    std::unique_ptr<CEditorLevel::SObject> placing;
    Xal::CBaseObject* objectsContainer = nullptr;
    Xal::CBaseObject* pathButton = nullptr;
    std::unique_ptr<CScriptEditSession> scriptSession;
    // Where each edited file goes: point scripts, object attributes, or the startup script.
    std::vector<std::pair<std::string, std::string*>> scriptTargets;
    std::string message;
};

} // namespace velkar
