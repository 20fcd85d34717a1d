/*
 * Builds the rows for a namespace node, with the title, the name label and the extra rows chosen
 * by the node's class. Choice rows do not edit the model's values directly but go through
 * AsyncValue relays, which live as long as the set of rows built on them. For a MIDI node a watch
 * on the two override flags enables or disables the channel rows and marks the document changed.
 * forgetRows drops the relays and row pointers of one build, and addRows makes those of the next.
 */
#include "NodePropertyPanel.h"

#include "PropertyComponents/BoolUndoablePropertyComponent.h"
#include "PropertyComponents/IDPropertyComponent.h"
#include "PropertyComponents/MultiBoolPropertyComponent.h"
#include "PropertyComponents/NumberPropertyComponent.h"
#include "PropertyComponents/PickMidiMessagePropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"
#include "PropertyComponents/TitlePropertyComponent.h"

#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "GUI/XandrelColours.h"
#include "Model/Namespaces/DmxNode.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/Node.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    constexpr juce::uint32 titleColour = XandrelColours::grey;

    // Values count from 1, so "Destination", "Source" and "Bidirectional" stand for 1, 2 and 3,
    // and reordering the texts would change what a stored number means. The values are appended,
    // so fill each pair once.
    void fill (juce::StringArray& texts, juce::Array<juce::var>& values, const juce::StringArray& choices)
    {
        texts = choices;

        for (int i = 1; i <= choices.size(); ++i)
            values.add (i);
    }
}

NodePropertyPanel::NodePropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
    fill (directionTexts, directionValues, { "Destination", "Source", "Bidirectional" });
    fill (behaviourTexts, behaviourValues, { "Continuous", "Discreet" });
    fill (controlTexts, controlValues, { "Horisontal Slider", "Vertical Slider", "Knob", "Colour RGB(A)",
                                         "Colour HSV(A)", "Envelope" });
    juce::StringArray channels;

    // Text and value agree for channels: the entry "1" has the value 1 and "16" the value 16.
    for (int i = 1; i <= 16; ++i)
        channels.add (juce::String (i));

    fill (channelTexts, channelValues, channels);
}

NodePropertyPanel::~NodePropertyPanel()
{
    // Unbinding comes first, then the rows go, and the relays last, because the choice rows were
    // built on the relays' values.
    unbind();
    propertyPanel.clear();
    relays.clear();
}

// The first cast that fits wins, so a class derived from another one in this list must be tested
// before it. addKindRows compares the result with "Node", so that text also decides a row label.
juce::String NodePropertyPanel::titleOf (const Node& n)
{
    if (dynamic_cast<const NodeRoot*> (&n) != nullptr)     return "Namespace";
    if (dynamic_cast<const MidiNodeRoot*> (&n) != nullptr) return "MIDI Root Node";
    if (dynamic_cast<const MidiNode*> (&n) != nullptr)     return "MIDI Node";
    if (dynamic_cast<const DmxNodeRoot*> (&n) != nullptr)  return "DMX Root Node";
    if (dynamic_cast<const DmxNode*> (&n) != nullptr)      return "DMX Node";
    return "Node";
}

void NodePropertyPanel::setNode (Node* n)
{
    bindTo (n);
}

void NodePropertyPanel::detachFromModel()
{
    // Without the watch, a flag of the old node can no longer call overridesChanged.
    overrides.reset();
}

// The returned reference stays valid while relays grows, because the vector moves the unique_ptrs
// and not the AsyncValues they own. It ends when forgetRows clears the list.
juce::Value& NodePropertyPanel::relay (Comp::Component* owner, juce::Value& modelValue)
{
    relays.push_back (std::make_unique<AsyncValue> (controller, owner, &modelValue));
    return relays.back()->getValueObject();
}

void NodePropertyPanel::add (Rows& rows, std::unique_ptr<juce::PropertyComponent> row, int height)
{
    row->setPreferredHeight (height);
    rows.add (row.release());
}

void NodePropertyPanel::forgetRows()
{
    relays.clear();
    // Only addMidiRows sets these again, so after a change from a MIDI node to another kind they
    // must not keep pointing at deleted rows.
    inputChannelRow = outputChannelRow = nullptr;
}

void NodePropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* n = dynamic_cast<Node*> (&object);

    if (n == nullptr)
        return;

    // The title takes half a cell, rounded down: 12 for a cell of 25.
    add (rows, std::make_unique<TitlePropertyComponent> (titleOf (*n), controller, guiFactory, titleColour), c / 2);
    addKindRows (rows, *n, c);
    addCommonRows (rows, *n, c);
}

