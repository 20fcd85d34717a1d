#pragma once

#include "QelPropertyPanel.h"


class Location;

/** The panel of a location: name, root OSC address and description; an OSC location adds
    its outgoing address and ports and the bundling switch. It forgets the location when
    the location announces its deletion, keeping its rows. Message thread. */
class LocationPropertyPanel : public QelPropertyPanel
{
public:
    using QelPropertyPanel::QelPropertyPanel;

    void setLocation (Location* location);

private:
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;
    JUCE_DECLARE_NON_COPYABLE (LocationPropertyPanel)
};
