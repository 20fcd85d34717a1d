/*
 * Builds a property panel for one address at a time and checks which rows it shows, which of them
 * are enabled and when it makes its rows again. A test takes an address from the fixture, passes
 * it to showPanel, changes model values under the model lock and then reads the row names, the
 * enabled states or the rebuild counter. Value changes are expected to act on the rows already
 * there. A new node or location is expected to cause one rebuild, and not before the message loop
 * is drained. The row helpers read the panel made by the latest showPanel call, so that call has
 * to come first.
 */
#include "PanelsFixture.h"

#include "support/MessageLoop.h"

#include "GUI/Components/PropertyPanels/AddressPropertyPanel.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "Model/Addresses/DmxAddressRoot.h"
#include "Model/Addresses/InternalAddress.h"
#include "Model/Addresses/OSCQueryAddress.h"
#include "Model/Addresses/OscAddress.h"
#include "Model/Locations/DmxLocation.h"
#include "Model/Node.h"

#include <thread>

namespace
{
    const juce::StringArray commonRows { "Echo Defaults", "R.C. Address", "Mute", "Description" };

    // Takes rows by value and extends that copy: the kind's own rows, then the four common ones,
    // then whatever follows them. The OSC root passes 6 rows before and 6 after, so 16 are
    // expected.
    juce::StringArray withCommonRows (juce::StringArray rows, const juce::StringArray& after = {})
    {
        rows.addArray (commonRows);
        rows.addArray (after);
        return rows;
    }

    class AddressPanelTest : public PanelsFixture
    {
    public:
        // Public because the lambdas in kindCases are not members of the fixture and could not
        // reach the protected addSubAddress.
        Address* add (int kind) { return addAddress (kind); }
        template <typename Sub> Address* sub (int kind) { return addSubAddress<Sub> (kind); }

    protected:
        ~AddressPanelTest() override
        {
            // The panel has to go while its address still exists. Members are destroyed in reverse
            // order of declaration, which would clear subAddresses before shown, so the order is
            // forced here.
            shown.reset();
            {
                const juce::ScopedLock sl (controller.getModelLock());
                subAddresses.clear();
            }
        }

        // A second call replaces the panel, and a reference returned earlier dangles from then on.
        AddressPropertyPanel& showPanel (Address* address)
        {
            shown = std::make_unique<AddressPropertyPanel> (&controller, &gui);
            shown->setLookAndFeel (&lookAndFeel);
            shown->setAddress (address);
            shown->setBounds (0, 0, 400, 1400);
            return *shown;
        }

        /** A sub-address of the kind below a new root of the kind (1 OSC root, 6 DMX root). */
        template <typename Sub>
        Address* addSubAddress (int rootKind)
        {
            auto* root = addAddress (rootKind);
            // The vector owns the sub-address until addAddress has returned. release() then gives
            // up ownership without freeing, which leaves a null entry in the vector, so the
            // destructor's clear() does not free the address a second time.
            subAddresses.push_back (std::make_unique<Sub> ("Sub", &controller, true));
            const juce::ScopedLock sl (controller.getModelLock());
            controller.addAddress (subAddresses.back().get(), root, -1);
            subAddresses.back().release();
            // The root was made just above, so its sub-address 0 is the new one.
            return root->getSubAddress (0);
        }

        juce::StringArray rowNames() { return rowNamesOf (shown->getPropertyPanel()); }
        juce::PropertyComponent* row (const juce::String& name) { return rowNamed (shown->getPropertyPanel(), name); }

        // A missing row counts as disabled but also records a failure, so an EXPECT_FALSE on a
        // misspelt row name cannot pass unnoticed.
        bool enabled (const juce::String& name)
        {
            auto* r = row (name);
            EXPECT_NE (r, nullptr) << name;
            return r != nullptr && r->isEnabled();
        }

        std::unique_ptr<AddressPropertyPanel> shown;
        std::vector<std::unique_ptr<Address>> subAddresses;
    };

    struct KindCase
    {
        const char* what;
        // A function instead of an address, because the table is filled during static
        // initialisation, when no fixture or controller exists yet.
        std::function<Address* (AddressPanelTest&)> make;
        juce::StringArray rows;

