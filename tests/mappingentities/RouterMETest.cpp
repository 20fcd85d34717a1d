/*
 * Runs a router entity against real locations, where messages from a listed source should leave
 * through every listed destination. The tests reach it by direct calls, through the controller's
 * forwarder and through undoable commands, then look at what each destination sent and at the
 * order of the two location lists. A spy listener logs the router's callbacks as text. The
 * fixture's destructor still uses the router, so a test that removes it has to put another in its
 * place.
 */
#include "support/ModelFixture.h"

#include "Model/Locations/InternalLocation.h"
#include "Model/MappingEntities/RouterME.h"
#include "OSC/OscMessageForwarder.h"
#include "Operations/Commands/AssignLocation.h"
#include "Operations/Commands/DeAssignLocationFromRouter.h"
#include "Patterns/Composite/Collection.h"

namespace
{
    // Turns each callback into one line of text, so a single comparison checks which callbacks
    // came, for which location and in what order.
    struct RouterSpy final : RouterME::Listener
    {
        // A null location is logged as "null", so it shows up as a mismatch in the comparison
        // instead of being dereferenced.
        static juce::String nameOf (Location* l) { return l != nullptr ? l->getName() : juce::String ("null"); }

        void sourceLocationAdded (Location* l) override        { lines.add ("sourceAdded " + nameOf (l)); }
        void sourceLocationRemoved (Location* l) override      { lines.add ("sourceRemoved " + nameOf (l)); }
        void destinationLocationAdded (Location* l) override   { lines.add ("destinationAdded " + nameOf (l)); }
        void destinationLocationRemoved (Location* l) override { lines.add ("destinationRemoved " + nameOf (l)); }

        juce::StringArray lines;
    };

    /** A router in "Controllers" and the locations A (the fixture's, where Dev lives), B and C. */
    class RouterEntityTest : public ModelFixture
    {
    protected:
        RouterEntityTest()
        {
            location->setName ("A");
            b = addLocation ("B");
            c = addLocation ("C");
            router = new RouterME ("Router", &controller, true);
            model->insertMappingEntity (router, -1);
            router->addListener (&spy);
        }

        // The spy is a member and is destroyed before the base fixture, so it has to be
        // unregistered here, while it still exists. This needs a live router at the end of each
        // test.
        ~RouterEntityTest() override { router->removeListener (&spy); }

        TestLocation* addLocation (const juce::String& name)
        {
            auto* l = new TestLocation ("", name, &controller);
            model->insertLocation (l, -1);
            return l;
        }

        // Copies the child pointers in list order, so one EXPECT_EQ checks both content and order.
        // The array is a snapshot and does not follow later changes to the list.
        static juce::Array<Comp::Component*> itemsOf (Comp::Component* list)
        {
            juce::Array<Comp::Component*> items;

            for (int i = 0; i < list->getNumChildren(); ++i)
                items.add (list->getChild (i));

            return items;
        }

        juce::Array<Comp::Component*> sources() const      { return itemsOf (router->getSourceLocations()); }
        juce::Array<Comp::Component*> destinations() const { return itemsOf (router->getDestinationLocations()); }

        /** Removes a location as the location tree's deletion does, undoably. */
        void deleteLocation (Location* l)
        {
            // The two lambdas share this number: doing the removal stores the index the location
            // had, and undoing it puts the location back at that index. Each lambda holds its own
            // copy of the pointer, so the value must live on the heap. A redo stores the index
            // afresh.
            auto index = std::make_shared<int> (-1);
            commands().perform (std::make_unique<UndoableOperation> (&controller,
                [this, l, index] { *index = controller.removeLocation (l); return true; },
                [this, l, index] { controller.addLocation (l, *index); return true; }));
            // Closes the undo step, so one undo() reverts the removal together with what the
            // router did in response.
            commands().commit();
        }

        void undo() { commands().undo(); drain(); }
        void redo() { commands().redo(); drain(); }

        TestLocation *b = nullptr, *c = nullptr;
        RouterME* router = nullptr;
        RouterSpy spy;
    };
}

