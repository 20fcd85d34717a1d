/*
 * Puts a newly made model through one insert-and-remove cycle per object, list by list, and
 * compares the child counts before, between and after. The environment supplies the model and
 * controller; the transport, the interpolator and the lists are confirmed first, because the later
 * steps use them unchecked. Objects are created bare and handed to a list, whose removal call then
 * disposes of them. The address is the exception: it stays in its list while the clip lane built
 * on it comes and goes, and is removed last.
 */
#include "QEL_ModelTests.h"

#include "Addresses/InternalAddress.h"
#include "Locations/InternalLocation.h"
#include "MappingEntities/ControllerME.h"
#include "Node.h"
#include "Presets/NodePreset.h"
#include "TimelineLanes/ClipLane.h"
#include "TimelineLanes/GlobalTransport.h"
#include "TimelineLanes/MessageClip.h"
#include "TimelineLanes/TimelineInterpolator.h"
#include "TimelineLanes/TimelineLane.h"

namespace
{
    // A missing list gives -1, which can never pass for the count of an empty list.
    int countOf (const Model& model, Model::ListIndex list)
    {
        auto* l = model.getList (list);
        return l != nullptr ? l->getNumChildren() : -1;
    }
}

void QEL_ModelTests::runTest()
{
    runGuarded ([this] { checkCreation(); });
}

template <typename Type>
void QEL_ModelTests::roundTrip (Model& model, Model::ListIndex list, Comp::Component* object, int before, int childIndex,
                                const std::function<void()>& removal)
{
    auto* l = model.getList (list);
    expectEquals (countOf (model, list), before);
    l->insertChild (object, -1, true);
    expectEquals (countOf (model, list), before + 1);
    // Both pointers are cast to Type before they are compared, so a child of the wrong kind fails
    // the check just as a different object does.
    auto* child = dynamic_cast<Type*> (l->getChild (childIndex));
    expect (child != nullptr && child == dynamic_cast<Type*> (object));

    // With an empty removal the object stays in the list, and taking it out is left to the caller.
    if (removal != nullptr)
    {
        removal();
        expectEquals (countOf (model, list), before);
    }
}

void QEL_ModelTests::checkCreation()
{
    beginTest ("Test creation");

    // This check builds its environment after its section has begun.
    auto& env = buildEnvironment();
    auto& model = env.makeModel();
    auto* controller = &env.getController();
    auto* transport = model.getGlobalTransport();

    if (! expectExists (transport) || ! expectExists (model.getTimelineInterpolator()))
        return;

    // roundTrip dereferences its list without a check, so one missing list ends the whole section
    // here.
    for (int list = 0; list < Model::numLists; ++list)
        if (model.getList (static_cast<Model::ListIndex> (list)) == nullptr)
            return expect (false, "a list of the model is missing");

    auto* location = new InternalLocation ("OSC Root", "Location", controller);
    roundTrip<Location> (model, Model::locationsList, location, 0, 0,
                         [&] { model.removeLocation (location, true, true); });

    auto* node = new Node ("Node", Node::continuous, 3, controller, true);
    auto* nodes = model.getList (Model::nodesList);
    roundTrip<Node> (model, Model::nodesList, node, 0, 0, [&] { nodes->removeChild (node, true, true); });

    // The address stays until the end: the clip lane below belongs to it.
    auto* address = new InternalAddress ("Address", controller, true);
    roundTrip<Address> (model, Model::addressesList, address, 0, 0, {});

    auto* entity = new ControllerME ("ControllerME", controller, true);
    auto* entities = model.getList (Model::controllersList);
    roundTrip<MappingEntity> (model, Model::controllersList, entity, 0, 0,
                              [&] { entities->removeChild (entity, true, true); });

    auto* preset = new NodePreset ("NodePreset", controller, true);
    auto* states = model.getList (Model::statesList);
    roundTrip<PresetBase> (model, Model::statesList, preset, 0, 0, [&] { states->removeChild (preset, true, true); });

    // A new model already holds its state lane.
    auto* lane = new TimelineLane ("NodePreset", controller, transport, true);
    auto* lanes = model.getList (Model::timelineLanesList);
    // The state lane sits at index 0, so the appended lane lands at index 1 and the count goes 1,
    // 2, 1.
    roundTrip<TimelineLane> (model, Model::timelineLanesList, lane, 1, 1, [&] { lanes->removeChild (lane, true, true); });

    auto* clipLane = new ClipLane ("ClipLane", controller, transport, address, true);
    auto* clipLanes = model.getList (Model::recordingLanesList);
    roundTrip<ClipLane> (model, Model::recordingLanesList, clipLane, 0, 0,
                         [&] { clipLanes->removeChild (clipLane, true, true); });

    auto* clip = new MessageClip ("Clip", controller, 1, true);
    auto* clips = model.getList (Model::recordingsList);
    roundTrip<MessageClip> (model, Model::recordingsList, clip, 0, 0, [&] { clips->removeChild (clip, true, true); });

    // The clip lane has been removed by now, so no lane in the model still refers to the address
    // when it goes.
    model.getList (Model::addressesList)->removeChild (address, true, true);
    expectEquals (model.getNumAddresses(), 0);
}
