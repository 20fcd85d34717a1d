#pragma once

#include "QelPropertyPanel.h"

#include "GUI/ViewHop.h"
#include "Model/Address.h"
#include "Model/Addresses/OSCQueryAddress.h"

#include <memory>
#include <vector>

class AsyncValue;

/** The panel of an address of any kind: name and namespace, the settings of its
    protocol, then echo, path, mute and description; OSC roots add the patterns of the
    model events. A new namespace root or location rebuilds the panel in a hop, after it
    let go of the Values of the former location. The OSCQuery rows and the DMX unicast
    rows are switched on and off as the connection mode, the direction and the unicast
    switch change. Message thread. */
class AddressPropertyPanel : public QelPropertyPanel,
                             public Address::Listener,
                             public OSCQueryAddress::Listener,
                             public juce::Value::Listener
{
public:
    AddressPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~AddressPropertyPanel() override;

    void setAddress (Address* address) override;

    void updateQueryRowsEnabled();
    void updateUnicastRowsEnabled();

    /** The panel title of an address kind. */
    static juce::String titleOf (int addressType);

    // Any thread: these only queue the rebuild.
    void addressNodeChanged (Address*) override     { rebuildHop.set(); }
    void addressLocationChanged (Address*) override { rebuildHop.set(); }
    void refreshRequested() override                { rebuildHop.set(); }

    void valueChanged (juce::Value& value) override;

    int getNumRebuilds() const noexcept { return rebuilds; }
    bool isRebuildPending() const noexcept { return rebuildHop.isPending(); }
    /** The choices of the "Unicast Address" row as last built. */
    const juce::StringArray& getUnicastTexts() const noexcept { return unicastTexts; }

private:
    void forgetRows() override;
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;
    using Rows = juce::Array<juce::PropertyComponent*>;

    void attachToModel (Comp::Component& object) override;
    void detachFromModel() override;
    void shownWillBeDeleted (Comp::Component&) override { detachFromModel(); }
    void rebuild();
    juce::Value* relay (Comp::Component* owner, juce::Value& modelValue);
    void add (Rows& rows, std::unique_ptr<juce::PropertyComponent> row, int height);
    void addNamespaceRow (Rows& rows, const juce::String& name, Address& a, int c);
    void addToggle (Rows& rows, juce::Value& value, const juce::String& name, const juce::String& text, int c);
    void addOscRows (Rows& rows, Address& a, int c);
    void addOscQueryRows (Rows& rows, Address& a, int c);
    void addDmxRows (Rows& rows, Address& a, int c);
    void addMidiRows (Rows& rows, Address& a, int c);
    void addCommonRows (Rows& rows, Address& a, int c);
    void addEventPatternRows (Rows& rows, Address& a, int c);
    void buildUnicastLists();
    void watch (juce::Value& modelValue);
    /** The enabling rules, after a watched Value changed (message thread). */
    void applyRules (const juce::Value& changed);

    std::vector<std::unique_ptr<AsyncValue>> relays;
    juce::StringArray channelTexts, inputDeviceTexts, outputDeviceTexts, directionTexts;
    juce::Array<juce::var> channelValues, inputDeviceValues, outputDeviceValues, directionValues;
    juce::StringArray unicastTexts;
    juce::Array<juce::var> unicastValues;
    juce::PropertyComponent* outIpRow = nullptr;
    juce::PropertyComponent* outQueryPortRow = nullptr;
    juce::PropertyComponent* unicastAddressRow = nullptr;
    juce::PropertyComponent* unicastSendingRow = nullptr;
    juce::PropertyComponent* unicastOnlyRow = nullptr;

    /** The model Values the panel listens to, each a Value of its own on the model's
        source, so that detaching reaches the Values attached to even after the address
        moved to another location. */
    std::vector<std::unique_ptr<juce::Value>> watched;
    juce::WeakReference<OSCQueryAddress> queryListenedTo;
    ViewHop::Flag rebuildHop;
    ViewHop::Flag rulesHop;
    int rebuilds = 0;

    JUCE_DECLARE_NON_COPYABLE (AddressPropertyPanel)
};
