/*
 * Sends OSC messages to a fresh model, section by section, and checks where the learnt nodes,
 * type-tag strings and type tags end up. runSections walks the table; prepareModel makes the model
 * and its internal location before each section and releaseModel drops them after it, so no
 * section sees what an earlier one learnt. A section typically sets up addresses and namespaces
 * with the add helpers, sends messages through receive, and compares child counts before and after
 * to see which root was built on. The model, location and sectionRoot pointers are shared by all
 * helpers and are valid only between prepareModel and releaseModel.
 */
#include "QEL_TreeBuilderTests.h"

#include "Controller.h"
#include "../Model/Addresses/OscAddressRoot.h"
#include "../Model/Locations/InternalLocation.h"
#include "../Model/Model.h"
#include "../Model/Node.h"
#include "../Model/TypeTag.h"
#include "../Model/TypeTagString.h"

// Sections 4 and 7 keep the names of the product whose addresses they were found with.
const QEL_TreeBuilderTests::Section QEL_TreeBuilderTests::sections[] = {
    { "Building namespace with repeated intermediate nodes should not duplicate last one",
      &QEL_TreeBuilderTests::repeatedIntermediateNodes },
    { "Matching namespace at wrong address should still build at intended.",
      &QEL_TreeBuilderTests::matchingNamespaceAtWrongAddress },
    { "Building into location with no address", &QEL_TreeBuilderTests::locationWithNoAddress },
    { "composition/dashboard/link1 ending up under clipRoot instead of resolumeRoot.",
      &QEL_TreeBuilderTests::subAddressesWithoutNamespaces },
    { "Infinite new Node creation in complex sub-address hierarchy", &QEL_TreeBuilderTests::complexSubAddressHierarchy },
    { "Root Node With no TTS Issue", &QEL_TreeBuilderTests::rootNodeWithoutTypeTagString },
    { "Address hierarchy issue", &QEL_TreeBuilderTests::addressHierarchy },
    { "Building into address with its own fragment. Adding extra TTS to the mix",
      &QEL_TreeBuilderTests::addressWithItsOwnFragment },
    { "Building into address with its own fragment, and sub-address with its own fragment - into node with no fragment",
      &QEL_TreeBuilderTests::ownFragmentAndSubAddressFragment },
    { "Building into address with its own fragment, and node fragment hierarchy",
      &QEL_TreeBuilderTests::ownFragmentAndNodeHierarchy },
    { "Building into address with its own fragment, and sub-address with its own fragment too - into node hierarchy",
      &QEL_TreeBuilderTests::ownAndSubAddressFragmentIntoNodeHierarchy },
    { "Building into address without its own fragment", &QEL_TreeBuilderTests::addressWithoutItsOwnFragment },
    { "Building into address without its own fragment, and sub-address with its own fragment - into node with no fragment",
      &QEL_TreeBuilderTests::noOwnFragmentAndSubAddressFragment },
    { "Building into address with no root node", &QEL_TreeBuilderTests::addressWithNoRootNode },
};

void QEL_TreeBuilderTests::runTest()
{
    runGuarded ([this] { runSections(); });
    // Cleared once more in case the guarded run ended before a section reached releaseModel.
    model = nullptr;
    location = nullptr;
    sectionRoot = nullptr;
}

void QEL_TreeBuilderTests::runSections()
{
    // The environment is built once and serves all sections; only the model inside it is renewed.
    buildEnvironment();

    for (auto& section : sections)
    {
        beginTest (section.title);
        prepareModel();
        (this->*section.run)();
        // Sections return early when a node they need is absent, so the release stands here rather
        // than at their ends.
        releaseModel();
    }
}

void QEL_TreeBuilderTests::prepareModel()
{
    model = &getEnvironment().makeModel();
    location = new InternalLocation ({}, "InternalLocation", &getEnvironment().getController());
    getEnvironment().getController().addLocation (location, -1);
    // Stays null until a section calls addSectionRoot; a section that does without that address
    // must not use the pointer.
    sectionRoot = nullptr;
}

