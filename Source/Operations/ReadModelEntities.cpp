// Reading mapping entities and their parts. The kinds are added here as their classes
// come, each a read and a resolve function like those of ReadModelCore.cpp:
//   "MatrixME", "IndexPoint" (dropped when "SourceKind" or "DestinationKind" is not 1),
//   "ExpanderME", "Expander_TT_Tuple", "Expander_Bucket", "RouterME",
//   "GroupController", "Recorder", "RecorderTake", "RecorderMessage".
// Their positional children (an expander tuple's internal address, a take's messages)
// are taken through ReadModelPointers::childAs, and indices and codes read from
// attributes ("APIndex", comparison codes, "SelectedValue") are checked against what
// they index or the codes the class knows. "MappingEntity" is abstract.

#include "ReadModel.h"
#include "ReadModelPointers.h"

#include "../Model/MappingEntities/ControllerME.h"
#include "../Patterns/Composite/Collection.h"

namespace Format = ProjectFormat;

namespace
{
    using Element = juce::XmlElement;

    /** An entity's lists, by position: the two instance lists and those of its kind. */
    bool hasReferenceLists (ReadModelPointers& p, MappingEntity& entity, int count)
    {
        for (int i = 0; i < count; ++i)
            if (p.childAs<Comp::Collection> (entity, i, "reference list " + juce::String (i + 1)) == nullptr)
                return false;

        return true;
    }

    //==============================================================================
    std::unique_ptr<Comp::Component> readControllerEntity (ReadModel& r, Element& e, const Element*)
    {
        auto entity = std::make_unique<ControllerME> ("ControllerME", r.getController(), false);
        r.readComponentBase (*entity, e);
        r.readChildren (*entity, e);
        entity->setShowAll (ReadModel::readFlag (e, "ShowAll", true));

        if (e.hasAttribute ("SelectedValue"))
            entity->setSelectedValue (ReadModel::readInt (e, "SelectedValue"));

        return entity;
    }

    bool resolveControllerEntity (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        if (auto* entity = dynamic_cast<ControllerME*> (&c); entity != nullptr && hasReferenceLists (p, *entity, 3))
        {
            entity->listenToInstances();
            entity->followListedAddresses();
        }

        return true;
    }
}

void ReadElementKinds::addEntityKinds (ReadElementKinds& k)
{
    k.add (Format::controller.tag, { readControllerEntity, resolveControllerEntity });
}
