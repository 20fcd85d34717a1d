// Mapping entities and their parts. The base (visit (MappingEntity&)) writes nothing;
// every kind writes its children in order, its 2 base reference lists first.

#include "WriteModel.h"

// Written once the classes exist.
juce::XmlElement* WriteModel::visit (MatrixME&)             { return nullptr; }
juce::XmlElement* WriteModel::visit (ControllerME&)         { return nullptr; }
juce::XmlElement* WriteModel::visit (IndexPoint&)           { return nullptr; }
juce::XmlElement* WriteModel::visit (ExpanderME&)           { return nullptr; }
juce::XmlElement* WriteModel::visit (ExpanderTypaTagTuple&) { return nullptr; }
juce::XmlElement* WriteModel::visit (ExpanderBucket&)       { return nullptr; }
juce::XmlElement* WriteModel::visit (RouterME&)             { return nullptr; }
juce::XmlElement* WriteModel::visit (GroupController&)      { return nullptr; }
juce::XmlElement* WriteModel::visit (Recorder&)             { return nullptr; }
juce::XmlElement* WriteModel::visit (RecorderTake&)         { return nullptr; }
juce::XmlElement* WriteModel::visit (RecorderMessage&)      { return nullptr; }
