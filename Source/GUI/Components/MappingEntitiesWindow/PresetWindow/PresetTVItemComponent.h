#pragma once

#include "PresetTVItemBaseComponent.h"

#include "GUI/ViewHop.h"
#include "Patterns/Composite/Component.h"

class PresetBase;

/** The row of one state. It shares its item's view state (in the state, under the name
    + "_EditTreeVCO"), whose selected flag follows the Selector's selected state, and shows
    a rename at once.

    Message thread. The Selector and the state tell it of changes on any thread: it sets a
    flag and reads them again on the message thread. */
class PresetTVItemComponent : public PresetTVItemBaseComponent,
                              private Comp::Component::Listener
{
public:
    PresetTVItemComponent (Controller* controller, const juce::String& key, PresetBase* preset, EditTreeBase* item);
    ~PresetTVItemComponent() override;

    Comp::Component* getSelectionComponent() override;
    juce::String getVCOKeySuffix() override;
    /** Reads the name and the selection again and repaints. */
    void refresh() override;

private:
    Comp::Component* getVCOHost() const override;

    void presetSelected (PresetBase*) override { changed.set(); }
    void idChanged (Comp::Component*, const juce::String&) override { changed.set(); }
    void willBeDeleted (Comp::Component* component) override;

    juce::WeakReference<PresetBase> preset;
    ViewHop::Flag changed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetTVItemComponent)
};
