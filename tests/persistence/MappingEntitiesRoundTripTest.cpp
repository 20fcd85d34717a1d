/*
 * Builds a model with matrices, a router, a group and an expander, writes it to project text,
 * reads that text into a second model beside the open one and compares the two. The fixture's
 * constructor fills the open model, writeAndRead() stores the second one in `read`, and the tests
 * look objects up there by component path. Both models hang on the same controller, so console
 * messages from reading arrive through its queues and have to be drained before they are checked.
 * The last test alters the text before reading to separate broken references that stop the read
 * from those it tolerates.
 */
#include "support/BuiltInsFixture.h"
#include "support/ReaderSupport.h"

#include "Model/Addresses/InternalAddress.h"
#include "Model/Locations/InternalLocation.h"
#include "Model/MappingEntities/ExpanderME.h"
#include "Model/MappingEntities/GroupController.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Model/MappingEntities/RouterME.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/ProjectDocumentLoader.h"

using namespace ReaderSupport;

namespace
{
    /** A document with every mapping-entity kind of the message road: a matrix with
        cells (one scripted), a router with internal locations on both sides, a group
        holding a second matrix, and an expander whose tuple has two buckets. The
        instances belong to the internal addresses "Src" and "Out" (node "level",
        signature "ff") and "Dst" (node "word", signature "s"). */
    class MappingRoundTrip : public BuiltInsFixture
    {
    protected:
        // The order matters: nodes come before the addresses that use them, addresses before the
        // instances fetched from them, and mapping entities last, because each step takes pointers
        // made by the one before.
        MappingRoundTrip()
        {
            auto* ns = new NodeRoot ("NS", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (ns, -1);
            // Each letter of a signature becomes one type tag. Instances on "level" therefore have
            // type-tag instances 0 and 1, while those on "word" have index 0 only.
            auto* level = addNode (ns, "level", "ff");
            auto* word = addNode (ns, "word", "s");

            a = new InternalLocation ("", "A", &controller);
            b = new InternalLocation ("", "B", &controller);
            controller.addLocation (a, -1);
            controller.addLocation (b, -1);

            auto* src = addAddress ("Src", level);
            auto* out = addAddress ("Out", level);
            auto* dst = addAddress ("Dst", word);
            source = instanceOf (src, AddressInstance::sourceSide);
            destination = instanceOf (out, AddressInstance::destinationSide);
            auto* text = instanceOf (dst, AddressInstance::destinationSide);

            matrix = new MatrixME ("Matrix", &controller, true);
            controller.addMappingEntity (matrix, -1);
            matrix->insertSourceInstance (source, -1);
            matrix->insertDestinationInstance (destination, -1);
            matrix->insertDestinationInstance (text, -1);
            // Cell 0 joins source tag 0 to destination tag 1 and cell 1 joins source tag 1 to
            // destination tag 0. The tags are crossed so that a reader mixing up the two sides or
            // the two cells gets caught; the link test counts on this with its index 1 - i.
            matrix->addCell (source, source->getTypeTagInstance (0), destination, destination->getTypeTagInstance (1))
                ->setCellValue (0.5);
            auto* scripted = matrix->addCell (source, source->getTypeTagInstance (1), destination, destination->getTypeTagInstance (0));
            // An integer on purpose: it is written as type 4, whereas the 0.5 of the other cell is
            // written as type 3, so both kinds of value pass through the file.
            scripted->setCellValue (2);
            // The line break has to be written as a character reference (&#10;), since an XML
            // parser turns a raw line break inside an attribute into a space and the script would
            // come back on one line.
            scripted->setCellExpression ("result = message * cell;\nresult += 1;");
            scripted->setUseExpression (true);

            auto* router = new RouterME ("Router", &controller, true);
            controller.addMappingEntity (router, -1);
            // A stands on both sides and comes second among the destinations, after B. The tests
            // check this order, and also that both sides lead to one and the same read object.
            router->insertSourceLocation (a, true, -1);
            router->insertDestinationLocation (b, true, -1);
            router->insertDestinationLocation (a, true, -1);

            auto* group = new GroupController ("Group", &controller, true);
            controller.addMappingEntity (group, -1);
            auto* inner = new MatrixME ("Inner", &controller, true);
            // The inner matrix shares its source instance with the outer one, so two entities at
            // different depths must resolve the same path to the same object.
            group->addSubEntity (inner);
            inner->insertSourceInstance (source, -1);
            inner->insertDestinationInstance (text, -1);
            inner->addCell (source, source->getTypeTagInstance (0), text, text->getTypeTagInstance (0))->setCellValue (1.0);
            // A router without any location checks that an entity with empty collections keeps its
            // place and its type.
            group->addSubEntity (new RouterME ("Empty", &controller, true));

            expander = new ExpanderME ("Expander", &controller, true);
            controller.addMappingEntity (expander, -1);
            expander->insertSourceInstance (source, -1);
            // Inserting the source instance has already given the expander this tuple; it only
            // needs to be pointed at the second type tag.
            auto* tuple = expander->getTuple (0);
            tuple->setAddressInstance (source, source->getTypeTagInstance (1), true);
            // The two buckets cover different kinds of value: the first has an integer and a
            // floating-point bound (1 and 10.5), the second a string with two explicit
            // comparisons, which appear in the text as 1 for equal and 3 for less.
            auto* range = controller.addExpanderBucket (tuple);
            range->setFirstValue (1);
            range->setSecondValue (10.5);
            auto* exact = controller.addExpanderBucket (tuple);
            exact->setFirstValue ("on");
            exact->setFirstComparison (ExpanderBucket::equal);
            exact->setSecondComparison (ExpanderBucket::less);
            tuple->setUseValueAsAddressPart (true, false);

            // Closes the set-up as a step of its own, so the undo in the deletion test takes back
            // the removal and not part of this construction.
            controller.getCommandManager().commit();
        }

        // Destroys the read model while the base fixture's controller, which its objects were
        // created with, is still alive.
        ~MappingRoundTrip() override { read.reset(); }

        // Adds a sub-node with one signature, taking `types` a character at a time: "ff" gives two
        // tags of type f. Each tag starts with the default 0.0, the string tag included.
        Node* addNode (Node* parent, const juce::String& name, const juce::String& types)
        {
            auto* node = new Node (name, Node::continuous, 3, &controller, true);
            parent->insertSubNode (node, -1);
            auto* tts = new TypeTagString ("Sig", &controller, true);
            node->addTypeTagString (tts);

            for (auto t : types)
            {
                auto* tag = new TypeTag (0.0, juce::String::charToString (t), &controller);
                tag->setType (juce::String::charToString (t));
                tts->addTypeTag (tag);
            }

            return node;
        }

        // The node is set before the address joins the model. Callers then fetch the address's
        // instances with instanceOf(); none are created here.
        InternalAddress* addAddress (const juce::String& name, Node* node)
        {
            auto* address = new InternalAddress (name, &controller, true);
            address->setNode (node, false);
            controller.addAddress (address, nullptr, -1);
            return address;
        }

        // Returns the first instance with the given direction, or null if the address has none.
        // The constructor uses the result unchecked, so an address has to offer an instance for
        // the side asked for.
        static AddressInstance* instanceOf (Address* address, int direction)
        {
            for (int i = 0; i < address->getNumAddressInstances(); ++i)
                if (auto* ai = address->getAddressInstance (i); ai->getDirection() == direction)
                    return ai;

            return nullptr;
        }

        /** Writes the document and reads it back beside the open one. */
        juce::String writeAndRead()
        {
            const auto text = documentText (*model, &controller);
            // A second call, or any new assignment, destroys the model read before, and pointers
            // obtained through inRead() end with it.
            read = readText (text);
            return text;
        }

        // Works in two stages that fail differently. Text that cannot be parsed fails the running
        // test at once, whereas a document the reader refuses just gives null, with the reason in
        // the console, so a test can expect that outcome.
        std::unique_ptr<Model> readText (const juce::String& text)
        {
            auto loaded = ProjectDocumentLoader::parseDocument (text, "test");
            EXPECT_NE (loaded.document, nullptr) << loaded.error;

            if (loaded.document == nullptr)
                return nullptr;

            ReadModel reader (&controller, nullptr);
            auto result = reader.readModelDocument (*loaded.document, "test");
            // Runs the work that reading queued before the caller looks at the result or the
            // console.
            drain();
            return result;
        }

        // Drains first, because a message still in the queue would be missed. Other kinds of entry
        // are dropped along with the errors returned, so the next call sees only what was reported
        // after this one.
        juce::StringArray takeErrors()
        {
            drain();
            juce::StringArray texts;

            for (auto& entry : owner.consoleEntries)
                if (entry->kind == ConsoleEntry::error)
                    texts.add (entry->message);

            owner.consoleEntries.clear();
            return texts;
        }

        // Gives null both when nothing lies at the path and when the object there has another
        // type, so one null check in a test covers existence and class.
        template <typename Type>
        Type* inRead (const juce::String& path)
        {
            return dynamic_cast<Type*> (Comp::findComponentByPath (read.get(), path));
        }

        // These point into the open model and are not deleted here; `read` is the only owner among
        // the members.
        InternalLocation *a = nullptr, *b = nullptr;
        AddressInstance *source = nullptr, *destination = nullptr;
        MatrixME* matrix = nullptr;
        ExpanderME* expander = nullptr;
        std::unique_ptr<Model> read;
    };
}

TEST_F (MappingRoundTrip, WritingWhatWasReadGivesTheSameText)
{
    const auto first = writeAndRead();
    drain();

    // Entries of every kind count as failures, so even a message that did not stop the read is
    // noticed.
    for (auto& entry : owner.consoleEntries)
        ADD_FAILURE() << entry->message;

    ASSERT_NE (read, nullptr);
    // The reader takes a tag's default by its type (the buckets' tags start with int 0);
    // the lines are compared joined, as a longer attribute moves the line breaks.
    const auto joined = [] (const juce::String& text)
    {
        // Trimming removes the indentation and joining puts one space in place of each line break.
        // The order of elements and attributes and all their values still count in the comparison.
        auto lines = juce::StringArray::fromLines (text);
        lines.trim();
        return lines.joinIntoString (" ");
    };

    EXPECT_EQ (joined (documentText (*read, &controller)),
               joined (first).replace ("Tag=\"f\" Default=\"0\"", "Tag=\"f\" Default=\"0.0\""));
    // Comparing two outputs cannot reveal something the writer leaves out both times, so the first
    // text is also searched for the parts that carry the fixture's special values.
    for (auto* expected : { "<MatrixME V=\"1\" ID=\"Matrix\"", "<IndexPoint V=\"2\"", "name=\"MatrixCell\" type=\"3\" value=\"0.5\"",
                            "name=\"MatrixCell\" type=\"4\" value=\"2\"", "CellExpression=\"result = message * cell;&#10;result += 1;\"",
                            "UseExpression=\"1\"", "<RouterME V=\"1\" ID=\"Router\"", "ID=\"SourceLocation_Collection\"",
                            "ID=\"DestinationLocation_Collection\"", "<GroupController V=\"1\" ID=\"Group\"", "ID=\"SubControllers\"",
                            "<ExpanderME V=\"1\" ID=\"Expander\"", "<Expander_TT_Tuple V=\"2\"", "UseValueAsFragment=\"1\"",
                            "<Expander_Bucket V=\"1\"", "name=\"Bucket_First\" type=\"8\" value=\"on\"",
                            "First_Comparison=\"1\" Second_Comparison=\"3\"", "ID=\"Expander_A_1\"" })
        EXPECT_TRUE (first.contains (expected)) << expected;
}

TEST_F (MappingRoundTrip, LinksPointAtTheReadObjects)
{
    writeAndRead();
    ASSERT_NE (read, nullptr);

    // The path comes from the open model's instance but is looked up in the read tree. The trees
    // share paths and no objects, so the pointer comparisons below tell a link within the read
    // tree from one leading back to the open model.
    auto* readSource = inRead<AddressInstance> (source->updatePath().toString());
    auto* readDestination = inRead<AddressInstance> (destination->updatePath().toString());
    ASSERT_NE (readSource, nullptr);
    ASSERT_NE (readDestination, nullptr);
    ASSERT_NE (readSource, source);

    auto* readMatrix = inRead<MatrixME> ("/QEL/Controllers/Matrix");
    ASSERT_NE (readMatrix, nullptr);
    EXPECT_EQ (readMatrix->getSourceInstance (0), readSource);
    ASSERT_EQ (readMatrix->getNumCells(), 2);

    // Follows the crossed cells of the fixture: for i = 0 the tags are source 0 and destination 1,
    // for i = 1 they are source 1 and destination 0. Cell order has to survive the round trip as
    // well.
    for (int i = 0; i < 2; ++i)
    {
        auto* cell = readMatrix->getCell (i);
        auto* original = matrix->getCell (i);
        EXPECT_EQ (cell->getSourceInstance(), readSource) << i;
        EXPECT_EQ (cell->getDestinationInstance(), readDestination) << i;
        EXPECT_EQ (cell->getSourceTypeTagInstance(), readSource->getTypeTagInstance (i)) << i;
        EXPECT_EQ (cell->getDestinationTypeTagInstance(), readDestination->getTypeTagInstance (1 - i)) << i;
        EXPECT_EQ (cell->getCellValue().getValue(), original->getCellValue().getValue()) << i;
        EXPECT_EQ (cell->getCellExpressionValue().getValue(), original->getCellExpressionValue().getValue()) << i;
        EXPECT_EQ (cell->isExpressionUsed(), original->isExpressionUsed()) << i;
    }

    // The read matrix listens to its cells and computes.
    readSource->getTypeTagInstance (0)->setMessageValue (0.5);
    // Cell 0 ends at destination tag 1, where 0.5 * 0.25 gives 0.125. The 0.5 read from the file
    // would give 0.25, so the result shows that the new cell value took part.
    readMatrix->getCell (0)->setCellValue (0.25);
    EXPECT_DOUBLE_EQ (static_cast<double> (readDestination->getTypeTagInstance (1)->getMessageValue()), 0.125);

    auto* readRouter = inRead<RouterME> ("/QEL/Controllers/Router");
    auto* readA = inRead<InternalLocation> ("/QEL/Locations/A");
    auto* readB = inRead<InternalLocation> ("/QEL/Locations/B");
    ASSERT_NE (readRouter, nullptr);
    ASSERT_NE (readA, nullptr);
    EXPECT_EQ (readRouter->getSourceLocations()->getChild (0), readA);
    EXPECT_EQ (readRouter->getDestinationLocations()->getNumChildren(), 2);
    EXPECT_EQ (readRouter->getDestinationLocations()->getChild (0), readB);
    EXPECT_EQ (readRouter->getDestinationLocations()->getChild (1), readA);

    auto* readGroup = inRead<GroupController> ("/QEL/Controllers/Group");
    ASSERT_NE (readGroup, nullptr);
    ASSERT_EQ (readGroup->getNumSubEntities(), 2);
    auto* readInner = dynamic_cast<MatrixME*> (readGroup->getSubEntity (0));
    ASSERT_NE (readInner, nullptr);
    EXPECT_EQ (readInner->getCell (0)->getSourceInstance(), readSource);
    EXPECT_NE (dynamic_cast<RouterME*> (readGroup->getSubEntity (1)), nullptr);

    auto* readExpander = inRead<ExpanderME> ("/QEL/Controllers/Expander");
    ASSERT_NE (readExpander, nullptr);
    // The search is by the read instance, so it succeeds only if the tuple's own link was resolved
    // into the read tree.
    auto* readTuple = readExpander->findTupleForAddressInstance (readSource);
    ASSERT_NE (readTuple, nullptr);
    EXPECT_EQ (readTuple->getTypeTagInstance(), readSource->getTypeTagInstance (1));
    EXPECT_TRUE (readTuple->getUseValueAsAddressPart());
    ASSERT_EQ (readTuple->getNumBuckets(), 2);
    auto* exact = readTuple->getBucket (1);
    EXPECT_EQ (exact->getFirstValue().getValue(), juce::var ("on"));
    EXPECT_EQ (exact->getFirstComparison().getValue(), juce::var (ExpanderBucket::equal));
    EXPECT_EQ (readTuple->getBucket (0)->getSecondValue().getValue(), juce::var (10.5));
    // Two steps up, because a list of sub-nodes lies between a node and its parent node.
    EXPECT_EQ (readTuple->getBucket (0)->getNode()->getParent()->getParent(), readTuple->getNode());
    EXPECT_EQ (readTuple->getBucket (0)->getNode()->getTypeTagString (0)->getTypeString(), "ff");
    EXPECT_EQ (readTuple->getNode()->getName(), "level");
    EXPECT_EQ (dynamic_cast<NodeRoot*> (readTuple->getNode()), nullptr) << "the tuple's node is no namespace root";
    EXPECT_EQ (readTuple->makeAddressPattern (*readTuple->getBucket (1)->getNode()),
               expander->getTuple (0)->makeAddressPattern (*expander->getTuple (0)->getBucket (1)->getNode()));
    ASSERT_NE (readTuple->getAddress(), nullptr);
    // The tuple and its address must share one node object; an equal copy would not do.
    EXPECT_EQ (readTuple->getAddress()->getNode(), readTuple->getNode());
    EXPECT_EQ (readTuple->getAddress()->getLocation()->getRootOscAddress(),
               expander->getTuple (0)->getAddress()->getLocation()->getRootOscAddress());
    // Reading alone enters the address in this list, although the read model was never set on the
    // controller.
    EXPECT_GE (container->getExpanderAddressCollection()->indexOfChild (readTuple->getAddress()), 0);

    // Gone with the read tree, the tuple leaves the built-in list.
    auto* readAddress = readTuple->getAddress();
    // The address is fetched beforehand because the tuple that hands it out dies with the tree.
    // Afterwards the pointer is only a value to search for and must not be followed.
    read.reset();
    EXPECT_LT (container->getExpanderAddressCollection()->indexOfChild (readAddress), 0);
}

TEST_F (MappingRoundTrip, AReadRouterHearsOfItsLocationsDeletion)
{
    writeAndRead();
    ASSERT_NE (read, nullptr);
    // The removal and its undo must act on the read model, so it stands in for the open one until
    // the end of the test.
    controller.setModel (read.get());
    auto* readRouter = inRead<RouterME> ("/QEL/Controllers/Router");
    auto* readA = inRead<InternalLocation> ("/QEL/Locations/A");

    // A is the router's only source and one of its two destinations, so the counts fall from 1 to
    // 0 and from 2 to 1. Undo has to return it to index 1, behind B.
    controller.removeLocation (readA);
    EXPECT_EQ (readRouter->getSourceLocations()->getNumChildren(), 0);
    EXPECT_EQ (readRouter->getDestinationLocations()->getNumChildren(), 1);
    controller.getCommandManager().undo();
    drain();
    EXPECT_EQ (readRouter->getDestinationLocations()->getChild (1), readA);
    // Has to happen before the fixture frees `read`, or the controller would be left with a
    // pointer to a destroyed model.
    controller.setModel (model.get());
}

TEST_F (MappingRoundTrip, ACellOrTupleWithoutItsInstancesFailsTheRead)
{
    const auto text = documentText (*model, &controller);
    // Taken from cell 0 because its element is the first <IndexPoint in the text, the one the
    // cases alter.
    const auto cellTarget = matrix->getCell (0)->getDestinationTypeTagInstance()->updatePath().toString();
    const auto cellDestination = matrix->getCell (0)->getDestinationInstance()->updatePath().toString();

    // A cell needs its two instances; its type-tag instances may be none, and the cell
    // is read without them (it then never matches). error: null when the read succeeds.
    struct Case { const char* what; const char* element; juce::String from, to; const char* error; };
    // Each case swaps one attribute either for a path that leads nowhere or for the word nullptr,
    // which stands for no reference. For a cell's address instance both are refused, but with
    // different messages.
    const Case cases[] = {
        { "a type-tag instance of a cell that is not there", "<IndexPoint", "DestinationTypeTagInstance=\"" + cellTarget + "\"",
          "DestinationTypeTagInstance=\"" + cellTarget + "/gone\"", nullptr },
        { "a cell naming no type-tag instance", "<IndexPoint", "DestinationTypeTagInstance=\"" + cellTarget + "\"",
          "DestinationTypeTagInstance=\"nullptr\"", nullptr },
        { "an address instance of a cell that is not there", "<IndexPoint", "DestinationAddressInstance=\"" + cellDestination + "\"",
          "DestinationAddressInstance=\"" + cellDestination + "/gone\"", ProjectFormat::missingReferenceText },
        { "a cell naming no address instance", "<IndexPoint", "DestinationAddressInstance=\"" + cellDestination + "\"",
          "DestinationAddressInstance=\"nullptr\"", "names no DestinationAddressInstance" },
        { "a tuple whose source is not there", "<Expander_TT_Tuple", "SourceAddressInstance=\"" + source->updatePath().toString() + "\"",
          "SourceAddressInstance=\"/QEL/nothing\"", ProjectFormat::missingReferenceText },
    };

    for (const auto& c : cases)
    {
        // The first occurrence inside the first element of that kind.
        const int at = text.indexOf (text.indexOf (c.element), c.from);
        // If the attribute is not found, `at` is -1 and the test stops here. Going on with a
        // wrongly cut text could make a case pass or fail for the wrong reason.
        ASSERT_GE (at, 0) << c.what;
        const auto changed = text.substring (0, at) + c.to + text.substring (at + c.from.length());

        auto result = readText (changed);
        const auto errors = takeErrors();

        if (c.error == nullptr)
        {
            ASSERT_NE (result, nullptr) << c.what << ": " << errors.joinIntoString ("\n");
            EXPECT_TRUE (errors.isEmpty()) << c.what;
            auto* cell = dynamic_cast<MatrixME*> (Comp::findComponentByPath (result.get(), "/QEL/Controllers/Matrix"))->getCell (0);
            ASSERT_NE (cell, nullptr) << c.what;
            EXPECT_NE (cell->getDestinationInstance(), nullptr) << c.what;
            EXPECT_EQ (cell->getDestinationTypeTagInstance(), nullptr) << c.what;
            // The cell stays in the matrix with both address instances but counts as incomplete,
            // because one of its type-tag instances is null.
            EXPECT_FALSE (cell->isComplete()) << c.what;
            // Only a successful read leaves a tree to destroy. It is freed by hand so that this
            // happens under the model lock, which is released when the pass ends.
            const juce::ScopedLock sl (controller.getModelLock());
            result.reset();
            continue;
        }

        EXPECT_EQ (result, nullptr) << c.what;
        // Exactly one message: a refused reference is reported once and not again by the elements
        // around it.
        ASSERT_EQ (errors.size(), 1) << c.what;
        EXPECT_TRUE (errors[0].contains (c.error)) << c.what << ": " << errors[0];
    }

    // Cells of older documents that joined other kinds of objects are left out.
    const auto older = text.replaceFirstOccurrenceOf ("<IndexPoint V=\"2\"", "<IndexPoint V=\"2\" SourceKind=\"2\"");
    // Only the first cell element gets the extra attribute, so one of the matrix's two cells is
    // left out and the other is kept, without an error.
    read = readText (older);
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (inRead<MatrixME> ("/QEL/Controllers/Matrix")->getNumCells(), 1);
    EXPECT_TRUE (takeErrors().isEmpty());
}
