#pragma once

#include "AI_TV_VCO.h"
#include "AutoControllerContainer.h"
#include "CTVA_VCO.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/Binding/RowChangeHop.h"
#include "GUI/Components/CommonComponents/AddressPartLabel.h"
#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "Model/Address.h"
#include "GUI/XandrelColours.h"

class Controller_AI_TV_AI;
class SettingsModel;

/** The row of one address instance in a controller strip: the instance's address in a
    name strip over the box of its live controllers (grid layout). The row's height is the
    box's, plus the strip for a colour or envelope box; it goes into the instance's
    AI_TV_VCO, which sizes the item. The row is disabled (and so are its controllers)
    while the instance is muted, the address is muted in the instance's direction or
    echoes a value-bound row, or the node is muted in that direction.

    Model notices arrive on any thread: each only adds its change to the row's one
    coalescing hop, whose work runs on the message thread and reads the model again. */
class Controller_AI_TV_AIItemComponent : public EditTreeBaseComponent,
                                         private AddressInstance::Listener,
                                         private Address::Listener,
                                         private Comp::Component::Listener
{
public:
    Controller_AI_TV_AIItemComponent (Controller* controller, int orientation, Controller_AI_TV_AI* item,
                                      const juce::String& key, AddressInstance* instance, int bindingMode);
    ~Controller_AI_TV_AIItemComponent() override;

    /** Once, after attachVCO: settings, the first build, the name strip and listening. */
    void initialise();
    /** The controllers anew, then the row's height; the address's strip is told to
        measure again. */
    void rebuild();
    void updateAddressText();
    void updateEnablement();

    void resized() override;
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }
    Comp::Component* getSelectionComponent() override;

    AutoControllerContainer& getControllers() noexcept { return controllers; }
    AddressPartLabel& getAddressLabel() noexcept       { return addressLabel; }

    /** Whether a row of this node's controller style and string shows the name strip
        above its box (a colour or an envelope box) rather than over it. */
    static bool reservesNameStrip (int controlType, int colourFormat);
    /** Whether a row is disabled by these mutes; direction is the instance's. */
    static bool isMutedFor (int direction, int bindingMode, bool instanceMuted, bool addressEcho,
                            bool addressMutedIn, bool addressMutedOut, bool nodeMutedIn, bool nodeMutedOut);

protected:
    Comp::Component* getVCOHost() const override;

private:
    enum Change : juce::uint32
    {
        rebuildChange     = 1u << 0,
        addressTextChange = 1u << 1,
        repaintChange     = 1u << 2,
        enablementChange  = 1u << 3
    };

    void applyChanges (juce::uint32 changes);
    void startListening();
    void stopListening();

    // AddressInstance::Listener
    void instanceTypeTagChanged (AddressInstance*, TypeTagInstance*) override     { changeHop.post (rebuildChange); }
    void instanceContinuityChanged (AddressInstance*, Comp::Component*, int) override { changeHop.post (repaintChange); }
    void typeTagInstanceMoved (TypeTagInstance*, int, int) override              { changeHop.post (rebuildChange); }
    void addressMarkedDirty() override                                            { changeHop.post (addressTextChange); }
    void muteChanged (AddressInstance*) override                                  { changeHop.post (enablementChange); }
    void controlTypeChanged (AddressInstance*) override                           { changeHop.post (rebuildChange); }

    // Address::Listener
    void addressNodeChanged (Address*) override { changeHop.post (repaintChange); }
    void addressRefreshed() override            { changeHop.post (addressTextChange); }
    void addressInstanceWillBeRemoved (AddressInstance* removed) override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;

    juce::WeakReference<CTVA_VCO> addressViewState;
    juce::WeakReference<AI_TV_VCO> viewState;
    const int bindingMode;
    SettingsModel* settings = nullptr;
    int labelHeight = 20;
    int cellSize = 50;
    juce::Font nameFont { 10.0f, juce::Font::plain };
    juce::BorderSize<int> labelBorder { 3 };
    juce::Colour labelColour { XandrelColours::white };
    int rowWidth = 0, textWidth = 0;
    juce::String addressText;
    juce::WeakReference<AddressInstance> addressInstance;
    AddressPartLabel addressLabel;
    AutoControllerContainer controllers;
    juce::WeakReference<Address> address;
    bool listening = false;   // under the model lock
    ModelValueWatch addressSwitches;   // the address's "MuteIn", "MuteOut" and "Echo"
    RowChangeHop changeHop;            // last: revoked before the rest goes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Controller_AI_TV_AIItemComponent)
};