void QEL_TreeBuilderTests::releaseModel()
{
    // The pointers go first, as they point to objects of the model that is released below.
    sectionRoot = nullptr;
    location = nullptr;
    model = nullptr;
    getEnvironment().releaseModel();
}

//==============================================================================
NodeRoot* QEL_TreeBuilderTests::addNamespace (const juce::String& nodeName)
{
    // The root comes back bound to no address. Learning may pick such a free root, so a section
    // that wants it tied to one address calls setNode before it sends anything.
    auto& controller = getEnvironment().getController();
    auto* root = new NodeRoot (nodeName, Node::continuous, 3, &controller, true);
    controller.addNodeRoot (root, -1);
    return root;
}

Node* QEL_TreeBuilderTests::addNode (const juce::String& nodeName, Node* parent)
{
    auto& controller = getEnvironment().getController();
    auto* node = new Node (nodeName, Node::continuous, 3, &controller, true);
    controller.addNode (node, parent, -1);
    return node;
}

OscAddressRoot* QEL_TreeBuilderTests::addSectionRoot (const juce::String& part)
{
    sectionRoot = addRootAddress ("Address", location);

    // An address without a part takes nothing from the message: "/qel" on such an address still
    // has "qel" to be built below its root.
    if (part.isNotEmpty())
        sectionRoot->setAddressPart (part);

    return sectionRoot;
}

// The name and the part are independent, and the messages follow the part: the address named
// "layer1" with part "1" is reached by "/composition/layers/1".
OscAddress* QEL_TreeBuilderTests::addSubAddress (const juce::String& addressName, Address* parent, const juce::String& part)
{
    auto& controller = getEnvironment().getController();
    auto* address = new OscAddress (addressName, &controller, true);
    controller.addAddress (address, parent, -1);
    address->setAddressPart (part);
    return address;
}

void QEL_TreeBuilderTests::receive (const juce::String& address, const juce::String& typeTags,
                                    const juce::Array<juce::var>& values, Location* from)
{
    // Without an explicit location the message comes from the section's own one.
    execute (address, typeTags, values, from != nullptr ? from : location);
}

bool QEL_TreeBuilderTests::expectNode (Node* node, const juce::String& nodeName)
{
    // Only a missing node answers false. A wrong name is recorded as a failure but still answers
    // true, so callers go on with a node they can look into.
    if (! expectExists (node))
        return false;

    expectEquals (node->getName(), nodeName);
    return true;
}

bool QEL_TreeBuilderTests::expectLearntLeaf (Node* node)
{
    // As in expectNode, false means there is nothing to look into (no node or no first string); a
    // wrong count is recorded and the answer stays true.
    if (! expectExists (node))
        return false;

    expectEquals (node->getNumTypeTagStrings(), 1);
    auto* tts = node->getTypeTagString (0);

    if (! expectExists (tts))
        return false;

    expectEquals (tts->getNumTypeTags(), 1);
    return true;
}

bool QEL_TreeBuilderTests::expectOneQelNamespace()
{
    expectEquals (model->getNumNodes(), 1);
    auto* one = subNode (model->getNode (0), 0);
    // Each step runs only if the one before found its node, so the checks stop at the first gap in
    // root, one, qel.
    return expectNode (one, "one") && expectNode (subNode (one, 0), "qel") && expectLearntLeaf (subNode (one, 0));
}

//==============================================================================
void QEL_TreeBuilderTests::repeatedIntermediateNodes()
{
    addSectionRoot();

    // The path has five parts, so below the learnt root "one" is at depth 1, "three" at 3 and
    // "last" at 5, with "qel" at both 2 and 4.
    expectEquals (model->getNumNodes(), 0);
    receive ("/one/qel/three/qel/last");
    expectEquals (model->getNumNodes(), 1);

    auto* learnt = model->getNode (0);

    if (! expectNode (subNode (learnt, 0), "one"))
        return;

    auto* three = firstDescendant (learnt, 3);

    if (! expectNode (three, "three"))
        return;

    expectEquals (three->getNumSubItems(), 1);

    // The same message again must land on the nodes already there: the same "three" by pointer,
    // still with a single child. A second child would mean that the repeated "qel" was built anew.
    receive ("/one/qel/three/qel/last");
    expect (firstDescendant (learnt, 3) == three);
    expectEquals (three->getNumSubItems(), 1);

    auto* last = firstDescendant (learnt, 5);

    if (expectNode (last, "last"))
        expectLearntLeaf (last);
}

