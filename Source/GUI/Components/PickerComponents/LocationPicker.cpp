/*
 * Gathers the locations on offer into its own collection, shows them as rows and assigns the
 * chosen one to the target. The collection is a snapshot taken in the constructor, so later
 * additions do not appear, while a deleted location is caught when Pick looks for a live one. Both
 * buttons run through assign, the second with a null location. The model lock is held from that
 * lookup to the end of the assignment and released before the dialog closes.
 */
#include "LocationPicker.h"
#include "LocationPickLoc.h"
#include "LocationPickRoot.h"
#include "PickerDialog.h"

#include "GUI/CellSize.h"
#include "Model/Address.h"
#include "Model/Locations/InternalLocation.h"
#include "Model/Model.h"
#include "Model/ZombieContainerInterface.h"
#include "Operations/Commands/CommandManager.h"
#include "Patterns/Composite/Composite.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "QelFactory.h"
#include "SettingsModel.h"
#include "GUI/XandrelColours.h"

LocationPicker::LocationPicker (Controller* c, Location::Listener* t, AssignLocation::PickDirection d,
                                bool withAddresses, const juce::String& secondText, bool showSecond)
    : juce::Component ("Pick Location"),
      direction (d),
      secondButton (secondText),
      showSecondButton (showSecond),
      controller (c),
      target (t),
      locations ("Locations", c, false)
{
    QEL_ASSERT_MESSAGE_THREAD();

    // The collection must be filled before the root is opened below, because opening is what
    // creates the rows.
    for (auto* location : collectLocations (*controller, withAddresses))
        locations.insertChild (location, -1, false);

    const int cell = cellSizeOf (controller);
    root = std::make_unique<LocationPickRoot> (controller, &locations);
    PickBase::setUpPickTree (tree, cell);
    tree.setIndentSize (0);
    tree.setRootItem (root.get());
    root->setOpen (true);
    addAndMakeVisible (tree);

    pickButton.addListener (this);
    addAndMakeVisible (pickButton);
    secondButton.addListener (this);
    addChildComponent (secondButton);
    // The button is a child in either case and visibility alone is switched; resized tests the
    // same flag before giving Pick the full width.
    secondButton.setVisible (showSecondButton);

    setSize (10 * cell, 11 * cell);
}

LocationPicker::~LocationPicker()
{
    // The order matters: the tree lets go of the root, the root is deleted with its rows, and the
    // collection it refers to is emptied last.
    tree.setRootItem (nullptr);
    root.reset();
    locations.clearChildren (false);
}

juce::Array<Location*> LocationPicker::collectLocations (Controller& controller, bool withAddressLocations)
{
    const juce::ScopedLock modelLock (controller.getModelLock());
    juce::Array<Location*> found;
    // Skips null and keeps the first occurrence. A MIDI address whose location is already among
    // the model's therefore adds no second row, and the location stays at its earlier place.
    auto add = [&found] (Location* l) { if (l != nullptr) found.addIfNotAlreadyThere (l); };
    // Without a factory there is no zombie container, and both sources that depend on it are
    // skipped.
    auto* zombies = controller.getFactory() != nullptr ? controller.getFactory()->getZombieContainer() : nullptr;

    if (zombies != nullptr)
        add (zombies->getModelLocation());

    auto* model = controller.getModel();

    if (model != nullptr)
        for (int i = 0; i < model->getNumLocations(); ++i)
            add (model->getLocation (i));

    if (! withAddressLocations)
        return found;

    // Of the model's addresses, those of type midiAddress alone contribute their location.
    if (model != nullptr)
        for (int i = 0; i < model->getNumAddresses(); ++i)
            if (auto* a = model->getAddress (i); a != nullptr && a->getAddressType() == Address::midiAddress)
                add (a->getLocation());

    if (auto* expanders = zombies != nullptr ? zombies->getExpanderAddressCollection() : nullptr)
        for (int i = 0; i < expanders->getNumChildren(); ++i)
            if (auto* a = dynamic_cast<Address*> (expanders->getChild (i)))
                add (a->getLocation());

    return found;
}

//==============================================================================
void LocationPicker::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XandrelColours::black));
    g.setColour (juce::Colour (XandrelColours::background));
    const int h = PickBase::pickButtonHeight (controller);
    g.fillRoundedRectangle (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) (getHeight() - h) - 2.0f, 2.0f);
}

void LocationPicker::resized()
{
    const int cell = cellSizeOf (controller);
    const int h = PickBase::pickButtonHeight (controller);
    tree.setBounds (0, 0, 10 * cell, 11 * cell - h);

    if (showSecondButton)
    {
        pickButton.setBounds (0, getHeight() - h, getWidth() / 2, h);
        // The second button takes what the halving leaves over, so an odd width has no gap: 401
        // splits into 200 and 201.
        secondButton.setBounds (getWidth() / 2, getHeight() - h, getWidth() - getWidth() / 2, h);
    }
    else
    {
        pickButton.setBounds (0, getHeight() - h, getWidth(), h);
    }
}

//==============================================================================
Location* LocationPicker::getSelectedLocation() const
{
    // Null covers three cases: no selected row, a location that no longer exists, and one marked
    // deleted. The caller must hold the model lock, as getLiveLocation asserts it.
    auto* item = dynamic_cast<LocationPickLoc*> (tree.getSelectedItem (0));
    return item != nullptr ? item->getLiveLocation() : nullptr;
}

void LocationPicker::buttonClicked (juce::Button* button)
{
    int code = PickerDialog::dismissed;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        Location* location = nullptr;

        // The lookup runs for the Pick button alone. For the second button location stays null,
        // which assign takes as a request for no location.
        if (button == &pickButton && (location = getSelectedLocation()) == nullptr)
            return;

        code = assign (location);
    }

    // Reached once the lock's scope has ended. The code is applied or, for a target that is gone,
    // dismissed.
    PickerDialog::close (*this, code);
}

int LocationPicker::assign (Location* location)
{
    auto* t = target.get();
    // A target that is also a model object can be marked deleted while it still exists, so it gets
    // the isLive test on top of the weak reference. For other targets existence is enough.
    auto* asModelObject = dynamic_cast<Comp::Component*> (t);

    // A target that is gone, or that an undo step holds, gets nothing.
    if (t == nullptr || (asModelObject != nullptr && ! PickBase::isLive (asModelObject)))
        return PickerDialog::dismissed;

    auto& commands = controller->getCommandManager();
    // Committing first separates this assignment from earlier commands, so one undo takes back
    // just the pick.
    commands.commit();
    commands.perform (std::make_unique<AssignLocation> (controller, direction, location, t));
    return PickerDialog::applied;
}
