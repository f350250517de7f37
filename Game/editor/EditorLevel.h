#pragma once

#include "Engine/core/Types.h"

#include <string>
#include <utility>
#include <vector>

namespace velkar {

class CBasePathObject;

// The level being edited: road points, the pairs joining them and the objects standing on
// the points. Points and pairs are kept in list order and referred to by index, so that
// saving numbers them 0..n-1 as they stand. Nothing here touches the scene tree; the editor
// scene shows an object through its view.
class CEditorLevel {
public:
    struct SPoint {
        Xal::Vector position;
        std::string stepScript;
        std::string initScript;
    };
    struct SPair {
        int p1 = 0;
        int p2 = 0;
        int type = 0;
        bool Touches(int point) const { return p1 == point || p2 == point; }
    };
    // A road object as the road file holds it. Attributes are kept in file order, so that
    // whatever the object's class does not know of is written back as it was read.
    struct SObject {
        std::vector<std::pair<std::string, std::string>> attributes;
        int point = -1;
        int pair = -1; // the pair it was placed on, if any
        Xal::Vector offset; // from its point ("ox", "oy")
        CBasePathObject* view = nullptr; // what the scene shows; not owned

        const std::string& Attribute(const std::string& name) const;
        void SetAttribute(const std::string& name, const std::string& value);
    };
    // Where a position falls along a pair: f in [0, 1] from p1 to p2.
    struct SOnPair {
        int pair = -1;
        float f = 0.0f;
        Xal::Vector position;
        float distance = 0.0f;
    };

    const std::vector<SPoint>& Points() const { return points; }
    const std::vector<SPair>& Pairs() const { return pairs; }
    std::vector<SObject>& Objects() { return objects; }
    const std::vector<SObject>& Objects() const { return objects; }
    SPoint& Point(int index) { return points[size_t(index)]; }
    bool IsPoint(int index) const { return index >= 0 && size_t(index) < points.size(); }
    std::string& StartupScript() { return startup; }
    const std::string& StartupScript() const { return startup; }

    int AddPoint(Xal::Vector position);
    // False (nothing added) for a point outside the list, a pair of a point with itself, or
    // a pair that already exists either way round.
    bool AddPair(int p1, int p2, int type = 0);
    // Removes the point, every pair touching it and the objects standing on the point or
    // placed on one of those pairs; later indices move down. Returns the objects removed
    // (their views are the caller's to delete).
    std::vector<SObject> RemovePoint(int index);
    std::vector<SObject> Clear();

    // The point within radius of position, the nearest one when several are; -1 for none.
    int PointAt(Xal::Vector position, float radius) const;
    // The pair nearest to position, with the fraction of its length where the position
    // falls (held within 0..1); pair -1 when there are no pairs.
    SOnPair NearestPair(Xal::Vector position) const;
    // Stands an object on the pair at fraction f: strictly inside, the pair is split by a
    // new point there (the first half keeps the pair's place, the second is appended);
    // f of 0 or 1 stands it on that end. Returns the point, -1 for a pair that is not.
    int AttachAt(int pair, float f, int& standingPair);
    // Moves a point; the scene moves the views of the objects on it (their offsets stay).
    void MovePoint(int index, Xal::Vector position);
    // Objects standing on the point, in list order.
    std::vector<size_t> ObjectsOn(int point) const;
    void AddObject(SObject object) { objects.push_back(std::move(object)); }
    SObject RemoveObject(size_t index);

private:
    std::vector<SPoint> points;
    std::vector<SPair> pairs;
    std::vector<SObject> objects;
    std::string startup;
};

} // namespace velkar