void NodePropertyPanel::addKindRows (Rows& rows, Node& n, int c)
{
    // True only for a node that none of the casts in titleOf recognised; every other kind has its
    // ID row labelled "Name".
    const bool plain = titleOf (n) == "Node";
    add (rows, std::make_unique<IDPropertyComponent> (n.getIDValue(), plain ? "ID/Address Part" : "Name", c, controller, &n), c);

    if (auto* root = dynamic_cast<NodeRoot*> (&n))
        add (rows, std::make_unique<BoolUndoablePropertyComponent> (root->getBuildNamespaceValue(), "Auto-Build",
                                                                    "Build Namespace Automatically", controller), c);
    else if (dynamic_cast<MidiNode*> (&n) != nullptr)
        addMidiRows (rows, n, c);
}

void NodePropertyPanel::addMidiRows (Rows& rows, Node& n, int c)
{
    // A cast to a reference throws if it fails, so call this only for a MidiNode, as addKindRows
    // does after its own test.
    auto& midi = dynamic_cast<MidiNode&> (n);
    rows.add (new PickMidiMessagePropertyComponent ("MIDI Message", &midi, controller));

    // Adds a switch and the channel choice it governs, in that order. The list owns the choice;
    // the raw pointer is returned so that the row can be enabled and disabled later.
    auto channelRow = [&] (juce::Value& toggle, const juce::String& text, juce::Value& channel, const juce::String& name)
    {
        add (rows, std::make_unique<BoolUndoablePropertyComponent> (toggle, "Override", text, controller), c);
        auto choice = std::make_unique<juce::ChoicePropertyComponent> (relay (&n, channel), name, channelTexts,
                                                                       channelValues);
        auto* raw = choice.get();
        add (rows, std::move (choice), c);
        return raw;
    };

    inputChannelRow = channelRow (midi.getInputOverrideValue(), "Override Input Channel", midi.getInputChannelValue(),
                                  "Input Channel");
    outputChannelRow = channelRow (midi.getOutputOverrideValue(), "Override Output Channel",
                                   midi.getOutputChannelValue(), "Output Channel");

    // Made after both rows exist. On a rebuild the assignment also drops the watch of the build
    // before.
    overrides = std::make_unique<ModelValueWatch> (*controller, [this] { overridesChanged(); });
    overrides->watch (midi.getInputOverrideValue());
    overrides->watch (midi.getOutputOverrideValue());
    // Sets the first state of the new rows. overridesChanged would do this too, but it would mark
    // the document changed merely because a node was shown.
    updateChannelRowsEnabled();
}

void NodePropertyPanel::addCommonRows (Rows& rows, Node& n, int c)
{
    add (rows, std::make_unique<juce::ChoicePropertyComponent> (relay (&n, n.getMessageDirectionValue()), "Direction",
                                                                directionTexts, directionValues), c);
    add (rows, std::make_unique<juce::ChoicePropertyComponent> (relay (&n, n.getContinuityValue()), "Behaviour",
                                                                behaviourTexts, behaviourValues), c);
    // Copies of a juce::Value share one source, so edits made through these arrays still reach the
    // node.
    juce::Array<juce::Value> mutes { n.getMuteInValue(), n.getMuteOutValue() };
    add (rows, std::make_unique<MultiBoolPropertyComponent> (mutes, "Mute", juce::StringArray { "Input", "Output" },
                                                             controller), c);
    juce::Array<juce::Value> position { n.getPositionXValue(), n.getPositionYValue() };
    add (rows, std::make_unique<NumberPropertyComponent> (position, "Position", juce::StringArray { "X", "Y" },
                                                          juce::Array<int> { 3, 3 }, controller), c);
    add (rows, std::make_unique<juce::ChoicePropertyComponent> (relay (&n, n.getControlTypeValue()), "Pref. handling",
                                                                controlTexts, controlValues), c);
    rows.add (createTextRow ("Description", 2 * c, &n, n.getDescriptionValue(), true).release());
}

void NodePropertyPanel::updateChannelRowsEnabled()
{
    // A cast of null gives null, so this one test covers both an empty panel and a node that is
    // not MIDI.
    auto* midi = dynamic_cast<MidiNode*> (getShownAs<Node>());

    if (midi == nullptr)
        return;

    if (inputChannelRow != nullptr)
        inputChannelRow->setEnabled (static_cast<bool> (midi->getInputOverrideValue().getValue()));

    if (outputChannelRow != nullptr)
        outputChannelRow->setEnabled (static_cast<bool> (midi->getOutputOverrideValue().getValue()));
}

void NodePropertyPanel::overridesChanged()
{
    // The watch may still call after the node is gone; returning here keeps such a call from
    // marking the document.
    if (dynamic_cast<MidiNode*> (getShownAs<Node>()) == nullptr)
        return;

    updateChannelRowsEnabled();
    controller->markDocumentChanged();
}