void QEL_TreeBuilderTests::matchingNamespaceAtWrongAddress()
{
    // Neither root address has a node yet, and the two sit on different locations.
    auto* matching = addRootAddress ("AddressAlreadyMatching", location);
    auto* second = addLocation (Location::internal);
    addRootAddress ("AddressToMatchWith", second);

    expectEquals (model->getNumNodes(), 0);
    receive ("/one/qel");
    expectEquals (model->getNumNodes(), 1);

    auto* learnt = model->getNode (0);

    if (! expectExists (learnt))
        return;

    // Binding takes the learnt root out of the free ones, so the later message from the second
    // location cannot simply adopt it.
    matching->setNode (learnt, true);
    expect (matching->getNode() != nullptr);

    auto* one = subNode (learnt, 0);

    if (! expectNode (one, "one") || ! expectNode (subNode (one, 0), "qel") || ! expectLearntLeaf (subNode (one, 0)))
        return;

    // The first namespace already holds "one", but it belongs to the other location's address. A
    // second root has to appear, whose "one" is a leaf without the "qel" of the first.
    receive ("/one", "f", {}, second);
    expectEquals (model->getNumNodes(), 2);

    auto* other = subNode (model->getNode (1), 0);

    if (expectNode (other, "one") && expectLearntLeaf (other))
        expect (subNode (other, 0) == nullptr);
}

void QEL_TreeBuilderTests::locationWithNoAddress()
{
    expectEquals (model->getNumNodes(), 0);
    receive ("/one/qel");

    if (! expectOneQelNamespace())
        return;

    // No address uses the root learnt a moment ago, so the repeat has to find it again; a second
    // root would make the node count 2.
    receive ("/one/qel");
    expectOneQelNamespace();
}

void QEL_TreeBuilderTests::subAddressesWithoutNamespaces()
{
    auto* resolume = addNamespace ("ResolumeRoot");
    // Only the section root, layer1 and clip1 are bound. The addresses between them have no
    // namespace of their own.
    addSectionRoot()->setNode (resolume, true);

    auto* composition = addSubAddress ("composition", sectionRoot, "composition");
    auto* layers = addSubAddress ("layers", composition, "layers");
    auto* layer1 = addSubAddress ("layer1", layers, "1");
    auto* clips = addSubAddress ("clips", layer1, "clips");
    auto* clip1 = addSubAddress ("clip1", clips, "1");
    layer1->setNode (addNamespace ("LayerRoot"), true);
    auto* clip = addNamespace ("ClipRoot");
    clip1->setNode (clip, true);

    expectEquals (resolume->getNumSubItems(), 0);
    expectEquals (clip->getNumSubItems(), 0);
    // The message leaves the address tree after "composition", which is unbound, so the nearest
    // bound address above it is the section root. ResolumeRoot gains the child, and ClipRoot,
    // bound further down a branch the message never enters, stays empty.
    receive ("/composition/dashboard/link1");
    expectEquals (resolume->getNumSubItems(), 1);
    expectEquals (clip->getNumSubItems(), 0);
}

