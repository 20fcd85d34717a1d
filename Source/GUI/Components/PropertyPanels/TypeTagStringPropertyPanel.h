#pragma once

#include "QelPropertyPanel.h"

class TypeTagString;

/** The panel of a type-tag string: its name and description. It listens to nothing.
    Message thread. */
class TypeTagStringPropertyPanel : public QelPropertyPanel
{
public:
    TypeTagStringPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~TypeTagStringPropertyPanel() override;

    void setTypeTagString (TypeTagString* tts);
    void refreshProperties();

private:
    juce::WeakReference<Comp::Component> typeTagString;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TypeTagStringPropertyPanel)
};
