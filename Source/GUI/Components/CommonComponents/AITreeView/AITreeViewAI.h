#pragma once

#include "AITreeViewItem.h"

class AddressInstance;
class GuiFactory;

/** The item of one address instance. Its view state lives on the instance under
    instance ID + "_" + owner ID + "_AI_TV_AI" and follows renames of both. A press sends
    the instance's message (once the Selector took the instance as its last selection);
    the row can be dragged onto its root unless mouse-touch mode is on.

    The windows' subclasses make the row, the argument items and the selection
    (getSelectionComponent answers the instance there) and call attachVCO() when built.
    The instance may be deleted at any time: willBeDeleted cuts the item loose. */
class AITreeViewAI : public AITreeViewItem
{
public:
    AITreeViewAI (MappingEntity* owner, AddressInstance* instance, Controller* controller, GuiFactory* factory,
                  int orientation);
    ~AITreeViewAI() override;

    /** The instance, or null once it is gone or cut loose; read it under the model lock. */
    AddressInstance* getInstance() const;
    GuiFactory* getFactory() const noexcept { return factory; }

    juce::String getVCOKeySuffix() override { return "_AI_TV_AI"; }

    void itemClicked (const juce::MouseEvent& e) override;
    /** The instance's name; nothing in mouse-touch mode. */
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }

    /** The owner or the instance is going: the item stops following both, and the branch
        detaches from its view states (on the message thread). */
    void willBeDeleted (Comp::Component* component) override;

private:
    GuiFactory* factory;
    juce::WeakReference<EditTreeBase> self;   // made on the message thread, copied by hops

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AITreeViewAI)
};
