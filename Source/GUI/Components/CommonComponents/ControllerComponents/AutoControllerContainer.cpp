/*
 * Builds the child controllers for a type-tag string and replaces them when the model they were
 * made from changes. Each build records a text key of its inputs. Change notices end in
 * rebuildIfChanged, which compares that key with a fresh one and calls rebuild only when they
 * differ. The constructor only registers for changes and builds nothing, so the host calls rebuild
 * after setting the instance and style. Node, tag string and instance are held by weak reference
 * and looked up again for each build.
 */
#include "AutoControllerContainer.h"

#include "ColourController.h"
#include "ControllerBoxLayout.h"
#include "EnvelopeController.h"
#include "NumericalController.h"
#include "StringController.h"

#include "GUI/CellSize.h"
#include "Model/Address.h"
#include "Program/Controller.h"
#include "Program/ModelChecker.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

AutoControllerContainer::AutoControllerContainer (Controller* c, Node* n, TypeTagString* tts, bool grid, int style)
    : controller (c),
      node (n),
      typeTagString (tts),
      controllerStyle (style),
      gridLayout (grid),
      rebuildHop (*c, [this] { rebuildIfChanged(); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto* settings = controller->getSettingsModel();
    cellSize = cellSizeOf (controller);
    treeWidth = settings != nullptr ? settings->getTreeWidth() : 200;
    setSize (treeWidth, cellSize);
    setInterceptsMouseClicks (false, true);

    const juce::ScopedLock modelLock (controller->getModelLock());
    watch = std::make_unique<ModelValueWatch> (*controller, [this] { rebuildIfChanged(); });

    if (n != nullptr)
        watch->watch (n->getControlTypeValue());

    if (tts != nullptr)
    {
        // The box listens through two interfaces, one for changes in the string and one for
        // deletion. The casts pick the addListener overload, and leaveTypeTagString has to mirror
        // each of these registrations.
        tts->addListener (static_cast<TypeTagString::Listener*> (this));
        tts->addListener (static_cast<Comp::Component::Listener*> (this));

        for (int i = 0; i < tts->getNumTypeTags(); ++i)
            tts->getTypeTag (i)->addListener (static_cast<Comp::Component::Listener*> (this));
    }
}

AutoControllerContainer::~AutoControllerContainer()
{
    // Cancelled first, so that no pending hop can call rebuildIfChanged on a box that is partly
    // torn down.
    rebuildHop.cancel();
    controllers.clear();
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* instance = addressInstance.get())
        instance->removeListener (static_cast<Comp::Component::Listener*> (this));

    leaveTypeTagString();
    watch.reset();
}

// Undoes the constructor's registrations on the string and its tags. It runs from the destructor
// and from willBeDeleted; clearing the reference turns a second call into a no-op. Callers hold
// the model lock.
void AutoControllerContainer::leaveTypeTagString()
{
    if (auto* tts = dynamic_cast<TypeTagString*> (typeTagString.get()))
    {
        tts->removeListener (static_cast<TypeTagString::Listener*> (this));
        tts->removeListener (static_cast<Comp::Component::Listener*> (this));

        for (int i = 0; i < tts->getNumTypeTags(); ++i)
            tts->getTypeTag (i)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }

    typeTagString = nullptr;
}

juce::Component* AutoControllerContainer::getController (int index) const
{
    return juce::isPositiveAndBelow (index, getNumControllers()) ? controllers[(size_t) index].get() : nullptr;
}

// Moves the deletion listener from the previous instance to the new one; null just unbinds. The
// existing controllers are left as they are, because the instance and mode are read only while
// building.
void AutoControllerContainer::setAddressInstance (AddressInstance* instance, int mode)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* previous = addressInstance.get())
        previous->removeListener (static_cast<Comp::Component::Listener*> (this));

    addressInstance = instance;
    bindingMode = mode;

    if (instance != nullptr)
        instance->addListener (static_cast<Comp::Component::Listener*> (this));
}

