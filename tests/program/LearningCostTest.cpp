/*
 * Checks that the address lookup index keeps up with learning at a small, steady cost and stays
 * equal to one built from scratch. The tests send messages in through receive, drain the queues
 * and then ask the checker for its up-to-date index. One compares the entries touched per address
 * in a small and in a grown model; another makes 400 random changes and compares the kept index
 * after each one. The timing test is disabled by default and prints its figures.
 */
#include "support/LearningFixture.h"

#include "Model/Address.h"
#include "Model/AddressInstance.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Program/AddressLookupIndex.h"

#include <iostream>

namespace
{
    /** A device address bound to its namespace on the input's location, and the
        program's controller entity, which follows every address: what a show has when
        a device sends addresses its namespace lacks. */
    class LearningCost : public LearningFixture
    {
    protected:
        LearningCost()
        {
            builder().setLimits ({ 64, 255, 1000000, 1000000 });
            settings.switchOffIncomingLog();
            device = addNamespace ("Desk");
            deviceAddress = addRootAddress ("Desk", loc);
            deviceAddress->setNode (device, true);
            controller.addMappingEntity (new ControllerME ("Global Editor", &controller, true), -1);
        }

        /** Milliseconds to learn count new addresses. */
        double learn (int first, int count)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();

            for (int i = first; i < first + count; ++i)
                receive ("/fader/" + juce::String (i), "f", { 0.5 });

            // Inside the measured time, so that work the messages leave in the queues is counted
            // too.
            drain();
            return juce::Time::getMillisecondCounterHiRes() - start;
        }

        // Bringing the index up to date comes first, so the counters include the changes made so
        // far. They are returned by reference and go on counting.
        const AddressLookupIndex::Cost& indexCost() { return checker.getUpToDateLookupIndex().getCost(); }

        /** The kept index, line by line, beside one built afresh from the model. */
        void expectIndexEqualsRebuild (const juce::String& step)
        {
            const auto kept = checker.getUpToDateLookupIndex().describeEntries();
            // A separate index, so that the rebuild neither replaces the kept one nor adds to its
            // cost.
            AddressLookupIndex fresh;
            fresh.rebuild (*model, 0);
            const auto rebuilt = fresh.describeEntries();
            EXPECT_EQ (kept.joinIntoString ("\n"), rebuilt.joinIntoString ("\n")) << "after " << step;
        }

        NodeRoot* device = nullptr;
        OscAddressRoot* deviceAddress = nullptr;
    };

    // Visits a node before the nodes below it and leaves out the starting item. Sub-items that are
    // not nodes are skipped together with what is below them, and a null start visits nothing. The
    // loop goes by index, so the visitor must not add or remove items.
    template <typename Visit>
    void forEachNodeBelow (Comp::Component* node, Visit&& visit)
    {
        for (int i = 0; node != nullptr && i < node->getNumSubItems(); ++i)
            if (auto* sub = dynamic_cast<Node*> (node->getSubItem (i)))
            {
                visit (sub);
                forEachNodeBelow (sub, visit);
            }
    }

    // Visits the address itself first and then its sub-addresses in order. The walk that checks
    // the found instances depends on this order.
    template <typename Visit>
    void forEachAddressBelow (Address* address, Visit&& visit)
    {
        visit (address);

        for (int i = 0; i < address->getNumSubAddresses(); ++i)
            forEachAddressBelow (address->getSubAddress (i), visit);
    }

    // An item counts as within itself, so the check also refuses to move a node into itself. A
    // null item is within nothing.
    bool isWithin (Comp::Component* item, Comp::Component* ancestor)
    {
        for (auto* p = item; p != nullptr; p = p->getParent())
            if (p == ancestor)
                return true;

        return false;
    }
}

// Prints what learning 500 addresses costs as the learnt namespace grows; run with
// --gtest_also_run_disabled_tests.
TEST_F (LearningCost, DISABLED_MeasureLearningAsTheModelGrows)
{
    constexpr int batch = 500;

    // Learning stands before the index counts in the output, and C++17 evaluates the chain from
    // left to right, so the figures include the batch just learnt.
    for (int learnt = 0; learnt < 4000; learnt += batch)
        std::cout << learnt << " learnt: " << learn (learnt, batch) << " ms for the next " << batch
                  << " (index: " << indexCost().rebuilds << " rebuilds, " << indexCost().entriesTouched << " entries touched)" << std::endl;

    EXPECT_NE (findInstance ("/fader/3999", "f"), nullptr);
}

