#pragma once

#include "AITreeViewItem.h"

class GuiFactory;
class TypeTagInstance;

/** The item of one argument of an address instance (one type-tag instance). Its view
    state lives on the type-tag instance under its ID + "_" + owner ID + "_AI_TV_TT". It
    is never selected and never dragged (a drop moves the tree's selected rows, so a
    dragged argument row would move another row), and takes no drops.

    The windows' subclasses make its row and keep their own number in it. */
class AITreeViewTT : public AITreeViewItem
{
public:
    AITreeViewTT (MappingEntity* owner, TypeTagInstance* typeTagInstance, Controller* controller,
                  GuiFactory* factory, int number, int orientation);
    ~AITreeViewTT() override;

    /** The argument, or null once it is gone or cut loose; read it under the model lock. */
    TypeTagInstance* getTypeTagInstance() const;
    GuiFactory* getFactory() const noexcept { return factory; }
    int getNumber() const noexcept { return number; }

    juce::String getVCOKeySuffix() override { return "_AI_TV_TT"; }

    bool canBeSelected() const override { return false; }
    void itemOpennessChanged (bool) override {}
    juce::var getDragSourceDescription() override { return {}; }
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }

    /** The owner or the argument is going: the item stops following both. */
    void willBeDeleted (Comp::Component* component) override;

private:
    GuiFactory* factory;
    const int number;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AITreeViewTT)
};
