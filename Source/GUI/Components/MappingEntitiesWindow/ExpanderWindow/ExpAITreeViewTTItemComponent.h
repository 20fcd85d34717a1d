#pragma once

#include "GUI/Components/CommonComponents/AITreeView/AITreeViewTTItemComponent.h"
#include "Model/MappingEntities/ExpanderTypaTagTuple.h"
#include "GUI/XandrelColours.h"

class ExpAITreeViewTT;
class ExpanderME;

/** The row of one argument of an expander's source, with the toggle that is on for the
    tuple's selector. Clicking an argument's toggle binds the tuple to it (the bound one
    cannot be switched off); the toggles follow the tuple's notices, which may come on any
    thread and reach the row through its hop. Message thread otherwise. */
class ExpAITreeViewTTItemComponent : public AITreeViewTTItemComponent,
                                     private ExpanderTypaTagTuple::Listener
{
public:
    /** Make it with the model lock held and the argument alive. */
    explicit ExpAITreeViewTTItemComponent (ExpAITreeViewTT& item);
    ~ExpAITreeViewTTItemComponent() override;

    juce::String getVCOKeySuffix() override { return "_EXP_TV_TT"; }
    Comp::Component* getSelectionComponent() override;

    void updateLayout() override;
    void paint (juce::Graphics& g) override;

    juce::Button& getToggle() noexcept { return *toggle; }
    /** What the toggle's click does (algorithm of the argument choice). */
    void toggleClicked();

protected:
    Comp::Component* getVCOHost() const override;

private:
    void tupleChanged (ExpanderTypaTagTuple*) override;
    /** On exactly for the tuple's selector; message thread. */
    void showBinding();
    bool isBound() const;

    juce::WeakReference<ExpanderTypaTagTuple> tuple;
    juce::WeakReference<ExpanderME> expander;
    juce::WeakReference<AddressInstance> instance;
    juce::WeakReference<TypeTagInstance> argument;
    const int cellSize;
    const juce::Colour background { XandrelColours::grey };
    std::unique_ptr<XandrelIconButton> toggle;
    ViewHop::Flag bindingHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpAITreeViewTTItemComponent)
};
