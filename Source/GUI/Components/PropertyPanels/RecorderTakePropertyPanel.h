#pragma once

#include "QelPropertyPanel.h"

class RecorderTake;

/** The panel of a recorder's take: name, start, position and end in milliseconds, path
    and description. It listens to the take only to learn of its deletion. Message thread. */
class RecorderTakePropertyPanel : public QelPropertyPanel
{
public:
    RecorderTakePropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~RecorderTakePropertyPanel() override;

    void setRecorderTake (RecorderTake* take);
    void refreshProperties();

    void willBeDeleted (Comp::Component* component) override;

private:
    void attachToModel();
    void detachFromModel();

    juce::WeakReference<Comp::Component> take;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecorderTakePropertyPanel)
};
