#pragma once

#include "EditTreeVCO.h"
#include "TreeItemComponent.h"

#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <functional>

class EditTreeBase;
namespace Comp { class Component; }

/** The row of an edit-tree item and the base of the rows of every concrete tree: it paints
    its background by state (selected, waiting in a cut, disabled) and outlines the row of
    the last selected object. A row whose name and suffix equal its item's key shares the
    item's view state.

    Created and deleted by the juce::TreeView on the message thread. The selector may tell
    it of a new last selected object on any thread: it hops (coalesced) and repaints on the
    message thread. A subclass supplies getVCOKeySuffix and the object that files its view
    state (getVCOHost), normally getSelectionComponent and refresh, and calls attachVCO()
    when it is built. */
class EditTreeBaseComponent : public TreeItemComponent,
                              public Controller::Listener,
                              public Selector::Listener,
                              public EditTreeVCO::Listener,
                              public ReceiverChangeMessage::Receiver
{
public:
    EditTreeBaseComponent (Controller* controller, const juce::String& name, int orientation, EditTreeBase* item);
    ~EditTreeBaseComponent() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;

    /** Repaints the row; subclasses update their widgets too. Message thread. */
    virtual void refresh();
    /** The model object the row shows; none here. */
    virtual Comp::Component* getSelectionComponent() { return nullptr; }
    /** Finds the row's view state, or makes and files one. */
    virtual void attachVCO();
    virtual juce::String getVCOKeySuffix() = 0;
    /** The view state filed on the host under the row's name and suffix, under the model
        lock; none without a host. */
    virtual ViewContextObject* findVCO();
    /** Files the view state on the host, under the model lock; without a host it goes. */
    virtual void registerVCO (std::unique_ptr<EditTreeVCO> vco);

    /** Any thread. */
    void lastSelectedChanged (Selectable*) override;

    void vcoOpenChanged (bool) override {}
    void vcoSubItemsChanged (bool) override {}
    void vcoWidthChanged (EditTreeVCO*) override {}
    void vcoDeleted (EditTreeVCO* deleted) override;

    EditTreeVCO* getEditTreeVCO() const noexcept { return vco.get(); }
    const juce::String& getRowName() const noexcept { return name; }

protected:
    /** The model object that files the row's view state; read under the model lock. */
    virtual Comp::Component* getVCOHost() const { return nullptr; }
    /** A destructor's teardown: nothing posted to the row is received any more, then under
        the model lock the row stops listening to the model (stopListening). */
    void stopFollowingModel (const std::function<void()>& stopListening);

    Controller* controller;
    juce::String name;
    int orientation;
    juce::WeakReference<EditTreeVCO> vco;
    juce::Colour baseColour { XandrelColours::grey };

private:
    ViewHop::Flag lastSelectedHop;

    JUCE_DECLARE_NON_COPYABLE (EditTreeBaseComponent)
};
