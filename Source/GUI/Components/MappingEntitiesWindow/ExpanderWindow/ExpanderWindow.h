#pragma once

#include "../MappingEntityWindowBase.h"

#include "GUI/Components/CommonComponents/OpenCloseButton.h"
#include "GUI/Components/CommonComponents/TreeScrollBar.h"
#include "Model/MappingEntity.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AddressInstance;
class AddressInstancePicker;
class ExpAITreeViewRoot;
class ExpanderBucketPanel;
class ExpanderME;
class ExpanderTypaTagTuple;
class GuiFactory;
class TitlePropertyComponent;

/** The editor window of an expander: its sources as a tree with "Add..." and "Remove",
    and beside it the buckets of the selected source's tuple with the switch that makes
    the tuple use the incoming value as the last address part.

    Entity, controller and selector notices arrive on any thread: they only post a code
    (or, for a new source, a weak reference to it) to this window, which builds rows and
    touches widgets in receiveChange on the message thread. */
class ExpanderWindow : public MappingEntityWindowBase,
                       public ReceiverChangeMessage::Receiver,
                       private MappingEntity::Listener,
                       private Comp::Component::Listener,
                       private Controller::Listener,
                       private Selector::Listener,
                       private juce::Button::Listener
{
public:
    enum Code
    {
        tupleSelectedCode = 1,   ///< the selector's expander tuple changed
        sourcesChangedCode = 2,  ///< a source or an argument of one went
        entityGoneCode = 3       ///< the expander was deleted
    };

    ExpanderWindow (Controller* controller, GuiFactory* guiFactory, ExpanderME* expander);
    ~ExpanderWindow() override;

    MappingEntity* getMappingEntity() const override;
    void resized() override;
    void paint (juce::Graphics&) override {}
    void receiveChange (juce::var& value, int code) override;

    /** The children's bounds for a window of that size, cell size and tree width. */
    struct Layout
    {
        juce::Rectangle<int> sourcesTitle, bucketsTitle, tree, bar, add, remove, toggle, bucketPanel;
    };
    static Layout layoutFor (int width, int height, int cell, int treeWidth);

    juce::TreeView& getSourceTree() noexcept          { return sourceTree; }
    ExpAITreeViewRoot& getSourceRoot() noexcept       { return *sourceRoot; }
    TreeScrollBar& getScrollBar() noexcept            { return *scrollBar; }
    juce::TextButton& getAddButton() noexcept         { return addButton; }
    juce::TextButton& getRemoveButton() noexcept      { return removeButton; }
    OpenCloseButton& getToggle() noexcept             { return toggle; }
    ExpanderBucketPanel& getBucketPanel() noexcept    { return *bucketPanel; }
    /** The picker last opened, kept until the next one opens or the window goes. */
    AddressInstancePicker* getPicker() const noexcept { return picker.get(); }

    void openPicker();
    void removeSelectedSource();
    void toggleClicked();

private:
    ExpanderTypaTagTuple* shownTuple() const;
    void showTuple();
    void showNoTuple();
    void sourcesChanged();
    void sourceArrived (const juce::WeakReference<AddressInstance>& instance);
    void post (int code);

    // MappingEntity::Listener (any thread)
    void sourceInstanceAdded (AddressInstance* instance, MappingEntity* entity, int index) override;
    void sourceInstanceRemoved (const juce::String&, MappingEntity* entity) override;

    // Controller::Listener (any thread)
    void typeTagRemoved (const juce::String&, const juce::Array<AddressInstance*>&) override;

    // Selector::Listener (any thread)
    void expanderTupleSelected (ExpanderTypaTagTuple*) override;

    // Comp::Component::Listener (any thread, under the model lock)
    void willBeDeleted (Comp::Component* component) override;

    void buttonClicked (juce::Button* button) override;
    void stopListening (ExpanderME& e);

    GuiFactory* guiFactory;
    juce::WeakReference<ExpanderME> expander;   // read and written under the model lock
    juce::TreeView sourceTree;
    std::unique_ptr<ExpAITreeViewRoot> sourceRoot;
    std::unique_ptr<TreeScrollBar> scrollBar;
    juce::TextButton addButton { "Add..." }, removeButton { "Remove" };
    std::unique_ptr<ExpanderBucketPanel> bucketPanel;
    OpenCloseButton toggle;
    std::unique_ptr<TitlePropertyComponent> sourcesTitle, bucketsTitle;
    std::unique_ptr<AddressInstancePicker> picker;
    const juce::Component::SafePointer<ExpanderWindow> self { this };   // made here, copied by the notices

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpanderWindow)
};
