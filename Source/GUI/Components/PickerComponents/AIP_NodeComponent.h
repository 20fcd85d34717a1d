#pragma once

#include "PickBaseComponent.h"
#include "PickNodeWatch.h"

#include "GUI/Components/CommonComponents/AddressPartLabel.h"
#include "GUI/Components/CommonComponents/OpenCloseButton.h"
#include "GUI/Components/CommonComponents/XandrelIconButton.h"
#include "Model/Address.h"
#include "Model/Node.h"

class AIP_Node;
class GuiFactory;

/** The row of a node in the address-instance picker: the open/close triangle, the
    address with its node's behaviour, the pattern, the network location and direction,
    depth bars and, with an indicator function, the recorded-data marks. A row whose node
    does not carry messages in the direction the pick needs is dimmed.

    The node is watched through a PickNodeWatch; after its deletion the row keeps its last
    texts. */
class AIP_NodeComponent : public PickBaseComponent,
                          private juce::Button::Listener
{
public:
    AIP_NodeComponent (AIP_Node* item, Controller* controller, GuiFactory* guiFactory);
    ~AIP_NodeComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refresh() override;
    Comp::Component* getModelComponent() override { return node.get(); }
    void setOpenState (bool isOpen);

    /** What a row shows for a node of an address. Under the model lock. */
    struct Texts
    {
        juce::String address, pattern, location;
        bool fits = false;
    };
    static Texts describe (Address& address, Node& node, int requiredDirection);

    /** The value texts shown (address, pattern, location), and whether the row fits. */
    Texts getShownTexts() const;
    juce::Button& getOpenCloseButton() noexcept { return openCloseButton; }
    juce::Component* getIndicatorButton (int side) { return side == 0 ? dataIn.get() : dataOut.get(); }

private:
    void buttonClicked (juce::Button*) override;
    juce::Array<juce::Label*> getLabels();

    AIP_Node* nodeItem;
    OpenCloseButton openCloseButton;
    juce::Label addressCaption, patternCaption, locationCaption, addressText, locationText;
    AddressPartLabel patternText;
    std::unique_ptr<XandrelIconButton> dataIn, dataOut;
    juce::WeakReference<Address> address;
    juce::WeakReference<Node> node;
    const int requiredDirection, depth, paletteSize;
    int valueX = 0, lineHeight = 0;
    bool fits = true;
    ViewHop::Flag refreshHop;
    PickNodeWatch watch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AIP_NodeComponent)
};