        // GoogleTest finds this overload by argument-dependent lookup and prints the case name in
        // failure messages.
        friend void PrintTo (const KindCase& c, std::ostream* os) { *os << c.what; }
    };
}

namespace
{
    // Rows are listed in panel order, since the arrays are compared element by element. "OSC" and
    // "OSC root" pass the same constant; what separates them is that the first is put below a new
    // root. The table uses commonRows during its own initialisation, so commonRows has to stay
    // defined above it in this file.
    const KindCase kindCases[] = {
        { "OSC", [] (AddressPanelTest& t) { return t.template sub<OscAddress> (Address::oscAddress); },
          withCommonRows ({ "OSC Address", "Name", "Namespace", "Address Part" }) },
        { "MIDI", [] (AddressPanelTest& t) { return t.add (Address::midiAddress); },
          withCommonRows ({ "MIDI Address", "Name", "Midi Namespace", "Address Part", "Input Device", "Input Channel",
                            "Output Device", "Output Channel" }) },
        { "internal", [] (AddressPanelTest& t) { return t.add (Address::internalAddress); },
          withCommonRows ({ "", "Name", "Namespace" }) },
        { "OSC root", [] (AddressPanelTest& t) { return t.add (Address::oscAddress); },
          withCommonRows ({ "OSC Root Address", "Name", "Namespace", "Location", "Address Part", "Echo" },
                          { "Reset A.P.", "Added A.P.", "Removed A.P.", "Moved A.P.", "Renamed A.P.", "Query A.P." }) },
        { "OSCQuery", [] (AddressPanelTest& t) { return t.add (Address::oscQueryAddress); },
          withCommonRows ({ "OSC Query Address", "Name", "Namespace", "Status", "Out IP", "Out Query Port",
                            "Out OSC Port", "In OSC Port", "Echo" }) },
        { "DMX", [] (AddressPanelTest& t) { return t.template sub<DmxAddress> (Address::dmxAddress); },
          withCommonRows ({ "DMX Address", "Name", "DMX Namespace", "Address Part", "Address Offset" }) },
        { "DMX root", [] (AddressPanelTest& t) { return t.add (Address::dmxAddress); },
          withCommonRows ({ "DMX Address Root", "Name", "DMX Namespace", "Address Part", "Address Offset", "Direction",
                            "DMX Universe", "DMX Priority", "Unicast Sending", "Unicast Only", "Unicast Address",
                            "Echo" }) },
    };
}

