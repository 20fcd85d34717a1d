// libFuzzer target for the project reader: any document text, read as a project (and as
// a namespace or state file), must give a model, or nothing and an error entry; a crash,
// a sanitizer report or an escaping exception is a finding.
#include "Model/Model.h"
#include "Operations/ProjectDocumentLoader.h"
#include "Operations/ReadModel.h"
#include "Program/Controller.h"
#include "Program/ModelChecker.h"
#include "SettingsModel.h"

#include <cstddef>
#include <cstdint>

namespace
{
    struct Engine
    {
        Engine() { controller.setSettingsModel (&settings); }

        juce::ScopedJuceInitialiser_GUI framework;
        ModelChecker checker;
        SettingsModel settings;
        Controller controller { nullptr, &checker, nullptr, Controller::Threading::manual };
    };
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Engine engine;

    if (size == 0)
        return 0;

    // The bytes of a file, as a load reads them.
    auto loaded = ProjectDocumentLoader::parseBytes (juce::MemoryBlock (data + 1, size - 1), "fuzz");

    if (loaded.document != nullptr)
    {
        ReadModel reader (&engine.controller, nullptr);

        if (data[0] % 2 == 0)
            reader.readModelDocument (*loaded.document, "fuzz");
        else
            reader.readNodeTreeDocument (*loaded.document, data[0] % 4 == 1 ? 0 : 1, "fuzz");
    }

    engine.controller.clearQueues();
    return 0;
}
