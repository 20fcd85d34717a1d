#pragma once

#include "GUI/Components/CommonComponents/AITreeView/AITreeViewTT.h"

class AddressInstance;
class ExpanderME;
class ExpanderTypaTagTuple;

/** An argument row of an expander's source tree: one type-tag instance of the source,
    with the toggle that makes it the tuple's selector. Its view state lives on the tuple
    under the tuple's ID without "_" + the argument's ID + "_EXP_TV_TT". A click selects
    the source instance. The tuple may go on any thread under the model lock: the item
    then lets go of it. */
class ExpAITreeViewTT : public AITreeViewTT
{
public:
    ExpAITreeViewTT (ExpanderME* expander, ExpanderTypaTagTuple* tuple, AddressInstance* instance,
                     TypeTagInstance* typeTagInstance, Controller* controller, GuiFactory* factory, int number,
                     int orientation);
    ~ExpAITreeViewTT() override;

    /** The tuple, or null once it is gone; under the model lock. */
    ExpanderTypaTagTuple* getTuple() const;
    ExpanderME* getExpander() const;
    AddressInstance* getInstance() const;

    /** The tuple's ID without "_", then the argument's ID. */
    static juce::String makeKey (const juce::String& tupleId, const juce::String& argumentId);

    Comp::Component* getVCOHost() const override;
    juce::String getVCOKeySuffix() override { return "_EXP_TV_TT"; }
    void updateVCOKey() override;
    Comp::Component* getSelectionComponent() override;
    bool mightContainSubItems() override { return false; }
    std::unique_ptr<juce::Component> createItemComponent() override;

    void willBeDeleted (Comp::Component* component) override;

private:
    void stopListeningToTuple();

    juce::WeakReference<ExpanderME> expander;
    juce::WeakReference<ExpanderTypaTagTuple> tuple;
    juce::WeakReference<AddressInstance> instance;
    std::atomic<bool> tupleLetGo { false };
    juce::Component::SafePointer<juce::Component> row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpAITreeViewTT)
};