// Adds the parameter to the plain fixture, so that TEST_F can go on using AddressPanelTest without
// one.
class AddressPanelKinds : public AddressPanelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P (AddressPanelKinds, RowsOfTheKind)
{
    auto* address = GetParam().make (*this);
    ASSERT_NE (address, nullptr);
    showPanel (address);
    EXPECT_EQ (rowNames(), GetParam().rows);
    paintHeadless (*shown);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so "OSC root"
// becomes "OSC_root".
INSTANTIATE_TEST_SUITE_P (Kinds, AddressPanelKinds, ::testing::ValuesIn (kindCases),
                          [] (const auto& info) { return juce::String (info.param.what).replaceCharacter (' ', '_').toStdString(); });

TEST_F (AddressPanelTest, OscQueryHostAndQueryPortOnlyInManualMode)
{
    auto* query = dynamic_cast<OSCQueryAddress*> (addAddress (Address::oscQueryAddress));
    // Set before the panel exists, so the first checks cover the state a new panel starts with and
    // the later ones cover changes to a shown panel.
    query->getZeroconfDeviceValue() = "SomeDevice";
    auto& panel = showPanel (query);
    const auto rebuilds = panel.getNumRebuilds();

    EXPECT_FALSE (enabled ("Out IP"));
    EXPECT_FALSE (enabled ("Out Query Port"));
    EXPECT_TRUE (enabled ("Out OSC Port"));

    // No drain stands between the assignment and the checks, so the rows have to follow the value
    // at once.
    query->getZeroconfDeviceValue() = "Manual";
    EXPECT_TRUE (enabled ("Out IP"));
    EXPECT_TRUE (enabled ("Out Query Port"));

    query->getZeroconfDeviceValue() = "Other";
    EXPECT_FALSE (enabled ("Out IP"));
    EXPECT_FALSE (enabled ("Out Query Port"));
    EXPECT_TRUE (enabled ("In OSC Port"));
    // An unchanged counter shows that the rows were switched in place and not made again.
    EXPECT_EQ (panel.getNumRebuilds(), rebuilds);
}

TEST_F (AddressPanelTest, UnicastRowsFollowDirectionAndUnicastSwitch)
{
    auto* root = dynamic_cast<DmxAddressRoot*> (addAddress (Address::dmxAddress));
    auto* location = root->getDmxLocation();
    ASSERT_NE (location, nullptr);
    showPanel (root);

    // The lock is released when the lambda returns, before states() looks at the rows.
    auto set = [&] (juce::Value& v, const juce::var& x)
    {
        const juce::ScopedLock sl (controller.getModelLock());
        v = x;
    };
    auto states = [&]
    {
        return std::vector<bool> { enabled ("Unicast Sending"), enabled ("Unicast Only"), enabled ("Unicast Address") };
    };

    // The three flags in expected stand in the order states() returns them: sending, only,
    // address.
    struct Step { int direction; bool unicast; std::vector<bool> expected; };
    // Direction 2 disables all three rows whatever the switch says. With 1 or 3, "Unicast Sending"
    // is enabled and the other two also need the switch: { 1, false } gives true, false, false and
    // { 1, true } gives three times true. Steps run on the same panel, so the first to the second
    // changes the switch alone, while the second to the third changes both values.
    const Step steps[] = {
        { 2, false, { false, false, false } },
        { 2, true,  { false, false, false } },
        { 1, false, { true, false, false } },
        { 1, true,  { true, true, true } },
        { 3, false, { true, false, false } },
        { 3, true,  { true, true, true } },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.direction) + (step.unicast ? " unicast" : " multicast"));
        set (location->getEnableUnicastValue(), step.unicast);
        set (root->getDirectionValue(), step.direction);
        EXPECT_EQ (states(), step.expected);
    }
}

TEST_F (AddressPanelTest, RebuildsGiveTheSameUnicastList)
{
    auto* root = dynamic_cast<DmxAddressRoot*> (addAddress (Address::dmxAddress));
    auto& panel = showPanel (root);
    // A copy, so the rebuilds below cannot alter what they are compared with.
    const auto first = panel.getUnicastTexts();
    root->getDmxLocation()->updateNetworkInterfaces();
    const auto interfaces = root->getDmxLocation()->getNetworkInterfaces();

    // Two rebuilds in a row would show texts being added to the old list instead of replacing it.
    panel.refreshProperties();
    panel.refreshProperties();
    EXPECT_EQ (panel.getUnicastTexts(), first);
    // One text for each interface plus "None" at the front: 3 interfaces give 4 texts. The search
    // from index 1 makes sure that "None" does not occur again.
    EXPECT_EQ (first.size(), static_cast<int> (interfaces.size()) + 1);
    EXPECT_EQ (first[0], "None");
    EXPECT_EQ (first.indexOf ("None", false, 1), -1);
}

TEST_F (AddressPanelTest, NodeOrLocationAssignmentRebuildsOnceInTheHop)
{
    auto* root = addAddress (Address::oscAddress);
    auto* otherRoot = new NodeRoot ("Other", 1, 3, &controller, true);
    model->insertNodeRoot (otherRoot, -1);
    auto* firstRoot = root->getNode();
    auto& panel = showPanel (root);
    const auto rebuilds = panel.getNumRebuilds();
    // A SafePointer turns null when its component is deleted. It proves that the row objects were
    // replaced, which equal row names could not show.
    juce::Component::SafePointer<juce::PropertyComponent> firstName (row ("Name"));

    {
        // Two assignments that end on the node they started from. One rebuild is still expected,
        // so the requests are merged, and returning to the old node does not cancel them.
        const juce::ScopedLock sl (controller.getModelLock());
        root->setNode (otherRoot, true);
        root->setNode (firstRoot, true);
    }
    EXPECT_EQ (panel.getNumRebuilds(), rebuilds) << "not inside the callback";
    EXPECT_NE (firstName.getComponent(), nullptr);
    drain();
    EXPECT_EQ (panel.getNumRebuilds(), rebuilds + 1);
    EXPECT_EQ (firstName.getComponent(), nullptr) << "the rows were made again";
}

