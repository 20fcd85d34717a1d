#include "support/EngineFixture.h"

namespace
{
    class UniqueNames : public EngineFixture
    {
    protected:
        juce::String uniqueAmong (const juce::StringArray& siblings, const juce::String& name)
        {
            Comp::Composite parent ("P", &controller);

            for (auto& s : siblings)
                parent.insertChild (new Comp::Composite (s, &controller), -1, false);

            auto* newcomer = new Comp::Composite ("x", &controller);
            parent.insertChild (newcomer, -1, false);
            return checker.makeUniqueName (name, newcomer);
        }
    };
}

TEST_F (UniqueNames, Table)
{
    struct Case { juce::StringArray siblings; juce::String name; juce::String expected; };
    const Case cases[] = {
        { { "Node" }, "Node", "Node1" },
        { { "Other" }, "Node", "Node" },
        { { "Node1", "a", "b", "c" }, "Node1", "Node5" },              // 5 children with the newcomer
        { { "Node1", "Node5", "b", "c" }, "Node1", "Node6" },          // counts up until free
        { { "Node", "Node1" }, "Node", "Node3" },
        { {}, "nullptr", "new" },
        { { "new" }, "nullptr", "new1" },
        { { "" }, "", "1" },
        { { "5" }, "5", "2" },
        { { "a2b" }, "a2b", "a2b1" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (uniqueAmong (c.siblings, c.name), c.expected) << c.siblings.joinIntoString (",") << " / " << c.name;
}

TEST_F (UniqueNames, AComponentWithoutParentKeepsItsName)
{
    Comp::Composite alone ("Node", &controller);
    EXPECT_EQ (checker.makeUniqueName ("Node", &alone), "Node");
}

TEST (JoinAddressPattern, DropsEmptyPartsAndCounts)
{
    const juce::StringArray parts { "", "a", "  ", "b", "c" };
    EXPECT_EQ (Controller::joinAddressPattern (parts, 2), "/a/b");
    EXPECT_EQ (Controller::joinAddressPattern (parts, -1), "/a/b/c");
    EXPECT_EQ (Controller::joinAddressPattern (parts, 9), "/a/b/c");
    EXPECT_EQ (Controller::joinAddressPattern ({}, -1), "/");
}

TEST (ModelCheckerNames, AddressToNameStripsOuterSlashesAndJoinsTheRest)
{
    struct Case { const char* text; const char* name; };
    const Case cases[] = {
        { "/a/b/", "a_b" }, { "a/b", "a_b" }, { "///", "" }, { "", "" }, { "//x//y//", "x__y" }, { "plain", "plain" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ModelChecker::addressToName (c.text), juce::String (c.name)) << c.text;
}
