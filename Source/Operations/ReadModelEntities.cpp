// Reading mapping entities and their parts, each a read and a resolve function like
// those of ReadModelCore.cpp: "ControllerME", "MatrixME", "IndexPoint" (dropped when
// "SourceKind" or "DestinationKind" is not 1; a cell must name all four of its objects),
// "ExpanderME", "Expander_TT_Tuple", "Expander_Bucket", "RouterME", "GroupController".
// "Recorder", "RecorderTake" (its "AP" children are its address table),
// "RecorderMessage". Positional children (an expander tuple's lists, a take's messages)
// are taken through ReadModelPointers::childAs, and indices read from attributes
// ("APIndex", "SelectedValue") are checked against what they index; comparison codes
// the bucket does not know never match. "MappingEntity" is abstract.

#include "ReadModel.h"
#include "ReadModelPointers.h"

#include "../Model/AddressInstance.h"
#include "../Model/Addresses/InternalAddress.h"
#include "../Model/Location.h"
#include "../Model/MappingEntities/ControllerME.h"
#include "../Model/MappingEntities/ExpanderBucket.h"
#include "../Model/MappingEntities/ExpanderME.h"
#include "../Model/MappingEntities/ExpanderTypaTagTuple.h"
#include "../Model/MappingEntities/GroupController.h"
#include "../Model/MappingEntities/IndexPoint.h"
#include "../Model/MappingEntities/MatrixME.h"
#include "../Model/MappingEntities/Recorder.h"
#include "../Model/MappingEntities/RecorderTake.h"
#include "../Model/MappingEntities/RouterME.h"
#include "../Model/Node.h"
#include "../Model/TypeTagInstance.h"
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

    //==============================================================================
    std::unique_ptr<Comp::Component> readMatrix (ReadModel& r, Element& e, const Element*)
    {
        auto entity = std::make_unique<MatrixME> ("MatrixME", r.getController(), false);
        r.readComponentBase (*entity, e);
        r.readChildren (*entity, e);
        return entity;
    }

    bool resolveMatrix (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        if (auto* entity = dynamic_cast<MatrixME*> (&c); entity != nullptr && hasReferenceLists (p, *entity, 2)
                                                          && p.childAs<Comp::Composite> (*entity, 2, "the cell list") != nullptr)
        {
            entity->listenToInstances();
            entity->listenToCells();
        }

        return true;
    }

    /** Cells of older documents that joined other kinds of objects are left out. */
    bool joinsOtherKinds (const Element& e)
    {
        for (auto* attribute : { "SourceKind", "DestinationKind" })
            if (e.hasAttribute (attribute) && ReadModel::readInt (e, attribute) != 1)
                return true;

        return false;
    }

    std::unique_ptr<Comp::Component> readIndexPoint (ReadModel& r, Element& e, const Element*)
    {
        if (joinsOtherKinds (e))
            return nullptr;

        auto cell = std::make_unique<IndexPoint> ("IndexPoint", r.getController());
        r.readComponentBase (*cell, e);

        if (const auto value = ReadModel::readNamedValue (e, "MatrixCell"); ! value.isVoid())
            cell->setCellValue (value);

        cell->setCellExpression (e.getStringAttribute ("CellExpression", IndexPoint::defaultCellExpression));
        cell->setUseExpression (ReadModel::readFlag (e, "UseExpression"));
        return cell;
    }

    bool resolveIndexPoint (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        auto* cell = dynamic_cast<IndexPoint*> (&c);

        if (cell == nullptr)
            return true;

        const bool byPath = ReadModel::elementVersion (e) >= 2;

        struct Reference
        {
            const char* attribute;
            ReadModelPointers::Lookup lookup;
        };

        Reference references[] = {
            { "SourceAddressInstance", p.lookUpAs<AddressInstance> (e, "SourceAddressInstance", byPath) },
            { "SourceTypeTagInstance", p.lookUpAs<TypeTagInstance> (e, "SourceTypeTagInstance", byPath) },
            { "DestinationAddressInstance", p.lookUpAs<AddressInstance> (e, "DestinationAddressInstance", byPath) },
            { "DestinationTypeTagInstance", p.lookUpAs<TypeTagInstance> (e, "DestinationTypeTagInstance", byPath) },
        };

        // A cell is nothing without its two instances; its type-tag instances may be
        // none (such a cell never matches).
        for (auto& reference : { references[0], references[2] })
        {
            if (reference.lookup.found != nullptr)
                continue;

            if (reference.lookup.isNull)
                p.fatal ("the matrix cell " + cell->updatePath().toString() + " names no " + reference.attribute);
            else
                p.fatalMissing (reference.lookup, reference.attribute, e);

            return true;
        }

        cell->setReferences (ReadModelPointers::as<AddressInstance> (references[0].lookup),
                             ReadModelPointers::as<TypeTagInstance> (references[1].lookup),
                             ReadModelPointers::as<AddressInstance> (references[2].lookup),
                             ReadModelPointers::as<TypeTagInstance> (references[3].lookup));
        return true;
    }

    //==============================================================================
    std::unique_ptr<Comp::Component> readExpander (ReadModel& r, Element& e, const Element*)
    {
        auto entity = std::make_unique<ExpanderME> ("ExpanderME", r.getController(), false);
        r.readComponentBase (*entity, e);
        r.readChildren (*entity, e);
        return entity;
    }

    bool resolveExpander (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        if (auto* entity = dynamic_cast<ExpanderME*> (&c); entity != nullptr && hasReferenceLists (p, *entity, 2))
        {
            if (auto* tuples = p.childAs<Comp::Composite> (*entity, 2, "the tuple list"))
                tuples->setFlag (false);

            entity->listenToInstances();
        }

        return true;
    }

    std::unique_ptr<Comp::Component> readTuple (ReadModel& r, Element& e, const Element*)
    {
        auto tuple = std::make_unique<ExpanderTypaTagTuple> ("Expander_TT_Tuple", r.getController(), false);
        r.readComponentBase (*tuple, e);
        r.readChildren (*tuple, e);
        tuple->setUseValueAsAddressPart (ReadModel::readFlag (e, "UseValueAsFragment"), false);
        return tuple;
    }

    bool resolveTuple (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);
        auto* tuple = dynamic_cast<ExpanderTypaTagTuple*> (&c);

        if (tuple == nullptr)
            return true;

        const char* const names[] = { "the bucket list", "the address list", "the node list" };

        for (int i = 0; i < 3; ++i)
            if (auto* list = p.childAs<Comp::Composite> (*tuple, i, names[i]))
                list->setFlag (false);

        if (! p.isOk())
            return true;

        if (tuple->getAddress() == nullptr || tuple->getNode() == nullptr)
        {
            p.fatal ("the expander tuple " + tuple->updatePath().toString() + " has no internal address or no node");
            return true;
        }

        const bool byPath = ReadModel::elementVersion (e) >= 2;
        auto source = p.lookUpAs<AddressInstance> (e, "SourceAddressInstance", byPath);
        auto selector = p.lookUpAs<TypeTagInstance> (e, "SourceTypeTagInstance", byPath);

        if (source.found == nullptr)
            p.fatalMissing (source, "SourceAddressInstance", e);
        else if (selector.found == nullptr)
            p.fatalMissing (selector, "SourceTypeTagInstance", e);

        if (! p.isOk())
            return true;

        tuple->setAddressInstance (ReadModelPointers::as<AddressInstance> (source),
                                   ReadModelPointers::as<TypeTagInstance> (selector), false);
        tuple->registerInternalAddress();
        return true;
    }

    //==============================================================================
    std::unique_ptr<Comp::Component> readBucket (ReadModel& r, Element& e, const Element*)
    {
        auto bucket = std::make_unique<ExpanderBucket> ("Expander_Bucket", r.getController(), false);
        r.readComponentBase (*bucket, e);
        r.readChildren (*bucket, e);
        bucket->setFirstValue (ReadModel::readNamedValue (e, "Bucket_First"));
        bucket->setSecondValue (ReadModel::readNamedValue (e, "Bucket_Second"));
        bucket->setFirstComparison (ReadModel::readInt (e, "First_Comparison"));
        bucket->setSecondComparison (ReadModel::readInt (e, "Second_Comparison"));
        return bucket;
    }

    bool resolveBucket (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        if (auto* list = p.childAs<Comp::Collection> (c, 0, "the node list"))
            list->setFlag (false);

        return true;
    }

    //==============================================================================
    std::unique_ptr<Comp::Component> readRouter (ReadModel& r, Element& e, const Element*)
    {
        auto entity = std::make_unique<RouterME> ("RouterME", r.getController(), false);
        r.readComponentBase (*entity, e);
        r.readChildren (*entity, e);
        return entity;
    }

    bool resolveRouter (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        if (auto* entity = dynamic_cast<RouterME*> (&c); entity != nullptr && hasReferenceLists (p, *entity, 4))
        {
            for (int i = 2; i < 4; ++i)
                for (int j = 0; j < entity->getChild (i)->getNumChildren(); ++j)
                    if (dynamic_cast<Location*> (entity->getChild (i)->getChild (j)) == nullptr)
                    {
                        p.fatal ("the router " + entity->updatePath().toString() + " lists "
                                 + entity->getChild (i)->getChild (j)->updatePath().toString() + ", which is no location");
                        return true;
                    }

            entity->listenToInstances();
            entity->listenToLocations();
        }

        return true;
    }

    //==============================================================================
    std::unique_ptr<Comp::Component> readGroup (ReadModel& r, Element& e, const Element*)
    {
        auto entity = std::make_unique<GroupController> ("GroupController", r.getController(), false);
        r.readComponentBase (*entity, e);
        r.readChildren (*entity, e);
        return entity;
    }

    bool resolveGroup (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        if (auto* entity = dynamic_cast<GroupController*> (&c); entity != nullptr && hasReferenceLists (p, *entity, 2)
                                                               && p.childAs<Comp::Composite> (*entity, 2, "the sub-entity list") != nullptr)
            entity->listenToInstances();

        return true;
    }
}

