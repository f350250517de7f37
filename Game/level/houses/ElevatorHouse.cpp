/*
 * Carries one rider at a time and keeps the others in a queue. Request starts a ride or queues it,
 * Ride moves cabin and rider by tweens, and RideFinished lets the rider go and has ServeQueue
 * start the next. The flags idle and cabinUp steer this loop, since a queued rider can only leave
 * from the end where the cabin stands.
 */
#include "Game/level/houses/ElevatorHouse.h"

#include "Engine/core/Engine.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/workers/Person.h"

namespace velkar {

namespace {

constexpr const char* kArtFolder = "images/buildings/elevator/";

} // namespace

CElevatorHouseObject::CElevatorHouseObject() : CBaseHouseObject("elevator")
{
    category = Elevator;
    productionMode = kNoProduction;
}

CElevatorHouseObject::~CElevatorHouseObject()
{
    // The callback of a running ride captures this, so no tween may outlive the house.
    if (Xal::HasEngine())
        for (int& id : rideTweens) Xal::GetEngine().tweens.Cancel(id);
}

std::string CElevatorHouseObject::LevelImage(int) const { return std::string(kArtFolder) + "base.png"; }

void CElevatorHouseObject::MakeArt()
{
    CBaseHouseObject::MakeArt();
    back = AddImage("Back", std::string(kArtFolder) + "cabine_back.png");
    back->SetPositionF(0.0f, -kBackAbove, 0.0f);
    back->SetLayer(-1);
    front = AddImage("Front", std::string(kArtFolder) + "cabine_front.png");
    front->SetLayer(2);
    if (climate == "winter") {
        snow = AddImage("Snow", std::string(kArtFolder) + "cabine_snow.png");
        snow->SetLayer(3);
    }
    broken = AddImage("Broken", std::string(kArtFolder) + "broken.png");
    broken->SetLayer(4);
}

void CElevatorHouseObject::SetLevelInternal(int n, bool silent)
{
    CBaseHouseObject::SetLevelInternal(n, silent);
    if (broken) broken->SetVisible(level == 0);
}

void CElevatorHouseObject::Take()
{
    CBaseHouseObject::Take();
    SetDisabled(false);
}

bool CElevatorHouseObject::TakeRequest(CBasePathObject& object, CPerson& person, bool up, int destination)
{
    auto* elevator = dynamic_cast<CElevatorHouseObject*>(&object);
    return elevator && elevator->Request(&person, up, destination);
}

bool CElevatorHouseObject::Request(CPerson* person, bool up, int destination)
{
    if (level == 0) return false;
    const SRequest request{up, person, destination};
    if (!idle) {
        requests.push_back(request);
        if (person) person->SetMoveState(CPerson::WaitingForLift);
        return true;
    }
    if (person && up == cabinUp) {
        requests.push_back(request);
        ServeQueue();
        return true;
    }
    Ride(request);
    return true;
}

void CElevatorHouseObject::Ride(const SRequest& request)
{
    PlaySound("wave2_elevator");
    // Up means a smaller y: a front part at y 300 rides up to 190.
    const float sign = request.up ? -1.0f : 1.0f;
    cabinUp = request.up;
    idle = false;
    // Without an engine the ride ends inside this call and the art stays where it is.
    if (!Xal::HasEngine()) {
        RideFinished(request);
        return;
    }
    Xal::CTweenManager& tweens = Xal::GetEngine().tweens;
    const Xal::Vector backAt = back->GetPosition();
    const Xal::Vector frontAt = front->GetPosition();
    rideTweens.push_back(tweens.MoveTo(back, backAt.x, backAt.y + sign * kBackRise, kRideSeconds, 0.0f));
    rideTweens.push_back(tweens.MoveTo(front, frontAt.x, frontAt.y + sign * kFrontRise, kRideSeconds, 0.0f));
    if (snow) rideTweens.push_back(tweens.MoveTo(snow, frontAt.x, frontAt.y + sign * kFrontRise, kRideSeconds, 0.0f));
    const float seconds = request.person ? kRideSeconds : kEmptyRideSeconds;
    if (request.person) {
        request.person->SetMoveState(CPerson::RidingLift);
        const Xal::Vector at = request.person->GetPosition();
        rideTweens.push_back(tweens.MoveTo(request.person, at.x, at.y + sign * kRiderRise, kRideSeconds, 0.0f));
    }
    // The house moves to where it already is, so this tween is only a timer that ends the ride. An
    // empty ride takes 0.8 s, by which time the cabin's 0.7 s tweens are over.
    rideTweens.push_back(tweens.MoveTo(this, GetPosition().x, GetPosition().y, seconds, 0.0f,
                                       [this, request](void*) { RideFinished(request); }));
}

void CElevatorHouseObject::RideFinished(SRequest request)
{
    rideTweens.clear();
    // Has to come before ServeQueue, which does nothing while the lift is busy.
    idle = true;
    if (request.person) {
        request.person->SetMoveState(CPerson::Walking);
        request.person->FinishLift(request.destination);
    }
    ServeQueue();
}

void CElevatorHouseObject::ServeQueue()
{
    if (requests.empty() || !idle) return;
    const SRequest first = requests.front();
    // The cabin fetches the rider from the other end first.
    if (first.up == cabinUp) {
        // Example: a rider wants down while cabinUp is false. The empty cabin rides up, cabinUp
        // turns true, and RideFinished leads back here with the request still in front.
        Ride({!cabinUp, nullptr, -1});
        return;
    }
    // Popped before the ride, because without an engine Ride comes back to ServeQueue before it
    // returns and would find the same request again.
    requests.pop_front();
    Ride(first);
}

} // namespace velkar
