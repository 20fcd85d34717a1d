/*
 * Checks what a location tells its listeners: a changed root address and its own destruction, but
 * not a new name or description. The spies note each callback as text, so one comparison covers
 * both the number of calls and their content. The other cases cover the shutdown request, the
 * default answers of a listener and the independence of a copy.
 */
#include "support/ModelFixture.h"

namespace
{
    struct RootSpy : Location::Listener
    {
        void rootAddressChanged (Location* l) override { roots.add (l->getRootOscAddress()); }
        juce::StringArray roots;
    };

    struct ComponentSpy : Comp::Component::Listener
    {
        void idChanged (Comp::Component*, const juce::String& id) override { events.add ("id " + id); }
        void willBeDeleted (Comp::Component*) override                    { events.add ("willBeDeleted"); }
        juce::StringArray events;
    };

    using LocationTest = ModelFixture;
}

TEST_F (LocationTest, OnlyARootChangeReachesLocationListeners)
{
    TestLocation loc ("/stage", "L", &controller);
    RootSpy spy;
    loc.addListener (&spy);
    // A second registration must not double the callbacks, or "/other" would be noted twice below.
    loc.addListener (&spy);

    // This is the root the constructor already set, so no callback follows.
    loc.setRootOscAddress ("/stage");
    loc.setName ("M");
    loc.setDescription ("d");
    loc.setRootOscAddress ("/other");

    EXPECT_EQ (spy.roots, juce::StringArray ("/other"));
    loc.removeListener (&spy);
    loc.removeListener (&spy);
    loc.setRootOscAddress ("/again");
    EXPECT_EQ (spy.roots.size(), 1);
}

TEST_F (LocationTest, DestroyedLocationTellsItsListenersFirstThenReadsNull)
{
    auto loc = std::make_unique<TestLocation> ("", "L", &controller);
    juce::WeakReference<Location> weak (loc.get());
    ComponentSpy spy;
    loc->addListener (&spy);

    loc.reset();

    EXPECT_EQ (spy.events, juce::StringArray ("willBeDeleted"));
    EXPECT_EQ (weak.get(), nullptr);
}

TEST_F (LocationTest, ShutdownRequestReachesEveryLocation)
{
    TestLocation other ("", "Other", &controller);
    controller.requestShutdown();

    EXPECT_EQ (location->shutdowns, 1);
    EXPECT_EQ (other.shutdowns, 1);
}

TEST_F (LocationTest, DefaultListenerTakesNoSourcesOrDestinations)
{
    RootSpy spy;
    spy.insertSourceLocation (location, true, -1);
    spy.insertDestinationLocation (location, true, -1);
    spy.setLocation (location, true);

    // The spy overrides none of these methods, so the calls above leave nothing behind to remove
    // or to return.
    EXPECT_EQ (spy.removeSourceLocation (location), -1);
    EXPECT_EQ (spy.removeDestinationLocation (location), -1);
    EXPECT_EQ (spy.getLocation(), nullptr);
}

TEST_F (LocationTest, CopyKeepsTheRootButNoListeners)
{
    location->setRootOscAddress ("/stage");
    RootSpy spy;
    location->addListener (&spy);

    std::unique_ptr<Location> copy (dynamic_cast<Location*> (location->clone()));
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getRootOscAddress(), "/stage");
    copy->setRootOscAddress ("/copy");

    EXPECT_TRUE (spy.roots.isEmpty());
    EXPECT_EQ (location->getRootOscAddress(), "/stage");
    // The spy is a local and is destroyed before the fixture's location, so it has to be taken off
    // here.
    location->removeListener (&spy);
}
