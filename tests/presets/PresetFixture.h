#pragma once

#include "support/ModelFixture.h"

#include "Model/AddressInstance.h"
#include "Model/Presets/PresetRunner.h"
#include "Model/TypeTagInstance.h"
#include "Operations/Commands/CommandManager.h"

#include <functional>

/** The model fixture's address Dev (on the namespace root) with a destination and a
    source instance of the signature "fi" on the node y. */
class PresetFixture : public ModelFixture
{
protected:
    explicit PresetFixture (Clock* otherClock = nullptr) : ModelFixture (otherClock)
    {
        tts = makeSignature ("fi");
        destination = makeInstance (tts, AddressInstance::destinationSide);
        source = makeInstance (tts, AddressInstance::sourceSide);
        commands().commit();
    }

    ~PresetFixture() override
    {
        runner().stop();
        commands().clear();
    }

    PresetRunner& runner() { return *controller.getPresetRunner(); }

    static juce::var valueOf (AddressInstance* ai, int index)
    {
        return ai->getTypeTagInstance (index)->getValueObject().getValue();
    }

    static juce::var messageValueOf (AddressInstance* ai, int index)
    {
        return ai->getTypeTagInstance (index)->getMessageValue();
    }

    /** One user action: what it does, with the follow-ups it pushes, is one undo step. */
    void act (std::function<void()> doIt, std::function<void()> undoIt = {})
    {
        commands().commit();
        commands().perform (std::make_unique<UndoableOperation> (
            &controller,
            [doIt] { doIt(); return true; },
            [undoIt] { if (undoIt != nullptr) undoIt(); return true; }));
        commands().commit();
    }

    /** The application's Undo, and the message-thread queue it leaves behind. */
    void undo()
    {
        commands().undo();
        drain();
    }

    void redo()
    {
        commands().redo();
        drain();
    }

    TypeTagString* tts = nullptr;
    AddressInstance* destination = nullptr;
    AddressInstance* source = nullptr;
};
