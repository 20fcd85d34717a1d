#pragma once

#include "EBT_Base.h"
#include "GUI/ViewHop.h"
#include "Model/MappingEntities/ExpanderTypaTagTuple.h"

class ExpanderBucket;

/** The item of one bucket. Its view state lives on the bucket under the bucket's ID
    without "_" + the tuple's ID + "_EBT_Item"; selecting it selects the bucket. It
    passes the tuple's changes (any thread) to its row through a hop. The tuple and the
    bucket may go on any thread under the model lock: the item lets go of them. */
class EBT_Item : public EBT_Base,
                 private ExpanderTypaTagTuple::Listener
{
public:
    EBT_Item (Controller* controller, ExpanderTypaTagTuple* tuple, ExpanderBucket* bucket);
    ~EBT_Item() override;

    /** The bucket, or null once it is gone; under the model lock. */
    ExpanderBucket* getBucket() const;

    /** The bucket's ID without "_", then the tuple's ID. */
    static juce::String makeKey (const juce::String& bucketId, const juce::String& tupleId);

    Comp::Component* getVCOHost() const override;
    juce::String getVCOKeySuffix() override { return "_EBT_Item"; }
    void updateVCOKey() override;
    void attachVCO() override;
    Comp::Component* getSelectionComponent() override { return getBucket(); }

    bool mightContainSubItems() override { return false; }
    void itemSelectionChanged (bool isNowSelected) override;
    std::unique_ptr<juce::Component> createItemComponent() override;

    /** "EBT_Item"; nothing in mouse-touch mode. */
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemsDropped (juce::Array<EditTreeBase*>&, int) override {}

protected:
    void willBeDeleted (Comp::Component* component) override;

private:
    void tupleChanged (ExpanderTypaTagTuple*) override;
    void stopListening();

    juce::WeakReference<ExpanderBucket> bucket;
    std::atomic<bool> letGo { false };
    juce::Component::SafePointer<juce::Component> row;
    ViewHop::Flag tupleHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EBT_Item)
};
