#include "XandrelApplication.h"
#include "Platform/Posix/HugePageHeap.h"

namespace
{
    // Owned by the framework from here on, as its own start-up macro would make it.
    juce::JUCEApplicationBase* createApplication() { return new XandrelApplication(); }
}

int main (int argc, char* argv[])
{
    HugePageHeap::adopt (argv);

    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
