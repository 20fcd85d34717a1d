#pragma once

#include "GUI/Components/CommonComponents/AsyncValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Controller;

namespace Comp { class Component; }

/** A free-text row on a model Value: the editor edits an AsyncValue's mirror, so each
    committed text is one undo step and model changes from any thread are shown. */
namespace TextRowDetail
{
    /** Made before the text row's base, which binds its editor to the mirror. */
    struct MirrorHolder
    {
        std::unique_ptr<AsyncValue> asyncValue;
    };
}

class TextUndoablePropertyComponent : private TextRowDetail::MirrorHolder,
                                      public juce::TextPropertyComponent
{
public:
    TextUndoablePropertyComponent (const juce::String& name, Comp::Component* owner, juce::Value* modelValue,
                                   Controller* controller, bool multiLine);
    ~TextUndoablePropertyComponent() override;

    AsyncValue& getAsyncValue() noexcept { return *asyncValue; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextUndoablePropertyComponent)
};
