// Mapping entities and their parts. The base (visit (MappingEntity&)) writes nothing;
// every kind writes its children in order, its 2 base reference lists first.

#include "WriteModel.h"

#include "../Model/MappingEntities/ControllerME.h"

namespace Format = ProjectFormat;

juce::XmlElement* WriteModel::visit (ControllerME& entity)
{
    auto element = beginElement (Format::controller, &entity);
    appendChildren (entity, *element);
    element->setAttribute ("ShowAll", Format::flagText (entity.getShowAllValue().getValue()));
    element->setAttribute ("SelectedValue", entity.getSelectedValue());
    return element.release();
}

// Written once the classes exist.
juce::XmlElement* WriteModel::visit (MatrixME&)             { return nullptr; }
juce::XmlElement* WriteModel::visit (IndexPoint&)           { return nullptr; }
juce::XmlElement* WriteModel::visit (ExpanderME&)           { return nullptr; }
juce::XmlElement* WriteModel::visit (ExpanderTypaTagTuple&) { return nullptr; }
juce::XmlElement* WriteModel::visit (ExpanderBucket&)       { return nullptr; }
juce::XmlElement* WriteModel::visit (RouterME&)             { return nullptr; }
juce::XmlElement* WriteModel::visit (GroupController&)      { return nullptr; }
juce::XmlElement* WriteModel::visit (Recorder&)             { return nullptr; }
juce::XmlElement* WriteModel::visit (RecorderTake&)         { return nullptr; }
juce::XmlElement* WriteModel::visit (RecorderMessage&)      { return nullptr; }
