#pragma once

#include "AI_TV_VCO.h"
#include "Controller_AI_TV_Item.h"

#include "Model/AddressInstance.h"
#include "Model/MappingEntities/ControllerME.h"

/** The item of one address instance in a controller strip's instance tree. Its key is
    the instance's address ID; its height is the one its row last asked for, kept on the
    instance in an AI_TV_VCO (key + "_C_AI_TV_AI") so that it outlives the row and the
    item; its openness view state (key + "_EditTreeVCO") lives on the instance too but
    does not open or close it.

    A click on the row of the instance that the Selector already holds as its last
    selection sends the instance once (a trigger); the row can be dragged onto its root
    unless mouse-touch mode is on. The instance may be deleted on any thread under the
    model lock: the item then lets go of it and detaches on the message thread. */
class Controller_AI_TV_AI : public Controller_AI_TV_Item,
                            private AI_TV_VCO::Listener
{
public:
    Controller_AI_TV_AI (AddressInstance* instance, ControllerME* entity, Controller* controller, int bindingMode);
    ~Controller_AI_TV_AI() override;

    /** Null once it is gone; read it under the model lock. */
    AddressInstance* getInstance() const;
    ControllerME* getControllerME() const;
    int getBindingMode() const noexcept          { return bindingMode; }
    AI_TV_VCO* getViewState() const              { return viewState.get(); }

    Comp::Component* getVCOHost() const override;
    Comp::Component* getSelectionComponent() override { return getInstance(); }
    juce::String getVCOKeySuffix() override          { return "_EditTreeVCO"; }
    void updateVCOKey() override;
    /** Finds or files the openness view state and follows it, without taking its openness. */
    void attachVCO() override;
    void detachVCO() override;

    bool mightContainSubItems() override { return false; }
    void itemOpennessChanged (bool) override {}
    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemClicked (const juce::MouseEvent& e) override;
    /** The instance's ID; nothing in mouse-touch mode. */
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }

private:
    void heightChanged() override;
    void layoutChanged() override;
    void willBeDeleted (Comp::Component* component) override;
    void stopListeningToInstance();

    juce::WeakReference<AI_TV_VCO> viewState;
    const int bindingMode;
    juce::WeakReference<AddressInstance> instance;
    juce::WeakReference<ControllerME> mappingEntity;
    std::atomic<bool> listening { false };
    juce::WeakReference<EditTreeBase> self;   // made on the message thread, copied by hops

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Controller_AI_TV_AI)
};