void QEL_TreeBuilderTests::complexSubAddressHierarchy()
{
    auto& controller = getEnvironment().getController();

    // Makes a child that is complete for learning, with one string holding one "f" tag, so an
    // existing node can compete with the path of the message.
    auto addLeaf = [&] (Node* parent, const juce::String& leafName)
    {
        auto* node = addNode (leafName, parent);
        auto* tts = new TypeTagString ("TTS", &controller, true);
        controller.addTypeTagString (tts, node);
        auto* tag = new TypeTag (0.0, "TT", &controller);
        tag->setType ("f");
        controller.addTypeTag (tag, tts);
    };

    auto* thing = addNamespace ("Thing");
    addLeaf (thing, "Sub");
    auto* fixture = addNamespace ("Fixture");
    expectEquals (fixture->getIDValue().toString(), juce::String());
    addLeaf (fixture, "Int");

    auto* stage = addRootAddress ("Stage", location);
    auto* left = addSubAddress ("Left", stage, "Left");
    // One address bound to two namespaces: both are possible places to build, while the
    // sub-address "1" below it has none.
    left->setNode (thing, true);
    left->setNode (fixture, true);
    addSubAddress ("1", left, "1");

    expectEquals (thing->getNumSubItems(), 1);
    expectEquals (fixture->getNumSubItems(), 1);

    for (int pass = 0; pass < 2; ++pass)
    {
        // Fixture's "Int" sits directly below its root, not below a "1", so the first pass adds
        // one child there (1 to 2). The second pass must find that child and leave the count at 2;
        // growth on each pass would be endless node creation. Thing stays at 1 throughout.
        receive ("/Left/1/Int", "f", { 1.0 });
        expectEquals (thing->getNumSubItems(), 1);
        expectEquals (fixture->getNumSubItems(), 2);
    }
}

void QEL_TreeBuilderTests::rootNodeWithoutTypeTagString()
{
    auto* rootOne = addNamespace ("rootOne");
    rootOne->setName ("one");
    // The new name must not have filled the ID value; later sections that rename a root check the
    // same.
    expectEquals (rootOne->getIDValue().toString(), juce::String());
    addSectionRoot()->setNode (rootOne, true);

    expectEquals (rootOne->getNumSubItems(), 0);
    expectEquals (rootOne->getNumTypeTagStrings(), 0);
    receive ("", "i", { "1" });
    // The string is expected on the bound root itself, which had neither children nor strings
    // before the message.
    expectLearntLeaf (rootOne);
}

void QEL_TreeBuilderTests::addressHierarchy()
{
    addSectionRoot()->setNode (addNamespace ("ResolumeRoot"), true);
    auto* composition = addSubAddress ("composition", sectionRoot, "composition");
    auto* layers = addSubAddress ("layers", composition, "layers");
    auto* layer = addNamespace ("LayerRoot");
    addSubAddress ("layer1", layers, "1")->setNode (layer, true);

    expectEquals (layer->getNumSubItems(), 0);
    // The addresses take "composition", "layers" and "1", which leaves "test" to be built. The
    // deepest match is layer1, so its LayerRoot gains the node although the section root is bound
    // too.
    receive ("/composition/layers/1/test");
    expectEquals (layer->getNumSubItems(), 1);
    expectLearntLeaf (subNode (layer, 0));
}

void QEL_TreeBuilderTests::addressWithItsOwnFragment()
{
    auto* ns = addNamespace ("NodeRoot");
    addSectionRoot ("one")->setNode (ns, true);

    expectEquals (ns->getNumSubItems(), 0);
    // The address takes "one", so only "qel" is built below the root.
    receive ("/one/qel", "f");
    expectEquals (ns->getNumSubItems(), 1);

    auto* qel = subNode (ns, 0);

    if (! expectLearntLeaf (qel))
        return;

    expectEquals (qel->getTypeTagString (0)->getTypeTag (0)->getTypeValue().toString(), juce::String ("f"));

    // Same node, other type tags: "qel" must gain a second string next to the "f" one, not a
    // sibling node. The new string comes after the old, at index 1.
    receive ("/one/qel", "i");
    expectEquals (qel->getNumTypeTagStrings(), 2);
    auto* second = qel->getTypeTagString (1);

    if (! expectExists (second))
        return;

    expectEquals (second->getNumTypeTags(), 1);

    if (expectExists (second->getTypeTag (0)))
        expectEquals (second->getTypeTag (0)->getTypeValue().toString(), juce::String ("i"));
}