//==============================================================================
juce::String AutoControllerContainer::buildKey() const
{
    auto* tts = dynamic_cast<TypeTagString*> (typeTagString.get());
    auto* n = dynamic_cast<Node*> (node.get());

    if (tts == nullptr)
        return {};

    juce::String key (n != nullptr ? n->getControlTypeValue().toString() : juce::String());

    for (int i = 0; i < tts->getNumTypeTags(); ++i)
    {
        auto* tag = tts->getTypeTag (i);
        key << "|" << tag->getType() << (tag->isRanged() ? "r" : "-")
            << tag->getRangeFromValue().toString() << ":" << tag->getRangeToValue().toString();
    }

    return key;
}

void AutoControllerContainer::rebuildIfChanged()
{
    bool changed = false;

    {
        // The lock covers only the comparison; rebuild takes it again for itself once the old
        // controllers are gone.
        const juce::ScopedLock modelLock (controller->getModelLock());
        changed = buildKey() != builtKey;
    }

    if (changed)
        rebuild();
}

void AutoControllerContainer::rebuild()
{
    QEL_ASSERT_MESSAGE_THREAD();

    for (auto& c : controllers)
        if (c != nullptr)
            removeChildComponent (c.get());

    controllers.clear();

    const juce::ScopedLock modelLock (controller->getModelLock());
    // Taken under the same lock as the build below, so the key describes exactly the model state
    // the controllers are made from. A later change then compares as different.
    builtKey = buildKey();
    auto* tts = dynamic_cast<TypeTagString*> (typeTagString.get());
    auto* n = dynamic_cast<Node*> (node.get());

    if (tts == nullptr)
        return;

    // Without a node the style is 0.
    const int style = n != nullptr ? static_cast<int> (n->getControlTypeValue().getValue()) : 0;

    switch (style)
    {
        case Node::horizontalSlider:
        case Node::verticalSlider:
        case Node::knob:
            buildPerTag();
            break;

        case Node::colourRgbA:
        case Node::colourHsvA:
            // Format 1 means the tags do not form a colour, and the box falls back to one
            // controller per tag. The envelope case falls back in the same way.
            if (const int format = ColourController::getColourFormat (tts, n); format != 1)
                buildColour (format);
            else
                buildPerTag();
            break;

        case Node::envelope:
            if (EnvelopeController::isEnvelopeCapable (tts))
                buildEnvelope();
            else
                buildPerTag();
            break;

        default:
            break;
    }
}

// Takes ownership and appends to the list. A null component is appended too, which keeps the index
// in controllers equal to the tag index in a per-tag build; loops over the list must therefore
// check for null.
void AutoControllerContainer::place (std::unique_ptr<juce::Component> component, juce::Rectangle<int> bounds)
{
    if (component != nullptr)
    {
        component->setBounds (bounds);
        // enablementChanged reaches only controllers that already exist, so a new one has to take
        // over the box's current state here.
        component->setEnabled (isEnabled());
        addAndMakeVisible (*component);
    }

    controllers.push_back (std::move (component));
}

void AutoControllerContainer::buildColour (int format)
{
    auto colour = std::make_unique<ColourController> (controller, dynamic_cast<Node*> (node.get()),
                                                      dynamic_cast<TypeTagString*> (typeTagString.get()), format);

    if (auto* instance = addressInstance.get())
        colour->setAddressInstance (instance, bindingMode);

    place (std::move (colour), { 0, 0, treeWidth, treeWidth });
    preferredWidth = preferredHeight = treeWidth;
}

void AutoControllerContainer::buildEnvelope()
{
    auto envelope = std::make_unique<EnvelopeController> (controller, dynamic_cast<Node*> (node.get()),
                                                          dynamic_cast<TypeTagString*> (typeTagString.get()));

    if (auto* instance = addressInstance.get())
        envelope->setAddressInstance (instance, bindingMode);

    place (std::move (envelope), { 0, 0, treeWidth, treeWidth });
    preferredWidth = preferredHeight = treeWidth;
}

// Palette entry 0 stands in when there is no instance or no address; without settings the result
// is a default-constructed colour.
juce::Colour AutoControllerContainer::addressColour() const
{
    auto* settings = controller->getSettingsModel();
    auto* instance = addressInstance.get();
    auto* address = instance != nullptr ? instance->getAddress() : nullptr;
    return settings != nullptr ? settings->getPaletteColour (address != nullptr ? address->getColour() : 0) : juce::Colour();
}

