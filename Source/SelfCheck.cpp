/*
 * Wraps the body of a check so that a throw or a controller thread that will not stop becomes a
 * failed expectation plus a noted setup error. runGuarded runs the body, which builds the single
 * environment; the helpers below then reach the engine through that environment. Control returns
 * to runGuarded, which releases the environment whichever way the body ended.
 */
#include "SelfCheck.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Location.h"
#include "Model/Node.h"
#include "OSC/OscMessage.h"
#include "Program/Controller.h"
#include "QelFactory.h"
#include "SelfCheckRun.h"

#include <exception>

void SelfCheck::beginTest (const juce::String& title)
{
    sectionBegun = true;
    juce::UnitTest::beginTest (title);
}

void SelfCheck::runGuarded (const std::function<void()>& body)
{
    // Cleared for each run, so that a throw before the body's first section is seen as such.
    sectionBegun = false;
    juce::String error;

    try
    {
        body();
    }
    catch (const std::exception& e)
    {
        error = e.what();
    }
    catch (...)
    {
        error = "unknown exception";
    }

    if (error.isNotEmpty())
    {
        // JUCE attaches an expectation to the section begun last, so one must exist before the
        // failure is recorded.
        if (! sectionBegun)
            beginTest ("Environment");

        expect (false, "threw: " + error);
        SelfCheckRun::noteSetupError();
    }

    releaseEnvironment();
}

SelfCheckEnvironment& SelfCheck::buildEnvironment()
{
    // The old environment goes before the new one is constructed; assigning alone would build the
    // second while the first still ran.
    releaseEnvironment();
    currentEnvironment = std::make_unique<SelfCheckEnvironment> (adjustSettings);
    return *currentEnvironment;
}

SelfCheckEnvironment& SelfCheck::getEnvironment() const
{
    jassert (currentEnvironment != nullptr);
    return *currentEnvironment;
}

void SelfCheck::releaseEnvironment()
{
    if (currentEnvironment == nullptr)
        return;

    // Called here and not left to the destructor, which has no way to pass on the result.
    if (! currentEnvironment->tearDown())
    {
        if (! sectionBegun)
            beginTest ("Environment");

        expect (false, "the controller thread did not stop");
        SelfCheckRun::noteSetupError();
    }

    currentEnvironment.reset();
}

bool SelfCheck::expectExists (const void* object)
{
    expect (object != nullptr);
    return object != nullptr;
}

Location* SelfCheck::addLocation (int kind)
{
    auto* location = getEnvironment().getFactory().createLocation (kind).release();
    getEnvironment().getController().addLocation (location, -1);
    return location;
}

OscAddressRoot* SelfCheck::addRootAddress (const juce::String& rootName, Location* location)
{
    auto& controller = getEnvironment().getController();
    auto* root = new OscAddressRoot (rootName, &controller, true);
    root->setLocation (location, true);
    controller.addAddress (root, nullptr, -1);
    return root;
}

void SelfCheck::execute (const juce::String& address, const juce::String& typeTags,
                         const juce::Array<juce::var>& values, Location* source)
{
    QelMessage::Ptr message = new OscMessage (values, address, typeTags, source, 1, &getEnvironment().getController());
    message->execute();
}

Node* SelfCheck::subNode (Comp::Component* node, int index)
{
    // A missing sub-item and one that is not a Node both give null.
    return node != nullptr ? dynamic_cast<Node*> (node->getSubItem (index)) : nullptr;
}

Node* SelfCheck::firstDescendant (Comp::Component* node, int steps)
{
    auto* n = dynamic_cast<Node*> (node);

    // Zero steps give the node itself; two give sub-node 0 of its sub-node 0. A missing level ends
    // the walk with null.
    for (int i = 0; i < steps && n != nullptr; ++i)
        n = subNode (n, 0);

    return n;
}
