/*
 * Checks how components dispatch to a visitor, and how view-context objects are kept and written
 * to XML. The visitor records the name of the overload it was called with, so accept() can be
 * judged by a string. The derived object makes its element, lets the base class add the ID, then
 * adds its own attribute, and reads back in the same order. The host tests use keys and a count of
 * live objects to show which object is kept and when one is deleted.
 */
#include "support/EngineFixture.h"

#include "Patterns/Composite/Collection.h"
#include "Patterns/Composite/Leaf.h"
#include "Patterns/VCOHost.h"

namespace
{
    /** Names the visit operation that was called. */
    struct NamingVisitor : Visitor
    {
        juce::String last;

        juce::XmlElement* visit (Comp::Component&) override  { last = "Component"; return nullptr; }
        juce::XmlElement* visit (Comp::Composite&) override  { last = "Composite"; return nullptr; }
        juce::XmlElement* visit (Comp::Collection&) override { last = "Collection"; return nullptr; }
        juce::XmlElement* visit (Model&) override            { last = "Model"; return nullptr; }
        juce::XmlElement* visit (Location&) override         { last = "Location"; return nullptr; }

       // Makes one overload per listed type; #Type turns the type into the recorded text, so
       // QEL_IGNORE (Node) records "Node".
       #define QEL_IGNORE(Type) juce::XmlElement* visit (Type&) override { last = #Type; return nullptr; }
        QEL_IGNORE (Node) QEL_IGNORE (NodeRoot) QEL_IGNORE (OscLocation) QEL_IGNORE (OscQueryLocation)
        QEL_IGNORE (DmxLocation) QEL_IGNORE (MidiLocation) QEL_IGNORE (InternalLocation) QEL_IGNORE (Address)
        QEL_IGNORE (OscAddress) QEL_IGNORE (OscAddressRoot) QEL_IGNORE (OSCQueryAddress) QEL_IGNORE (DmxAddress)
        QEL_IGNORE (DmxAddressRoot) QEL_IGNORE (InternalAddress) QEL_IGNORE (MidiAddress) QEL_IGNORE (TypeTag)
        QEL_IGNORE (TypeTagString) QEL_IGNORE (TypeTagInstance) QEL_IGNORE (AddressInstance) QEL_IGNORE (MappingEntity)
        QEL_IGNORE (MatrixME) QEL_IGNORE (ControllerME) QEL_IGNORE (IndexPoint) QEL_IGNORE (PresetBase)
        QEL_IGNORE (NodePreset) QEL_IGNORE (AiPresetTuple) QEL_IGNORE (ControllerPreset) QEL_IGNORE (ControllerPresetTuple)
        QEL_IGNORE (MatrixPreset) QEL_IGNORE (IndexPointPresetTuple) QEL_IGNORE (GlobalPreset) QEL_IGNORE (ZombieContainer)
        QEL_IGNORE (ExpanderME) QEL_IGNORE (ExpanderTypaTagTuple) QEL_IGNORE (ExpanderBucket) QEL_IGNORE (RouterME)
        QEL_IGNORE (MidiNode) QEL_IGNORE (MidiNodeRoot) QEL_IGNORE (DmxNode) QEL_IGNORE (DmxNodeRoot)
        QEL_IGNORE (GroupController) QEL_IGNORE (Recorder) QEL_IGNORE (RecorderTake) QEL_IGNORE (RecorderMessage)
        QEL_IGNORE (TimelineLane) QEL_IGNORE (StateTimelineLane) QEL_IGNORE (GlobalTransport) QEL_IGNORE (TimelineInterpolator)
        QEL_IGNORE (KeyframeBase) QEL_IGNORE (StateKeyframe) QEL_IGNORE (MessageClip) QEL_IGNORE (ClipLane)
        QEL_IGNORE (ClipKeyframe) QEL_IGNORE (EditingLane) QEL_IGNORE (TtsEditingLane) QEL_IGNORE (TypeTagEditingLane)
       #undef QEL_IGNORE
    };

    /** A view-context object with one attribute of its own, counting live instances. */
    struct CountedVCO final : ViewContextObject
    {
        CountedVCO (const juce::String& id, Controller* c) : ViewContextObject (id, c) { ++alive; }
        ~CountedVCO() override { --alive; }

