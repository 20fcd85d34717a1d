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
    ClipPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~ClipPropertyPanel() override;

    void setMessageClip (MessageClip* clip);
    void refreshProperties();

    void willBeDeleted (Comp::Component* component) override;
    void valueChanged (juce::Value& value) override;

private:
    void attachToModel();
    void detachFromModel();

    juce::WeakReference<Comp::Component> clip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipPropertyPanel)
};
