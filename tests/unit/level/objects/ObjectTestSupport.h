#pragma once

#include "Engine/core/XmlAttributes.h"
#include "Game/level/objects/PathObjectFactory.h"
#include "Game/level/objects/LevelEconomy.h"
#include "tests/unit/level/LevelTestSupport.h"

#include <pugixml.hpp>
#include <functional>
#include <set>

namespace testsupport {

// The workers' home: starts every route of the markers' test.
class CTestHome : public velkar::CBasePathObject {
public:
    void LoadExtra(const pugi::xml_node&) override
    {
        category = MainHouse;
        isMain = true;
    }
    bool BlocksRoad() const override { return false; }
};

// Counters and inventory as the stand-in keeps them, boosters chosen by the test.
class CTestEconomy : public velkar::ILevelEconomy {
public:
    bool IsBoosterInEffect(const std::string& name) const override { return boosters.count(name) != 0; }
    void PlaceOrder(velkar::CBasePathObject&, int kind) override { orders.push_back(kind); }
    std::set<std::string> boosters;
    std::vector<int> orders;
};

// A level scene with objects from a road file's "objects" text on the line 0 - 1 - 2 - 3 - 4
// (home on 0), requirement keys from a configuration text, and the test economy.
struct ObjectLevelFixture : LevelFixture {
    ObjectLevelFixture()
    {
        velkar::CPathObjectFactory::Instance().Register("objects_test_home", [] { return std::make_unique<CTestHome>(); });
        UseEconomy(std::make_unique<CTestEconomy>());
    }
    // The levels loaded from now on use this economy.
    void UseEconomy(std::unique_ptr<CTestEconomy> made)
    {
        ownedEconomy = std::move(made);
        economy = ownedEconomy.get();
        lentEconomy = economy;
    }

    void Configure(const std::string& elements)
    {
        pugi::xml_document document;
        document.load_string(("<config>" + elements + "</config>").c_str());
        engine->config.LoadFromNode(document.document_element());
    }
    // Loads level 7 with the objects and starts it; what was printed.
    std::string LoadObjects(const std::string& objects)
    {
        const std::string roads = R"xml(<config startup=""/>
<points>
  <point id="0" x="-200" y="0"/><point id="1" x="-100" y="0"/><point id="2" x="0" y="0"/>
  <point id="3" x="100" y="0"/><point id="4" x="200" y="0"/>
</points>
<pairs><pair p1="0" p2="1"/><pair p1="1" p2="2"/><pair p1="2" p2="3"/><pair p1="3" p2="4"/></pairs>
<objects><object id="Home" resource_id="objects_test_home" point="0" x="-200" y="0"/>)xml" +
                                  objects + "</objects>";
        WriteLevel(7, roads);
        const std::string out = Load(7);
        ClickCatcher();
        Frame(16);
        return out;
    }
    template <class T = velkar::CBasePathObject>
    T& Get(const std::string& id)
    {
        for (velkar::CBasePathObject* object : scene->Objects())
            if (object->GetId() == id) return dynamic_cast<T&>(*object);
        throw std::runtime_error("no object " + id);
    }

    // Frames of 20 ms (the engine caps longer frames).
    void Run(float seconds)
    {
        for (int ms = 0; ms < int(seconds * 1000.0f); ms += 20) Frame(20);
    }
    // What the action printed.
    static std::string Captured(const std::function<void()>& action)
    {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<CTestEconomy> ownedEconomy;
    CTestEconomy* economy = nullptr;
};

} // namespace testsupport
