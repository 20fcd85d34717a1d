// Mapping entities and their parts. The base (visit (MappingEntity&)) writes nothing;
// every kind writes its children in order, its 2 base reference lists first.

#include "WriteModel.h"

#include "../Model/MappingEntities/ControllerME.h"
#include "../Model/MappingEntities/ExpanderBucket.h"
#include "../Model/MappingEntities/ExpanderME.h"
#include "../Model/MappingEntities/GroupController.h"
#include "../Model/MappingEntities/IndexPoint.h"
#include "../Model/MappingEntities/MatrixME.h"
#include "../Model/MappingEntities/Recorder.h"
#include "../Model/MappingEntities/RouterME.h"

namespace Format = ProjectFormat;

// Turns mapping entities and their parts into XML elements that the caller comes to own.
// Containers such as the matrix, the router and the expander leave their content to
// appendChildren, while index points, buckets, tuples and recorded messages set values and
// references themselves. Links to address and type-tag instances are written with setReference
// instead of being nested, in the pathAlways mode; the locations of recorders and messages use
// pathOrNull.
juce::XmlElement* WriteModel::visit (ControllerME& entity)
{
    auto element = beginElement (Format::controller, &entity);
    appendChildren (entity, *element);
    element->setAttribute ("ShowAll", Format::flagText (entity.getShowAllValue().getValue()));
    element->setAttribute ("SelectedValue", entity.getSelectedValue());
    return element.release();
}

// Sets no attribute of its own, so a matrix setting that is not held in a child needs a line here
// before it can reach the file. The same goes for the router, the group controller and the
// expander below.
juce::XmlElement* WriteModel::visit (MatrixME& entity)
{
    auto element = beginElement (Format::matrix, &entity);
    appendChildren (entity, *element);
    return element.release();
}

// Holds one cell: its value, its two ends and its expression. Each end is a pair of references, an
// address instance and a type-tag instance, and the four are written under separate names so that
// source and destination cannot be mixed up.
juce::XmlElement* WriteModel::visit (IndexPoint& cell)
{
    auto element = beginElement (Format::indexPoint, &cell);
    // Goes out as a var so that its type is still known to writeNamedValue; the expression below
    // is plain text and needs no such care.
    writeNamedValue ("MatrixCell", cell.getCellValue().getValue(), *element);
    setReference (*element, "SourceAddressInstance", cell.getSourceInstance(), Reference::pathAlways);
    setReference (*element, "SourceTypeTagInstance", cell.getSourceTypeTagInstance(), Reference::pathAlways);
    setReference (*element, "DestinationAddressInstance", cell.getDestinationInstance(), Reference::pathAlways);
    setReference (*element, "DestinationTypeTagInstance", cell.getDestinationTypeTagInstance(), Reference::pathAlways);
    element->setAttribute ("CellExpression", cell.getCellExpressionValue().toString());
    element->setAttribute ("UseExpression", Format::flagText (cell.getUseExpressionValue().getValue()));
    return element.release();
}

juce::XmlElement* WriteModel::visit (ExpanderBucket& bucket)
{
    auto element = beginElement (Format::expanderBucket, &bucket);
    appendChildren (bucket, *element);
    // The two bounds keep their type on the way to writeNamedValue, while the comparisons are
    // reduced to text. Each bound belongs with the comparison of the same number, so a change to
    // one pair has to keep First with First and Second with Second.
    writeNamedValue ("Bucket_First", bucket.getFirstValue().getValue(), *element);
    writeNamedValue ("Bucket_Second", bucket.getSecondValue().getValue(), *element);
    element->setAttribute ("First_Comparison", bucket.getFirstComparison().toString());
    element->setAttribute ("Second_Comparison", bucket.getSecondComparison().toString());
    return element.release();
}

juce::XmlElement* WriteModel::visit (RouterME& entity)
{
    auto element = beginElement (Format::router, &entity);
    appendChildren (entity, *element);
    return element.release();
}

juce::XmlElement* WriteModel::visit (GroupController& entity)
{
    auto element = beginElement (Format::groupController, &entity);
    appendChildren (entity, *element);
    return element.release();
}

juce::XmlElement* WriteModel::visit (ExpanderME& entity)
{
    auto element = beginElement (Format::expander, &entity);
    appendChildren (entity, *element);
    return element.release();
}

// Nests the tuple's own children but only refers to the instances it takes its input from, so
// those are not written a second time under the expander.
juce::XmlElement* WriteModel::visit (ExpanderTypaTagTuple& tuple)
{
    auto element = beginElement (Format::expanderTuple, &tuple);
    appendChildren (tuple, *element);
    setReference (*element, "SourceAddressInstance", tuple.getAddressInstance(), Reference::pathAlways);
    setReference (*element, "SourceTypeTagInstance", tuple.getTypeTagInstance(), Reference::pathAlways);
    element->setAttribute ("UseValueAsFragment", Format::flagText (tuple.getUseValueAsAddressPart()));
    return element.release();
}

juce::XmlElement* WriteModel::visit (Recorder& entity)
{
    auto element = beginElement (Format::recorder, &entity);
    appendChildren (entity, *element);
    // Uses pathOrNull, unlike the instance links above, which use pathAlways.
    setReference (*element, "SourceLocation", entity.getLocation(), Reference::pathOrNull);
    element->setAttribute ("Echo", Format::flagText (entity.getEchoValue().getValue()));
    element->setAttribute ("Looping", Format::flagText (entity.getLoopingValue().getValue()));
    return element.release();
}

juce::XmlElement* WriteModel::visit (RecorderTake& take)
{
    auto element = beginElement (Format::recorderTake, &take);
    appendChildren (take, *element);

    // Each entry becomes a child that carries nothing but its text, so its place in the table is
    // kept only by the order of these children. They follow the take's own children, because
    // appendChildren has already run.
    for (const auto& pattern : take.getAddressTable())
        element->createNewChildElement ("AP")->setAttribute ("val", pattern);

    element->setAttribute ("TimeOfRecording", take.getTimeOfRecording());
    // XmlElement takes numbers as int or double only, so the times are turned into text first and
    // do not have to fit either type.
    element->setAttribute ("Start", juce::String (take.getStart()));
    element->setAttribute ("Current", juce::String (take.getCurrent()));
    element->setAttribute ("End", juce::String (take.getEnd()));
    return element.release();
}

// Writes its fields and values itself and has no call to appendChildren, so anything new in a
// message has to be added here by hand.
juce::XmlElement* WriteModel::visit (RecorderMessage& message)
{
    auto element = beginElement (Format::recorderMessage, &message);
    element->setAttribute ("TTS", message.getTypeTags());
    element->setAttribute ("APIndex", message.getAddressIndex());
    element->setAttribute ("MessageTimeTag", juce::String (message.getMessageTimeTag()));
    element->setAttribute ("RecordingTimeTag", juce::String (message.getRecordingTime()));

    // All values share one name, so they can be matched with the type tags only by their order;
    // keep the loop in list order. A message without values adds nothing here.
    for (const auto& value : message.getValues())
        writeNamedValue ("Value", value, *element);

    setReference (*element, "Location", message.getLocation(), Reference::pathOrNull);
    return element.release();
}
