#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"

#include <atomic>

class MappingEntity;

/** The common base of the address-instance tree's items: it knows the mapping entity
    whose instances the tree shows (its owner) and, below the root, the model component the
    item shows (an instance or an argument), which holds the item's view state under
    shown ID + "_" + owner ID + suffix. It follows both as a component listener and lets go
    of them when they are deleted. Its width is the "treeWidth" setting.

    Message thread, but for willBeDeleted, which may come on any thread under the model
    lock. The references stay readable meanwhile: letting go only raises a flag. Code that
    uses the owner or the shown component reads them under the model lock, where they
    cannot go. */
class AITreeViewItem : public EditTreeBase
{
public:
    /** Orientation 1: a tree at the left of its window; 2: at the right (mirrored rows). */
    AITreeViewItem (MappingEntity* owner, Controller* controller, int orientation);
    ~AITreeViewItem() override;

    /** The owner, or null once it is gone; read it under the model lock. */
    MappingEntity* getOwner() const noexcept { return owner.load(); }

    /** The shown component, which keeps the view state. */
    Comp::Component* getVCOHost() const override { return getShown(); }
    void updateVCOKey() override;
    /** Both under the model lock: the component that holds the view state cannot go
        meanwhile. */
    void attachVCO() override;
    void moveVCO (const juce::String& suffix, Comp::Component* host) override;
    /** Every child item of this kind detaches too, so a whole branch lets go; then the
        item stops following its own view state. */
    void detachVCO() override;

    /** The owner is going: stop following it. */
    void willBeDeleted (Comp::Component* component) override;

protected:
    /** Follows the component the item shows; once, from the subclass's constructor. */
    void show (Comp::Component* shown);
    /** The shown component, or null once it is gone or let go of. */
    Comp::Component* getShown() const;
    void stopListeningToShown();
    /** Whether the component is a mapping entity; the owner is let go of. */
    bool letGoOfOwnerIf (Comp::Component* component);

    juce::CriticalSection& getModelLock() const;

private:
    void stopListeningToOwner();

    std::atomic<MappingEntity*> owner;
    juce::WeakReference<Comp::Component> shown;
    std::atomic<bool> shownLetGo { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AITreeViewItem)
};
