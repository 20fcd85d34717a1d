#pragma once

#include "Controller_AI_TV_Item.h"

#include "GUI/ViewHop.h"
#include "Model/Address.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/Controller.h"

/** The hidden root of the instance tree inside one strip of a controller: one row per
    instance of the address, the source-side instances (bound to their message values)
    while the strip's value mode is 0, the destination-side ones (bound to their values)
    while it is 1. The mode is the address's CTVA_VCO for the controller, read at every
    build.

    Model notices arrive on any thread. Each only posts its kind (CAITVR_Message) to the
    root; on the message thread the kind closes the root, which deletes the rows (all but
    a new location), and sets the reopen flag, whose later hop builds them anew. A drop of one instance row
    moves that instance among the address's instances: not undoable, it only marks the
    document changed. */
class Controller_AI_TV_Root : public Controller_AI_TV_Item,
                              private Address::Listener,
                              private ReceiverChangeMessage::Receiver,
                              private Controller::Listener
{
public:
    /** What happened, and so how the rows are built again. */
    enum CAITVR_Message
    {
        nodeReplacedKind = 1,      // close, reopen later
        locationReplacedKind,      // reopen later
        instanceAddedKind,         // close, reopen later
        instanceRemovedKind,       // close, reopen later (without the instance)
        nodeAddedKind,             // close, reopen later (only a node the address uses)
        nodeRemovedKind,           // close, reopen later
        typeTagStringAddedKind,    // close, reopen later
        typeTagAddedKind,          // close, reopen later
        typeTagWillBeRemovedKind   // close, reopen later
    };

    /** Made by the strip's row for its tree, which hides this root. */
    Controller_AI_TV_Root (ControllerME* controllerME, Address* address, Controller* controller);
    ~Controller_AI_TV_Root() override;

    juce::String getVCOKey() const override     { return "RootItem"; }
    juce::String getUniqueName() const override { return "RootItem"; }
    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }

    void itemOpennessChanged (bool isNowOpen) override;
    /** Only while the root is open: a row for the instance, opened, after the others. */
    void addInstanceItem (AddressInstance* instance, ControllerME* entity, int bindingMode) override;

    /** Only drags from this root's own tree. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    /** Exactly one instance row: its instance goes where the row was dropped among the
        address's instances, the other direction's left in place. */
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

    /** The position in an address's instances that a shown row dropped at insertIndex
        moves to, from the row's position shown[from] in the full list (Array::move's
        index: the final one). */
    static int targetIndexForDrop (const juce::Array<int>& shownPositions, int from, int insertIndex);

private:
    void post (CAITVR_Message kind);
    void receiveChange (juce::var& value, int code) override;
    void buildRows();
    void stopListeningToAddress();

    // Address::Listener
    void addressNodeChanged (Address*) override;
    void addressLocationChanged (Address*) override;
    void addressInstanceAdded (AddressInstance*) override;
    void addressInstanceWillBeRemoved (AddressInstance*) override;

    // Controller::Listener
    void nodeAdded (Node*, const juce::Array<Address*>& addresses) override;
    void nodeRemoved (const juce::String&) override;
    void typeTagStringAdded (Node*, TypeTagString*, const juce::Array<Address*>&) override;
    void typeTagAdded (TypeTag*, const juce::Array<AddressInstance*>&) override;
    void typeTagWillBeRemoved (TypeTag*, const juce::Array<AddressInstance*>&) override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;

    juce::WeakReference<ControllerME> controllerME;
    juce::WeakReference<Address> address;
    bool listeningToAddress = false;   // under the model lock
    ViewHop::Flag reopenHop;           // last: revoked before the rest goes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Controller_AI_TV_Root)
};