        juce::XmlElement* writeToXml (juce::XmlElement* element) override
        {
            // The base class answers null with null and makes no element, so one has to exist
            // before the base call. An element made here belongs to the caller, which is why the
            // round-trip test puts the result in a unique_ptr.
            if (element == nullptr)
                element = new juce::XmlElement (getTypeName());

            ViewContextObject::writeToXml (element);
            element->setAttribute ("Open", open);
            return element;
        }

        void readFromXml (const juce::XmlElement* element) override
        {
            ViewContextObject::readFromXml (element);
            // A missing attribute reads as false, whatever the object held before.
            open = element->getBoolAttribute ("Open");
        }

        juce::String getTypeName() const override { return "EditTreeVCO"; }

        bool open = false;
        // Shared by the whole test program, so a test that creates these objects has to bring the
        // count back to 0 for the next one.
        static inline int alive = 0;
    };

    class VisitorAndViewContext : public EngineFixture {};
}

TEST_F (VisitorAndViewContext, AcceptCallsTheVisitOfTheNearestClass)
{
    NamingVisitor visitor;
    Comp::Composite composite ("c", &controller);
    Comp::Collection collection ("l", &controller, true);
    Comp::Leaf leaf ("leaf", &controller);

    struct Case { Comp::Component* component; const char* expected; };
    const Case cases[] = {
        { &composite, "Composite" }, { &collection, "Collection" }, { &leaf, "Component" }, { model.get(), "Model" },
    };

    // The visitor is reused, and its text stays until another visit overwrites it. Neighbouring
    // cases expect different names, so an accept() that called nothing would fail. The visitor has
    // no overload for Leaf, which therefore arrives as Component.
    for (const auto& c : cases)
    {
        c.component->accept (visitor);
        EXPECT_EQ (visitor.last, c.expected);
    }
}

TEST_F (VisitorAndViewContext, BaseObjectWritesItsIdIntoAGivenElementOnly)
{
    ViewContextObject vco ("Tree1", &controller);
    EXPECT_EQ (vco.writeToXml (nullptr), nullptr);

    juce::XmlElement element ("X");
    EXPECT_EQ (vco.writeToXml (&element), &element);
    EXPECT_EQ (element.getStringAttribute ("ID"), "Tree1");

    // Reading replaces the ID even when the attribute is absent: "Tree1" becomes an empty string.
    juce::XmlElement withoutId ("X");
    vco.readFromXml (&withoutId);
    EXPECT_EQ (vco.getID(), "");
}

TEST_F (VisitorAndViewContext, ObjectWritesAndReadsBackItsState)
{
    CountedVCO written ("Tree", &controller);
    written.open = true;
    std::unique_ptr<juce::XmlElement> xml (written.writeToXml (nullptr));
    EXPECT_EQ (xml->getTagName(), "EditTreeVCO");

    CountedVCO read ({}, &controller);
    read.readFromXml (xml.get());
    EXPECT_EQ (read.getID(), "Tree");
    EXPECT_TRUE (read.open);
}

TEST_F (VisitorAndViewContext, HostKeepsManyObjectsByCaseSensitiveKey)
{
    VCOHost host;

    for (int i = 0; i < 200; ++i)
        host.setVCO ("key" + juce::String (i), std::make_unique<ViewContextObject> ("key" + juce::String (i), &controller));

    for (int i = 0; i < 200; ++i)
        ASSERT_NE (host.getVCO ("key" + juce::String (i)), nullptr) << i;

    // The loop has already stored "key1", so this key differs from an existing one by case alone
    // and must not replace it.
    host.setVCO ("Key1", std::make_unique<ViewContextObject> ("Key1", &controller));
    EXPECT_EQ (host.getVCO ("key1")->getID(), "key1");
    EXPECT_EQ (host.getVCO ("Key1")->getID(), "Key1");
    EXPECT_EQ (host.getVCO ("missing"), nullptr);
}

TEST_F (VisitorAndViewContext, ReplacingAnObjectDeletesTheOldOne)
{
    {
        // The inner scope ends the host's life before the last count. Two objects are made, so a
        // count of 1 inside means the first was deleted by the second setVCO, and 0 outside means
        // the host deleted the one it still held.
        VCOHost host;
        host.setVCO ("Tree", std::make_unique<CountedVCO> ("Tree", &controller));
        host.setVCO ("Tree", std::make_unique<CountedVCO> ("Tree", &controller)); // a duplicate ID in a file
        EXPECT_EQ (CountedVCO::alive, 1);
        EXPECT_EQ (host.getNumVCOs(), 1);
    }

    EXPECT_EQ (CountedVCO::alive, 0);
}