// Works in two passes: first it makes a controller and a layout slot for each tag, then it lays
// out all slots together and places the controllers. The caller has checked that the type-tag
// string exists and holds the model lock.
void AutoControllerContainer::buildPerTag()
{
    auto* tts = dynamic_cast<TypeTagString*> (typeTagString.get());
    auto* instance = addressInstance.get();
    const int count = tts->getNumTypeTags();

    // With an instance bound, the node's control type replaces the style given by the constructor
    // or setControllerStyle. It is written to the member, so it also stays for later builds.
    if (instance != nullptr)
        if (auto* n = dynamic_cast<Node*> (node.get()))
            controllerStyle = static_cast<int> (n->getControlTypeValue().getValue());

    // One string tag switches the whole box: with control type 3 and the tags "f" and "s", the
    // style becomes 1 and the number gets a horizontal bar instead of a knob.
    for (int i = 0; i < count; ++i)
        if (tts->getTypeTag (i)->getType() == "s")
            controllerStyle = 1;   // strings always stack

    const int drag = controllerStyle == 2 ? ValueChanger::vertical : ValueChanger::horizontal;
    const int shape = controllerStyle == 2 ? NumericalController::verticalBar
                    : controllerStyle == 3 ? NumericalController::knob : NumericalController::horizontalBar;
    const auto colour = addressColour();

    std::vector<ControllerBoxLayout::Slot> slots;
    std::vector<std::unique_ptr<juce::Component>> made;

    for (int i = 0; i < count; ++i)
    {
        auto* tag = tts->getTypeTag (i);
        auto* tti = instance != nullptr ? instance->getTypeTagInstance (i) : nullptr;
        const auto kind = ModelChecker::getValueKindForTypeTag (tag->getType());
        ControllerBoxLayout::Slot slot { tag->isRanged(), tag->getType() == "s" };

        if (kind == 2 || kind == 3 || kind == 7 || kind == 8)
        {
            auto numerical = std::make_unique<NumericalController> (controller, tag, drag, shape, count != 1, colour);

            if (tti != nullptr)
            {
                numerical->setTypeTagInstance (tti, bindingMode);
                numerical->getValueComponent().getValueChanger().setViewFlag (0, ! instance->getHasBeenSet());
            }

            made.push_back (std::move (numerical));
        }
        else if (kind == 4 && slot.isString)
        {
            auto text = std::make_unique<StringController> (controller);

            if (tti != nullptr)
                text->setTypeTagInstance (tti, bindingMode);

            // A string is laid out as unranged even when its tag has the range switch on.
            slot.isRanged = false;
            made.push_back (std::move (text));
        }
        else
        {
            made.push_back (nullptr);   // the slot keeps its place
        }

        slots.push_back (slot);
    }

    // made and slots got one entry per tag in the loop above, so bounds[i] belongs to made[i],
    // null entries included.
    const auto layout = ControllerBoxLayout::layOut (slots, controllerStyle, gridLayout, cellSize, treeWidth);

    for (size_t i = 0; i < made.size(); ++i)
        place (std::move (made[i]), layout.bounds[i]);

    preferredWidth = layout.preferredWidth;
    preferredHeight = layout.preferredHeight;
}

//==============================================================================
void AutoControllerContainer::enablementChanged()
{
    // The box itself never takes clicks. While it is disabled its children do not either, so the
    // mouse passes through to what lies behind.
    const bool enabled = isEnabled();
    setInterceptsMouseClicks (false, enabled);

    for (auto& c : controllers)
        if (c != nullptr)
            c->setEnabled (enabled);
}

void AutoControllerContainer::typeTagStringChanged()
{
    rebuildHop.set();
}

// Type tags report their deletion here as well, but match neither branch, so nothing is done for
// them.
void AutoControllerContainer::willBeDeleted (Comp::Component* component)
{
    // Under the model lock, on the deleting thread: leave the lists; no rebuild follows.
    if (component == addressInstance.get())
    {
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
        addressInstance = nullptr;
    }
    else if (component == typeTagString.get())
    {
        leaveTypeTagString();
    }
}
