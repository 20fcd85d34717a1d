#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Model/Location.h"
#include "Operations/Commands/AssignLocation.h"
#include "Patterns/Composite/Collection.h"

class LocationPickRoot;

/** Picks a location for a target (an address, a recorder, a router's input or output
    list) and assigns it with one undoable AssignLocation; the optional second button
    assigns none. It lists "ModelLocation_1", the model's locations and, with the include
    flag, the locations of the MIDI addresses and of the expanders' addresses, each once,
    as they are when the picker is made. Ten cells by eleven. Message thread.

    A pick is refused (nothing applied, the dialog stays open) without a selected row and
    for a location deleted since; a target that is gone or deleted applies nothing and
    ends the dialog with 0. */
class LocationPicker : public juce::Component,
                       private juce::Button::Listener
{
public:
    LocationPicker (Controller* controller, Location::Listener* target, AssignLocation::PickDirection direction,
                    bool withAddressLocations, const juce::String& secondButtonText, bool showSecondButton);
    ~LocationPicker() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    Location::Listener* getTarget() const noexcept { return target.get(); }
    juce::TreeView& getTree() noexcept { return tree; }
    juce::TextButton& getPickButton() noexcept { return pickButton; }
    juce::TextButton& getSecondButton() noexcept { return secondButton; }

    /** The locations the list holds, in order. */
    static juce::Array<Location*> collectLocations (Controller& controller, bool withAddressLocations);

private:
    void buttonClicked (juce::Button* button) override;
    /** Assigns the location (none for null) to a target that is still there, as one
        step; the code to end the dialog with. Under the model lock. */
    int assign (Location* location);
    Location* getSelectedLocation() const;

    int direction;
    std::unique_ptr<LocationPickRoot> root;
    juce::TreeView tree;
    juce::TextButton pickButton { "Pick" }, secondButton;
    bool showSecondButton;
    Controller* controller;
    juce::WeakReference<Location::Listener> target;
    Comp::Collection locations;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocationPicker)
};
