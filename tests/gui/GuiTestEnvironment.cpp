#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    /** Opens the display as the program does, before any test: the framework sets up its
        X thread support and error handlers only when the first window-system call comes
        from an application. A table or a cursor made first, outside one, would leave Xlib's
        own handler in place, which ends the process at the first harmless X error. */
    struct DisplayAsInTheProgram : public ::testing::Environment
    {
        void SetUp() override
        {
            auto former = juce::JUCEApplicationBase::createInstance;
            juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
            juce::Desktop::getInstance().getDisplays();
            juce::JUCEApplicationBase::createInstance = former;
        }
    };

    [[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new DisplayAsInTheProgram());
}
