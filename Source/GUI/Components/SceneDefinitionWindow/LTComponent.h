#pragma once

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "LocationRowTexts.h"
#include "Model/Location.h"
#include "Model/Locations/OscLocation.h"

class LT;

/** The row of one location: its name and kind and, for OSC, the outgoing host and port
    and the incoming port; for MIDI, the input device and channel. The row only displays.

    The location's notices (its settings on any thread, the OSC ones under the location's
    lock) only set the row's hop; the row reads the location on the message thread. The
    location's deletion (under the model lock) makes the row let go; it keeps its last
    texts. */
class LTComponent : public EditTreeBaseComponent,
                    private Location::Listener,
                    private OscLocation::Listener,
                    private Comp::Component::Listener
{
public:
    LTComponent (LT* item, const juce::String& name, Location* location, Controller* controller);
    ~LTComponent() override;

    void resized() override;
    void refresh() override;
    Comp::Component* getSelectionComponent() override { return location.get(); }
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO_LT"; }

    /** The texts the row shows, in order: captions and values of the kind, the type last. */
    juce::StringArray getShownTexts() const { return texts.getShownTexts (*this); }

protected:
    Comp::Component* getVCOHost() const override { return location.get(); }

private:
    void rootAddressChanged (Location*) override {}
    void outgoingIpChanged (OscLocation*, const juce::String&) override  { refreshHop.set(); }
    void outgoingPortChanged (OscLocation*, int) override               { refreshHop.set(); }
    void incomingPortChanged (OscLocation*, int) override               { refreshHop.set(); }
    void idChanged (Comp::Component*, const juce::String&) override            { refreshHop.set(); }
    void descriptionChanged (Comp::Component*, const juce::String&) override   { refreshHop.set(); }
    void willBeDeleted (Comp::Component* component) override;
    void locationSelected (Location* selected) override;

    void stopListening();

    juce::WeakReference<Location> location;
    LocationRowTexts texts;
    bool listening = false;   // under the model lock
    juce::WeakReference<LTComponent> self;   // made on the message thread, for the Selector's notices
    ViewHop::Flag refreshHop;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LTComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LTComponent)
};
