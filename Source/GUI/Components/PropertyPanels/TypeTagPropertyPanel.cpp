/*
 * Edits one type tag through rows chosen by its type letter. The row build records the letter it
 * was made for and whether the tag may be edited, and a watch on the type and on "UseRanges" leads
 * back to modelChanged. There the recorded letter decides between a full rebuild and merely
 * switching the range rows.
 */
#include "TypeTagPropertyPanel.h"

#include "PropertyComponents/BoolUndoablePropertyComponent.h"
#include "PropertyComponents/NumberPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Program/ModelChecker.h"
#include "Program/Threading/ThreadChecks.h"

TypeTagPropertyPanel::TypeTagPropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
    // Texts and letters pair up by index, so a new type needs an entry at the same place in both
    // lists: "f: Float" is entry 2 here and "f" is entry 2 of typeValues.
    typeTexts = { "s: String", "i: Integer", "f: Float", "N: Null", "I: Impulse/Bang/Infinitum",
                  "B: Bool, becomes T/F when sending/receiving", "b: Blob", "t: Time Tag" };

    for (auto letter : { "s", "i", "f", "N", "I", "B", "b", "t" })
        typeValues.add (letter);
}

TypeTagPropertyPanel::~TypeTagPropertyPanel()
{
    unbind();
    // The choice row was built on the Value object of type, so the rows go before type does.
    propertyPanel.clear();
    type.reset();
}

void TypeTagPropertyPanel::setTypeTag (TypeTag* t, Node* n)
{
    // Set before binding, because addRows reads the node to decide what may be edited.
    node = n;
    bindTo (t);
}

void TypeTagPropertyPanel::attachToModel (Comp::Component& object)
{
    auto& t = static_cast<TypeTag&> (object);
    watch = std::make_unique<ModelValueWatch> (*controller, [this] { modelChanged(); });
    watch->watch (t.getTypeValue());
    watch->watch (t.getUseRangesValue());
}

void TypeTagPropertyPanel::detachFromModel()
{
    watch.reset();
}

void TypeTagPropertyPanel::addToggle (Rows& rows, juce::Value& value, const juce::String& name, int c)
{
    auto toggle = std::make_unique<BoolUndoablePropertyComponent> (value, name, name, controller);
    toggle->setColour (juce::BooleanPropertyComponent::backgroundColourId, juce::Colours::transparentBlack);
    addRow (rows, std::move (toggle), c);
}

void TypeTagPropertyPanel::forgetRows()
{
    // These pointers own nothing; nulling them keeps updateRangeRowsEnabled from touching rows
    // that are gone.
    rangeRow = clipRow = useRangesRow = nullptr;
    type.reset();
}

void TypeTagPropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* t = dynamic_cast<TypeTag*> (&object);

    if (t == nullptr)
        return;

    ++rebuilds;
    // Without a node (or once it is gone) the tag is edited as in an OSC namespace.
    auto* n = dynamic_cast<Node*> (node.get());
    // With no node the conditional yields plainNamespace itself, so the comparison holds. The
    // name, text, "B" default and description rows are built without regard to this flag.
    editable = (n != nullptr ? n->getNamespaceType() : Node::plainNamespace) == Node::plainNamespace;
    builtType = t->getType();

    addTitle (rows, "Type Tag", c);
    addNameRow (rows, *t, "Name", c, false);

    type = std::make_unique<AsyncValue> (controller, t, &t->getTypeValue());
    auto choice = std::make_unique<juce::ChoicePropertyComponent> (type->getValueObject(), "Type Tag", typeTexts,
                                                                   typeValues);
    choice->setEnabled (editable);
    addRow (rows, std::move (choice), c);

    // "s" gets a text row and "B" a toggle; "N", "b", "t" and "I" get no default row; "i", "f" and
    // whatever else remains get the range rows.
    if (builtType == "s")
        rows.add (createTextRow ("Default Value", c, t, t->getDefaultValue(), false).release());
    else if (builtType == "B")
        addToggle (rows, t->getDefaultValue(), "Default", c);
    else if (! juce::StringArray { "N", "b", "t", "I" }.contains (builtType))
        addRangeRows (rows, *t, builtType, c);

    rows.add (createTextRow ("Description", 2 * c, t, t->getDescriptionValue(), true).release());
    updateRangeRowsEnabled();
}

void TypeTagPropertyPanel::addRangeRows (Rows& rows, TypeTag& t, const juce::String& letter, int c)
{
    addToggle (rows, t.getUseRangesValue(), "Use Ranges", c);
    // Taken from the end of the list because addToggle returns no pointer.
    useRangesRow = rows.getLast();

    const auto kind = letter == "i" || letter == "f" ? ModelChecker::getValueKindForTypeTag (letter) : 1;
    // The order must match the labels "F:", "D:" and "T:", since values, labels and kinds are
    // paired by position.
    juce::Array<juce::Value> range { t.getRangeFromValue(), t.getDefaultValue(), t.getRangeToValue() };
    auto fields = std::make_unique<NumberPropertyComponent> (range, "From-Default-To", juce::StringArray { "F:", "D:", "T:" },
                                                             juce::Array<int> { kind, kind, kind }, controller);
    rangeRow = fields.get();
    addRow (rows, std::move (fields), c);

    addToggle (rows, t.getClipValue(), "Clip", c);
    clipRow = rows.getLast();
}

void TypeTagPropertyPanel::modelChanged()
{
    const juce::ScopedLock sl (controller->getModelLock());
    auto* t = getShownAs<TypeTag>();

    if (t == nullptr)
        return;

    // A change from "i" to "f" differs from builtType and rebuilds; a write to "UseRanges" leaves
    // the letter equal and keeps the rows.
    if (t->getType() != builtType)
        refreshProperties();
    else
        updateRangeRowsEnabled();
}

void TypeTagPropertyPanel::updateRangeRowsEnabled()
{
    auto* t = getShownAs<TypeTag>();

    if (t == nullptr)
        return;

    const bool useRanges = static_cast<bool> (t->getUseRangesValue().getValue());

    if (useRangesRow != nullptr)
        useRangesRow->setEnabled (editable);

    // Both conditions must hold: an editable tag with "UseRanges" off keeps its "Use Ranges"
    // toggle live but disables these two. Types without range rows leave the pointers null.
    for (auto* row : { rangeRow, clipRow })
        if (row != nullptr)
            row->setEnabled (editable && useRanges);
}