void QEL_TreeBuilderTests::ownFragmentAndSubAddressFragment()
{
    auto* ns = addNamespace ("NodeRoot");
    addSectionRoot();
    // A second root address without part or node, which must not draw the message away from the
    // section root.
    addRootAddress ("Address", location);
    sectionRoot->setAddressPart ("notThisOne");
    // The later part replaces the earlier one, so the section root answers to "one".
    sectionRoot->setAddressPart ("one");
    addSubAddress ("SubAddress", sectionRoot, "qel")->setNode (ns, true);

    expectEquals (ns->getNumSubItems(), 0);
    // "one" goes to the section root and "qel" to the sub-address, which leaves "three" as the
    // single new node.
    receive ("/one/qel/three");
    expectEquals (ns->getNumSubItems(), 1);
    expectLearntLeaf (subNode (ns, 0));
}

void QEL_TreeBuilderTests::ownFragmentAndNodeHierarchy()
{
    auto* ns = addNamespace ("NodeRoot");
    // The root's own name is no part of the message and must not keep the address from leading to
    // it.
    ns->setName ("qel");
    expectEquals (ns->getIDValue().toString(), juce::String());
    auto* three = addNode ("three", ns);
    addSectionRoot ("one")->setNode (ns, true);

    expectEquals (ns->getNumSubItems(), 1);
    expectEquals (three->getNumSubItems(), 0);
    // After the address has taken "one", the existing node takes "three" and only "four" is new,
    // so it is "three" that grows from 0 to 1.
    receive ("/one/three/four");
    expectEquals (three->getNumSubItems(), 1);
    expectLearntLeaf (subNode (three, 0));
}

void QEL_TreeBuilderTests::ownAndSubAddressFragmentIntoNodeHierarchy()
{
    auto* ns = addNamespace ("NodeRoot");
    ns->setName ("three");
    expectEquals (ns->getIDValue().toString(), juce::String());
    auto* four = addNode ("four", ns);
    addSectionRoot ("one");
    addSubAddress ("SubAddress", sectionRoot, "qel")->setNode (ns, true);

    expectEquals (ns->getNumSubItems(), 1);
    expectEquals (four->getNumSubItems(), 0);
    // Two parts go to addresses ("one", "qel") and one to the existing node "four"; "five" is
    // built below it. The root's name "three" appears nowhere in the path.
    receive ("/one/qel/four/five");
    expectEquals (four->getNumSubItems(), 1);
    expectLearntLeaf (subNode (four, 0));
}

void QEL_TreeBuilderTests::addressWithoutItsOwnFragment()
{
    addSectionRoot();
    auto* ns = new NodeRoot ("NodeRoot", Node::continuous, 3, &getEnvironment().getController(), true);
    ns->setName ("one");
    expectEquals (ns->getIDValue().toString(), juce::String());
    // Here the root is named before it enters the model, and goes in directly rather than through
    // the controller as addNamespace does.
    model->insertNodeRoot (ns, -1);
    sectionRoot->setNode (ns, true);

    expectEquals (ns->getNumSubItems(), 0);
    receive ("/qel");
    expectEquals (ns->getNumSubItems(), 1);
    expectLearntLeaf (subNode (ns, 0));
}

void QEL_TreeBuilderTests::noOwnFragmentAndSubAddressFragment()
{
    auto* ns = addNamespace ("NodeRoot");
    expectEquals (ns->getIDValue().toString(), juce::String());
    addSectionRoot();
    addSubAddress ("SubAddress", sectionRoot, "one")->setNode (ns, true);

    expectEquals (ns->getNumSubItems(), 0);
    // The section root takes no part and has no node, so the match runs through the sub-address,
    // which takes "one" and leaves "qel".
    receive ("/one/qel");
    expectEquals (ns->getNumSubItems(), 1);
    expectLearntLeaf (subNode (ns, 0));
}

void QEL_TreeBuilderTests::addressWithNoRootNode()
{
    // An address that leads to no root gives learning nothing to build on, so the outcome must
    // equal that of a location without addresses.
    addSectionRoot();
    expectEquals (model->getNumNodes(), 0);
    receive ("/one/qel");
    expectOneQelNamespace();
}