TEST_F (RouterEntityTest, SendsWhatItsSourcesOfferThroughEveryDestination)
{
    // Only the source is listed at first, so the first call is refused for lack of a destination.
    router->insertSourceLocation (location, true, -1);
    const juce::Array<juce::var> values { 1, 2.5f, "three" };

    EXPECT_FALSE (router->handleMessage ("/a", "ifs", values, location, nullptr, 7)) << "no destination yet";

    router->insertDestinationLocation (b, true, -1);
    router->insertDestinationLocation (c, true, -1);
    EXPECT_TRUE (router->handleMessage ("/a", "ifs", values, location, nullptr, 7));
    EXPECT_FALSE (router->handleMessage ("/a", "ifs", values, b, nullptr, 7)) << "B is no source";
    EXPECT_FALSE (router->handleMessage ("/a", "ifs", values, nullptr, nullptr, 7));

    for (auto* destination : { b, c })
    {
        // Exactly one message per destination: the accepted call got through once, and the three
        // refused ones left nothing behind.
        const auto sent = destination->takeSent();
        ASSERT_EQ (sent.size(), 1u) << destination->getName();
        EXPECT_EQ (sent[0].address, "/a");
        EXPECT_EQ (sent[0].typeTags, "ifs");
        EXPECT_EQ (sent[0].arguments, values);
        // The message leaves with the destination as its source, not A, while address, type tags,
        // arguments and time tag are passed on unchanged.
        EXPECT_EQ (sent[0].source, destination);
        EXPECT_EQ (sent[0].timeTag, 7u);
    }

    // Handling messages notifies no listener; the log holds just the three insertions, in call
    // order.
    EXPECT_EQ (spy.lines, (juce::StringArray { "sourceAdded A", "destinationAdded B", "destinationAdded C" }));
}

TEST_F (RouterEntityTest, TheRouterOffersItKnownAndUnknownMessages)
{
    router->insertSourceLocation (location, true, -1);
    router->insertDestinationLocation (b, true, -1);
    auto& road = controller.getForwarderHandle();

    // Unknown at A: the monitor path offers it.
    road.forwardMessage ("/unknown", "i", { 5 }, location, 1, OscMessageForwarder::received, OscMessageForwarder::input,
                         OscMessageForwarder::sendOut);
    auto sent = b->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].address, "/unknown");

    // An instance about to send through A: the router takes the values, A sends nothing.
    auto* tts = makeSignature ("f");
    makeInstance (tts, AddressInstance::sourceSide);
    auto* outgoing = makeInstance (tts, AddressInstance::destinationSide);
    outgoing->getTypeTagInstance (0)->setTrigger (true);

    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        outgoing->getTypeTagInstance (0)->setValue (0.5, false);
    }

    // takeSent() also emptied B's record after the first message, so a size of 1 here counts the
    // new message alone.
    sent = b->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].address, "/x/y");
    EXPECT_TRUE (location->takeSent().empty());
}

TEST_F (RouterEntityTest, AssigningAndDeAssigningLocationsIsUndoable)
{
    // The three assignments are committed together and form one undo step. Each one appends, which
    // gives the destinations B, C.
    commands().perform (std::make_unique<AssignLocation> (&controller, AssignLocation::source, location, router));
    commands().perform (std::make_unique<AssignLocation> (&controller, AssignLocation::destination, b, router));
    commands().perform (std::make_unique<AssignLocation> (&controller, AssignLocation::destination, c, router));
    commands().commit();
    EXPECT_EQ (sources(), (juce::Array<Comp::Component*> { location }));
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { b, c }));

    commands().perform (std::make_unique<DeAssignLocationFromRouter> (&controller, AssignLocation::destination, b, router));
    commands().commit();
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { c }));
    // B was at index 0 and must return there. Appending it instead would give C, B.
    undo();
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { b, c }));

    // A location the router does not list comes back into no list.
    commands().perform (std::make_unique<DeAssignLocationFromRouter> (&controller, AssignLocation::source, c, router));
    commands().commit();
    undo();
    EXPECT_EQ (sources(), (juce::Array<Comp::Component*> { location }));

    // Other directions do nothing.
    commands().perform (std::make_unique<AssignLocation> (&controller, 4, c, router));
    commands().perform (std::make_unique<DeAssignLocationFromRouter> (&controller, 1, b, router));
    commands().commit();
    EXPECT_EQ (sources().size() + destinations().size(), 3);

    // Reverts the step that changed nothing. That step must still be in the history, or this undo
    // would reach back and take out the three assignments, and the list C, B expected below could
    // not come about.
    undo();

    // Undo of an assignment takes the location out again; redo appends it again.
    commands().perform (std::make_unique<DeAssignLocationFromRouter> (&controller, AssignLocation::destination, b, router));
    commands().commit();
    // Committed apart from the removal before it, so the next undo takes back this assignment
    // alone and leaves just C.
    commands().perform (std::make_unique<AssignLocation> (&controller, AssignLocation::destination, b, router));
    commands().commit();
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { c, b }));
    undo();
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { c }));
    redo();
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { c, b }));
}

