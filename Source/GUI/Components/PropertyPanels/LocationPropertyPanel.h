#pragma once

#include "QelPropertyPanel.h"

#include <atomic>

class Location;

/** The panel of a location: name, root OSC address and description; an OSC location adds
    its outgoing address and ports and the bundling switch. It forgets the location when
    the location announces its deletion, keeping its rows. Message thread. */
class LocationPropertyPanel : public QelPropertyPanel
{
public:
    LocationPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~LocationPropertyPanel() override;

    void setLocation (Location* location);
    void refreshProperties();

    /** Any thread, under the model lock. */
    void willBeDeleted (Comp::Component* component) override;

private:
    void detachFromModel();

    juce::WeakReference<Comp::Component> location;
    std::atomic<bool> listening { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocationPropertyPanel)
};