TEST_F (LearningCost, TheIndexTouchesAFewEntriesPerLearntAddressWhateverTheModelsSize)
{
    constexpr int batch = 50;

    const auto costOfNextBatch = [this] (int first)
    {
        // The first batch is not measured, so one-off costs of the first addresses do not fall
        // into the figure.
        learn (first, batch);
        // Copied, not bound to the reference, or before and after would be the same counters.
        const auto before = indexCost();
        learn (first + batch, batch);
        const auto after = indexCost();
        EXPECT_EQ (after.rebuilds, before.rebuilds) << "learning must not rebuild the index";
        return (after.entriesTouched - before.entriesTouched) / batch;
    };

    const auto small = costOfNextBatch (0);
    // The first call used addresses 0 to 99 and this adds 100 to 799. The second measurement then
    // starts at 800, warms up on 50 and measures 850 to 899.
    learn (2 * batch, 700);
    const auto large = costOfNextBatch (2 * batch + 700);

    EXPECT_LE (small, 8);
    EXPECT_LE (large, small) << "with 800 learnt addresses, against " << small << " with 50";
    EXPECT_NE (findInstance ("/fader/" + juce::String (899), "f"), nullptr);
}

TEST_F (LearningCost, TheKeptIndexEqualsARebuildUnderLearningAndEdits)
{
    // The fixed seed repeats the same steps in every run, so a failing step can be reached again.
    juce::Random random (20261227);
    const juce::StringArray parts { "fader", "knob", "Ab", "x" };
    const juce::StringArray typeStrings { "f", "i", "ff", "s" };

    // A second tree with a sub-address on the namespace, and a third with none: the trees
    // share addresses, so the order within a key matters as trees move and parts change.
    auto* second = addRootAddress ("Second", loc);
    second->setNode (device, true);
    auto* sub = addSubAddress ("Sub", second, "sub");
    sub->setNode (device, true);
    addRootAddress ("Third", loc, "three");

    // Keeps some removed nodes alive, so the index has to forget a node because it was removed,
    // not because it was deleted.
    std::vector<std::unique_ptr<Comp::Component>> keptAside;
    int learnt = 0;

    // The nodes are gathered into a list of their own first, because the steps change the tree.
    const auto learnedNodes = [this]
    {
        juce::Array<Node*> nodes;
        forEachNodeBelow (device, [&nodes] (Node* n) { nodes.add (n); });
        return nodes;
    };

    const auto addresses = [this]
    {
        juce::Array<Address*> found;

        for (int i = 0; i < model->getNumAddresses(); ++i)
            forEachAddressBelow (model->getAddress (i), [&found] (Address* a) { found.add (a); });

        return found;
    };

    // The list must not be empty, as nextInt needs a bound above zero. Without learnt nodes the
    // switch below takes case 0, which does not pick from them.
    const auto pick = [&random] (const auto& items) { return items[random.nextInt (items.size())]; };

    for (int step = 0; step < 400; ++step)
    {
        auto nodes = learnedNodes();
        juce::String did;

        switch (nodes.isEmpty() ? 0 : random.nextInt (14))
        {
            case 0: case 1: case 2: case 3:
            {
                const auto address = "/" + pick (parts) + "/" + juce::String (learnt++);
                // About one message in four comes without a location.
                receive (address, pick (typeStrings), {}, random.nextInt (4) == 0 ? nullptr : loc);
                did = "learning " + address;
                break;
            }
            case 4:
            {
                // A known node under a new signature.
                const auto address = "/" + pick (parts) + "/" + juce::String (random.nextInt (juce::jmax (1, learnt)));
                // The jmax above keeps the bound of nextInt at 1 or more while nothing has been
                // learnt.
                receive (address, "ifs");
                did = "learning " + address + " ifs";
                break;
            }
            case 5:
                // Four parts with a digit from 0 to 7 give only 32 names, so different nodes often
                // end up sharing one.
                pick (nodes)->setName (pick (parts) + juce::String (random.nextInt (8)));
                did = "renaming a node";
                break;
            case 6:
            {
                auto* node = pick (nodes);
                Node* target = random.nextBool() ? static_cast<Node*> (device) : pick (nodes);

                // A node must not go below itself, which would cut its branch off from the tree.
                // The position is -1, 0 or 1.
                if (! isWithin (target, node))
                    controller.moveNode (node, target, random.nextInt (3) - 1);

                did = "moving a node";
                break;
            }
            case 7:
            {
                auto* node = pick (nodes);
                controller.removeNode (node);

                // After the removal the node belongs to this test, which either deletes it at once
                // or keeps it until the end.
                if (random.nextBool())
                    delete node;
                else
                    keptAside.emplace_back (node);

                did = "removing a node";
                break;
            }
            case 8:
            {
                auto* node = pick (nodes);

                if (node->getNumTypeTagStrings() > 0)
                {
                    auto* tts = node->getTypeTagString (random.nextInt (node->getNumTypeTagStrings()));

                    // A tag is only taken away when another remains, so this case never empties a
                    // signature; that is left to the next case.
                    if (tts->getNumTypeTags() > 1 && random.nextBool())
                    {
                        controller.removeTypeTag (tts->getTypeTag (0), true);
                    }
                    else
                    {
                        auto* tag = new TypeTag (0.0, "TT", &controller);
                        // Only the first letter is used, since a tag has a single type: "ff" gives
                        // "f".
                        tag->setType (pick (typeStrings).substring (0, 1));
                        controller.addTypeTag (tag, tts);
                    }
                }

                did = "changing a signature";
                break;
            }
            case 9:
            {
                auto* node = pick (nodes);

                if (node->getNumTypeTagStrings() > 0)
                    controller.removeTypeTagString (node->getTypeTagString (0), true);

                did = "removing a signature";
                break;
            }
            case 10:
            {
                auto all = addresses();
                auto* address = pick (all);

                // The sub-address is left where it is, because the last case relies on it still
                // being one.
                if (address != sub)
                    controller.moveAddress (address, nullptr, random.nextInt (model->getNumAddresses()));

                did = "moving an address";
                break;
            }
            case 11:
            {
                auto all = addresses();
                auto* address = pick (all);

                if (address->getNumAddressInstances() > 0)
                    address->getAddressInstance (random.nextInt (address->getNumAddressInstances()))->requestDeletion();

                did = "deleting an instance";
                break;
            }
            case 12:
                loc->setRootOscAddress (random.nextBool() ? juce::String() : pick (parts));
                did = "changing the location's root";
                break;
            default:
                sub->setAddressPart (random.nextBool() ? juce::String() : pick (parts));
                did = "changing a sub-address's part";
                break;
        }

        // Requested deletions and queued changes must have taken effect before the two indexes are
        // compared.
        drain();
        expectIndexEqualsRebuild (juce::String (step) + ": " + did);

        // The instances of a signature, as the walk over every address finds them.
        for (auto* node : learnedNodes())
        {
            for (int i = 0; i < node->getNumTypeTagStrings(); ++i)
            {
                auto* tts = node->getTypeTagString (i);
                juce::Array<AddressInstance*> walked, found;

                for (auto* address : addresses())
                    for (int k = 0; k < address->getNumAddressInstances(); ++k)
                        if (address->getAddressInstance (k)->getTypeTagString() == tts)
                            walked.add (address->getAddressInstance (k));

                // The arrays are compared element by element, so the index has to give the
                // instances in the order of the walk, not merely the same set.
                checker.findInstancesUsingTypeTagString (tts, found);
                EXPECT_EQ (found, walked) << "after " << step << ": " << did;
            }
        }

        // Stops at the first step that fails, since a wrong index would only fail again in the
        // steps that follow.
        if (HasFailure())
            break;
    }

    // Four of fourteen cases learn a new address, which makes about 114 in 400 steps. The bound
    // guards against a run that hardly learnt anything.
    EXPECT_GT (learnt, 60);
    // Fewer than 100 rebuilds in 400 steps, so an index that simply rebuilt after each change
    // would fail here.
    EXPECT_LT (indexCost().rebuilds, 100) << "most changes must be taken in without a rebuild";
    // The model is destroyed while the nodes set aside still exist; those go at the end of the
    // scope.
    model.reset();
}