TEST_F (RouterEntityTest, ADeletedLocationLeavesTheListsInTheSameUndoStep)
{
    auto* d = addLocation ("D");

    // Gives the destinations B, C, D and, below, the sources D, B. The differing orders show
    // whether each list restores its own index.
    for (auto* l : { b, c, d })
        router->insertDestinationLocation (l, true, -1);

    router->insertSourceLocation (d, true, -1);
    router->insertSourceLocation (b, true, -1);
    // Drops the lines from the setup, so the log holds only what the deletion causes.
    spy.lines.clear();

    deleteLocation (c);
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { b, d }));
    // C was only a destination, yet the router reports its removal for both sides. A listener must
    // therefore accept the removal of a location it never had on that side.
    EXPECT_EQ (spy.lines, (juce::StringArray { "sourceRemoved C", "destinationRemoved C" }));

    undo();
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { b, c, d })) << "back at index 1";
    EXPECT_EQ (sources(), (juce::Array<Comp::Component*> { d, b })) << "and into no other list";

    // Undo and redo replay the step; the deletion pushes nothing of its own meanwhile.
    redo();
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { b, d }));
    EXPECT_EQ (commands().getNumPending(), 0);
    // Brings C back, so the part on D starts again from the full lists.
    undo();

    // A location on both sides is heard of until it leaves both.
    deleteLocation (d);
    EXPECT_EQ (sources(), (juce::Array<Comp::Component*> { b }));
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { b, c }));
    undo();
    EXPECT_EQ (sources(), (juce::Array<Comp::Component*> { d, b }));
    EXPECT_EQ (destinations(), (juce::Array<Comp::Component*> { b, c, d }));

    // This is a new deletion, not a redo, so it checks that the router follows D again after the
    // undo put it back.
    deleteLocation (d);
    EXPECT_EQ (sources(), (juce::Array<Comp::Component*> { b }));
}

TEST_F (RouterEntityTest, AGoneRouterIsForgottenByItsLocations)
{
    router->insertSourceLocation (location, true, -1);
    router->insertDestinationLocation (b, true, -1);
    // The spy is taken off first, because the router pointer is not used again once the model has
    // removed the router.
    router->removeListener (&spy);
    model->removeMappingEntity (router, true, true);
    router = nullptr;

    // Deleting the locations later reaches no router.
    controller.removeLocation (b);
    controller.removeLocation (location);
    // A router that still followed these locations would push commands to take them out of its
    // lists, so nothing may be pending.
    EXPECT_EQ (commands().getNumPending(), 0);
    // Once removed from the controller, the two locations belong to the test, which deletes them
    // at the end of the scope.
    std::unique_ptr<Location> removedB (b), removedA (location);

    // The fixture's destructor calls removeListener() on the router, so a live one has to stand
    // here again.
    router = new RouterME ("Router", &controller, true);
    model->insertMappingEntity (router, -1);
    router->addListener (&spy);
}

TEST_F (RouterEntityTest, AnInternalLocationThatIsItsOwnDestinationStopsWithOneWarning)
{
    // Being both source and destination, this location feeds each message the router sends through
    // it back to the router. Only the depth limit ends the loop.
    auto* loop = new InternalLocation ("", "Loop", &controller);
    model->insertLocation (loop, -1);
    router->insertSourceLocation (loop, true, -1);
    router->insertDestinationLocation (loop, true, -1);
    // Another mapping entity that records each offer made to it, so its number of offers tells how
    // often the message came round.
    auto* counter = new OfferedEntity ("Counter", &controller);
    model->insertMappingEntity (counter, -1);

    // Both messages run into the limit, which is what makes a single warning for the two
    // meaningful. The offers are cleared each time so that the bounds apply to one message.
    for (int message = 0; message < 2; ++message)
    {
        counter->offers.clear();
        loop->sendMessage ("/again", "i", { message }, loop, 1, nullptr);

        // It goes back through itself, a bounded number of times.
        EXPECT_GT (counter->offers.size(), 1);
        // Leaves room for the first pass plus one for each permitted level of routing.
        EXPECT_LE (counter->offers.size(), OscMessageForwarder::maxRoutingDepth + 1);
    }

    // The console entries are examined after the GUI queue has been processed, and the count
    // covers both messages.
    controller.processGuiQueue (1.0e9);
    int warnings = 0;

    for (auto& entry : owner.consoleEntries)
        if (entry->message.contains ("Routing stopped"))
            ++warnings;

    EXPECT_EQ (warnings, 1);
}
