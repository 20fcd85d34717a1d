#pragma once

#include "GUI/Components/PickerComponents/PickBase.h"

#include "Model/MappingEntities/RecorderTake.h"

class TakeItemComponent;

/** One take of a recorder's take list; selecting it selects the take in the Selector
    (which makes it its recorder's current take). It holds the take weakly and lets go
    of it when the take is deleted (any thread, under the model lock). */
class TakeItem : public PickBase,
                 private Comp::Component::Listener
{
public:
    TakeItem (Controller* controller, RecorderTake* take);
    ~TakeItem() override;

    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override;
    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemSelectionChanged (bool isNowSelected) override;

    RecorderTake* getTake() const { return take.get(); }
    /** The row while the tree shows it, else null. */
    TakeItemComponent* getRow() const;

private:
    void willBeDeleted (Comp::Component* component) override;

    juce::WeakReference<RecorderTake> take;
    juce::WeakReference<juce::Component> row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TakeItem)
};
