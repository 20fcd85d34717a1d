#pragma once

#include "SelfCheckEnvironment.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class Location;
class Node;
class OscAddressRoot;
namespace Comp { class Component; }

/** Base of the program's self-checks: a juce::UnitTest registered with an empty
    category that runs in a SelfCheckEnvironment.

    A check that cannot go on (an object it needs does not exist) returns from its
    section after the failed expectation. Whatever a check throws is caught here and
    reported as a failure and a setup error, and the environment is torn down after
    every run, also after a throw. */
class SelfCheck : public juce::UnitTest
{
public:
    explicit SelfCheck (const juce::String& checkName) : juce::UnitTest (checkName, {}) {}

    /** Applied to the settings of every environment this check builds (a run of the
        check in other settings); empty for the program's own run. */
    std::function<void (SettingsModel&)> adjustSettings;

protected:
    /** Starts a section; a throw before the first one is reported under "Environment". */
    void beginTest (const juce::String& title);

    /** Runs the body, reports a throw, then tears down the environment. */
    void runGuarded (const std::function<void()>& body);

    /** Builds this run's environment, kept until the run ends. */
    SelfCheckEnvironment& buildEnvironment();
    SelfCheckEnvironment& getEnvironment() const;
    /** Tears the environment down; a controller thread that did not stop is a setup error. */
    void releaseEnvironment();

    /** Expects the object to exist and answers whether it does. */
    bool expectExists (const void* object);

    /** A location of the factory's kind, appended to the model's "Locations". */
    Location* addLocation (int kind);
    /** An OSC root address on the location, appended to the model's "Addresses". */
    OscAddressRoot* addRootAddress (const juce::String& rootName, Location* location);
    /** Executes a received OSC message (time stamp 1) directly, as the controller
        thread does. */
    void execute (const juce::String& address, const juce::String& typeTags,
                  const juce::Array<juce::var>& values, Location* source);

    /** Sub-node index of a node (null when either is missing). */
    static Node* subNode (Comp::Component* node, int index);
    /** The node reached by following sub-node 0 the given number of times. */
    static Node* firstDescendant (Comp::Component* node, int steps);

private:
    std::unique_ptr<SelfCheckEnvironment> currentEnvironment;
    bool sectionBegun = false;
};