namespace
{
    //==============================================================================
    std::unique_ptr<Comp::Component> readRecorder (ReadModel& r, Element& e, const Element*)
    {
        auto entity = std::make_unique<Recorder> ("Recorder", r.getController(), false);
        r.readComponentBase (*entity, e);
        r.readChildren (*entity, e);
        entity->getEchoValue() = ReadModel::readFlag (e, "Echo");
        entity->getLoopingValue() = ReadModel::elementVersion (e) >= 2 && ReadModel::readFlag (e, "Looping");
        return entity;
    }

    bool resolveRecorder (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);
        auto* entity = dynamic_cast<Recorder*> (&c);

        if (entity == nullptr || ! hasReferenceLists (p, *entity, 2)
            || p.childAs<Comp::Composite> (*entity, 2, "the take list") == nullptr)
            return true;

        entity->listenToInstances();
        auto lookup = p.lookUpAs<Location> (e, "SourceLocation", true);
        entity->setLocation (ReadModelPointers::as<Location> (lookup), false);

        if (entity->getNumTakes() > 0)
            entity->setCurrentTake (entity->getTake (entity->getNumTakes() - 1));

        return true;
    }

    std::unique_ptr<Comp::Component> readTake (ReadModel& r, Element& e, const Element*)
    {
        auto take = std::make_unique<RecorderTake> ("RecorderTake", r.getController(), false);
        r.readComponentBase (*take, e);

        for (auto* part : e.getChildWithTagNameIterator ("AP"))
            take->getAddressTable().add (part->getStringAttribute ("val"));

        r.readChildren (*take, e);
        take->setTimeOfRecording (e.getStringAttribute ("TimeOfRecording"));

        if (ReadModel::elementVersion (e) >= 2)
        {
            take->getStartValue() = juce::var (ReadModel::readTime (e, "Start"));
            take->getEndValue() = juce::var (ReadModel::readTime (e, "End"));
            take->getCurrentValue() = juce::var (ReadModel::readTime (e, "Current"));
        }
        else
        {
            take->getEndValue() = juce::var (take->getDuration());
        }

        return take;
    }

    bool resolveTake (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);
        auto* take = dynamic_cast<RecorderTake*> (&c);

        if (take == nullptr || take->getNumChildren() < 2)
            return true;

        for (int i = 0; i < take->getNumMessages(); ++i)
            if (auto* message = take->getMessage (i);
                message != nullptr && ! juce::isPositiveAndBelow (message->getAddressIndex(), take->getAddressTable().size()))
            {
                p.fatal ("the recorded message " + message->updatePath().toString() + " names address part "
                         + juce::String (message->getAddressIndex()) + ", which its take does not have");
                return true;
            }

        take->attachToLocations();
        return true;
    }

    std::unique_ptr<Comp::Component> readRecordedMessage (ReadModel& r, Element& e, const Element*)
    {
        auto message = std::make_unique<RecorderMessage> ("RecorderMessage", r.getController());
        r.readComponentBase (*message, e);
        juce::Array<juce::var> values;

        for (auto* value : e.getChildWithTagNameIterator (Format::namedValue))
            values.add (ReadModel::readTypedValue (*value));

        message->setMessage (e.getStringAttribute ("TTS"), values, ReadModel::readTime (e, "MessageTimeTag"),
                             ReadModel::readTime (e, "RecordingTimeTag"), ReadModel::readInt (e, "APIndex"), nullptr);
        return message;
    }

    bool resolveRecordedMessage (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        if (auto* message = dynamic_cast<RecorderMessage*> (&c); message != nullptr && e.hasAttribute ("Location"))
        {
            auto lookup = p.lookUpAs<Location> (e, "Location", true);
            message->setLocation (ReadModelPointers::as<Location> (lookup));
        }

        return true;
    }
}

