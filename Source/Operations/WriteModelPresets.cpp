// Presets (states) and their tuples. The base (visit (PresetBase&)) writes nothing.

#include "WriteModel.h"

// Written once the classes exist.
juce::XmlElement* WriteModel::visit (NodePreset&)            { return nullptr; }
juce::XmlElement* WriteModel::visit (AiPresetTuple&)         { return nullptr; }
juce::XmlElement* WriteModel::visit (ControllerPreset&)      { return nullptr; }
juce::XmlElement* WriteModel::visit (ControllerPresetTuple&) { return nullptr; }
juce::XmlElement* WriteModel::visit (MatrixPreset&)          { return nullptr; }
juce::XmlElement* WriteModel::visit (IndexPointPresetTuple&) { return nullptr; }
juce::XmlElement* WriteModel::visit (GlobalPreset&)          { return nullptr; }
