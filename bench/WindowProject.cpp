/*
 * Builds a small node tree in memory, has it written as the project, and puts a settings file
 * beside it under the same home folder. The nodes, the location and the address are all tied to
 * the one controller of a temporary engine. The project is written first, and a failure there ends
 * the call before the settings are touched.
 */
#include "WindowProject.h"

#include "OfflineEngine.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/WriteModel.h"
#include "SettingsModel.h"

namespace
{
    juce::Result writeProject (const juce::File& file, int inPort, int outPort)
    {
        // Declared first so that it is destroyed last: controller and model are references into
        // it, and the writer uses both until the return.
        OfflineEngine engine;
        auto& controller = engine.controller;
        auto& model = engine.model;

        auto* root = new NodeRoot ("Faders", Node::continuous, 3, &controller, true);
        model->insertNodeRoot (root, -1);
        auto* faders = new Node ("fader", Node::continuous, 3, &controller, true);
        root->insertSubNode (faders, -1);
        auto* fader = new Node ("1", Node::continuous, 3, &controller, true);
        faders->insertSubNode (fader, -1);
        auto* signature = new TypeTagString ("Fader", &controller, true);
        fader->addTypeTagString (signature);
        auto* value = new TypeTag (juce::var (0.0), "Value", &controller);
        value->setType ("f");
        signature->addTypeTag (value);

        // The out port comes before the in port here, the reverse of this function's own
        // parameters; both are ints, so a swap would still compile.
        auto* location = new OscLocation ("", "127.0.0.1", outPort, inPort, false, "Show", &controller);
        model->insertLocation (location, -1);
        // The address is tied to the root node, not to the leaf "1", and gets its location and
        // node before the controller receives it.
        auto* address = new OscAddressRoot ("Faders", &controller, true);
        address->setLocation (location, false);
        address->setNode (root, false);
        controller.addAddress (address, nullptr, -1);

        WriteModel writer (&controller);
        return writeModelFile (writer, file, *model);
    }
}

bool WindowProject::write (const std::string& home, int inPort, int outPort, std::string& problem)
{
    const juce::File folder (home);
    const auto result = writeProject (juce::File (projectPath (home)), inPort, outPort);

    if (result.failed())
    {
        problem = "cannot write the project: " + result.getErrorMessage().toStdString();
        return false;
    }

    SettingsModel settings;
    settings.getEnableFeedbackDetectionValue().setValue (false);
    const auto settingsFile = folder.getChildFile ("QEL_Settings").getChildFile ("Settings.xml");
    // The result is not looked at; a folder that could not be made shows up as the failed write
    // below.
    settingsFile.getParentDirectory().createDirectory();

    if (! settings.createXml()->writeTo (settingsFile))
    {
        problem = "cannot write " + settingsFile.getFullPathName().toStdString();
        return false;
    }

    return true;
}