void ReadElementKinds::addEntityKinds (ReadElementKinds& k)
{
    k.add (Format::controller.tag,      { readControllerEntity, resolveControllerEntity });
    k.add (Format::matrix.tag,          { readMatrix, resolveMatrix });
    k.add (Format::indexPoint.tag,      { readIndexPoint, resolveIndexPoint });
    k.add (Format::expander.tag,        { readExpander, resolveExpander });
    k.add (Format::expanderTuple.tag,   { readTuple, resolveTuple });
    k.add (Format::expanderBucket.tag,  { readBucket, resolveBucket });
    k.add (Format::router.tag,          { readRouter, resolveRouter });
    k.add (Format::groupController.tag, { readGroup, resolveGroup });
    k.add (Format::recorder.tag,        { readRecorder, resolveRecorder });
    k.add (Format::recorderTake.tag,    { readTake, resolveTake });
    k.add (Format::recorderMessage.tag, { readRecordedMessage, resolveRecordedMessage });

    using L = ReadListKind;
    const auto sources = L::of<AddressInstance> ("source instances", true);
    const auto destinations = L::of<AddressInstance> ("destination instances", true);
    k.addLists (Format::controller.tag,      { sources, destinations, L::of<Address> ("addresses", true) });
    k.addLists (Format::matrix.tag,          { sources, destinations, L::of<IndexPoint> ("cells") });
    k.addLists (Format::expander.tag,        { sources, destinations, L::of<ExpanderTypaTagTuple> ("tuples") });
    k.addLists (Format::router.tag,          { sources, destinations, L::of<Location> ("source locations", true),
                                               L::of<Location> ("destination locations", true) });
    k.addLists (Format::groupController.tag, { sources, destinations, L::of<MappingEntity> ("sub-entities") });
    k.addLists (Format::recorder.tag,        { sources, destinations, L::of<RecorderTake> ("takes") });
    k.addLists (Format::recorderTake.tag,    { L::of<RecorderMessage> ("recorded messages"), L::of<Location> ("locations", true) });
    k.addLists (Format::expanderTuple.tag,   { L::of<ExpanderBucket> ("buckets"), L::of<InternalAddress> ("internal addresses"),
                                               L::of<Node> ("nodes") });
    k.addLists (Format::expanderBucket.tag,  { L::of<Node> ("nodes", true) });
}
