#pragma once

#include "QelPropertyPanel.h"

class MessageClip;

/** The panel of a recorded clip: name, path and description. While it shows the clip it
    keeps the clip's "Current" position within the clip's span on its lane choice.
    Rows on the message thread; the clamp runs on the thread that writes the position. */
class ClipPropertyPanel : public QelPropertyPanel,
                          public juce::Value::Listener
{
public:
    using QelPropertyPanel::QelPropertyPanel;
    ~ClipPropertyPanel() override;

    void setMessageClip (MessageClip* clip);

    void valueChanged (juce::Value& value) override;

private:
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;
    void attachToModel (Comp::Component& object) override;
    void detachFromModel() override;
    void shownWillBeDeleted (Comp::Component& object) override;
    void stopFollowing (Comp::Component& object);

    JUCE_DECLARE_NON_COPYABLE (ClipPropertyPanel)
};