TEST_F (AddressPanelTest, LocationReplacedOnAnotherThreadRebuildsOnceOnTheMessageThread)
{
    auto* root = dynamic_cast<DmxAddressRoot*> (addAddress (Address::dmxAddress));
    auto& panel = showPanel (root);
    const auto rebuilds = panel.getNumRebuilds();
    auto replacement = factory.createLocation (Location::dmx);
    auto* newLocation = dynamic_cast<DmxLocation*> (replacement.get());
    ASSERT_NE (newLocation, nullptr);

    // The loader takes the model lock itself. The test thread must not hold it across join(), or
    // the two would wait for each other.
    std::thread loader ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        root->setLocation (newLocation, true);
    });
    loader.join();

    // The test thread was blocked in join() and has not drained messages since, so the rebuild may
    // be requested but not yet done.
    EXPECT_TRUE (panel.isRebuildPending());
    EXPECT_EQ (panel.getNumRebuilds(), rebuilds);
    drain();
    EXPECT_EQ (panel.getNumRebuilds(), rebuilds + 1);
    EXPECT_EQ (root->getLocation(), newLocation);

}

TEST_F (AddressPanelTest, AfterANewLocationThePanelFollowsOnlyTheNewOnesValues)
{
    auto* root = dynamic_cast<DmxAddressRoot*> (addAddress (Address::dmxAddress));
    auto* oldLocation = root->getDmxLocation();
    showPanel (root);
    auto replacement = factory.createLocation (Location::dmx);
    auto* newLocation = dynamic_cast<DmxLocation*> (replacement.get());
    ASSERT_NE (newLocation, nullptr);

    auto set = [&] (juce::Value& v, const juce::var& x)
    {
        const juce::ScopedLock sl (controller.getModelLock());
        v = x;
    };
    // Direction 1 leaves "Unicast Address" to the unicast switch alone. Both switches start at
    // false, so setting either to true later is a real change.
    set (root->getDirectionValue(), 1);
    set (oldLocation->getEnableUnicastValue(), false);
    set (newLocation->getEnableUnicastValue(), false);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        root->setLocation (newLocation, true);
    }
    drain();
    ASSERT_EQ (root->getLocation(), newLocation);
    // Read after the drain, so that notifications caused by the replacement are already counted.
    const int changes = owner.changeCount.load();

    set (oldLocation->getEnableUnicastValue(), true);
    EXPECT_EQ (owner.changeCount, changes) << "the former location's Values are let go";
    // With direction 1 this row would be enabled if the panel still listened to the old location.
    EXPECT_FALSE (enabled ("Unicast Address"));

    set (newLocation->getEnableUnicastValue(), true);
    // Only an increase is required, as one change may notify more than once.
    EXPECT_GT (owner.changeCount, changes);
    EXPECT_TRUE (enabled ("Unicast Address"));

}

TEST_F (AddressPanelTest, Screenshots)
{
    const std::pair<const char*, Address*> panels[] = {
        { "address-panel-osc", addAddress (Address::oscAddress) },
        { "address-panel-dmx-root", addAddress (Address::dmxAddress) },
        { "address-panel-oscquery", addAddress (Address::oscQueryAddress) },
    };

    for (const auto& [name, address] : panels)
    {
        // Each turn replaces the panel of the turn before, so its picture has to be written within
        // the turn.
        auto& panel = showPanel (address);
        panel.setSize (400, 1150);
        MessageLoop::pumpFor (30);   // the number fields show their values asynchronously
        writePanelScreenshot (panel, name);
    }
}

TEST_F (AddressPanelTest, DeletedAddressKeepsTheRowsUntilTheNextRebuild)
{
    // Held by the test and not added to the model, so it can be deleted directly while the panel
    // shows it.
    auto loose = std::make_unique<InternalAddress> ("Loose", &controller, true);
    auto& panel = showPanel (loose.get());
    const auto rows = rowNames().size();

    {
        const juce::ScopedLock sl (controller.getModelLock());
        loose.reset();
    }
    EXPECT_EQ (rowNames().size(), rows);
    // The refresh finds no address any more and leaves the panel without rows, where the deletion
    // alone had left them as they were.
    panel.refreshProperties();
    EXPECT_TRUE (rowNames().isEmpty());
}
