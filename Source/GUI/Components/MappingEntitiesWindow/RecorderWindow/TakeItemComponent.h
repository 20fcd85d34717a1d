#pragma once

#include "GUI/Components/PickerComponents/PickBaseComponent.h"

#include "Model/MappingEntities/RecorderTake.h"

class TakeItem;

/** The row of one take: five captions with their values (name, date of recording,
    duration in seconds, message count, location). A rename or a new description of the
    take (any thread) sets one coalescing hop, which repaints the row and reads the
    texts again on the message thread while the take exists. */
class TakeItemComponent : public PickBaseComponent,
                          private Comp::Component::Listener
{
public:
    enum Field { name = 0, recorded, duration, messageCount, location, numFields };

    TakeItemComponent (TakeItem* item, RecorderTake* take, Controller* controller);
    ~TakeItemComponent() override;

    void resized() override;
    void refresh() override;
    Comp::Component* getModelComponent() override { return take.get(); }

    /** Reads the five values from the take. Message thread. */
    void refreshLabels();

    const juce::Label& getCaption (Field field) const noexcept { return captions[field]; }
    const juce::Label& getValueLabel (Field field) const noexcept { return values[field]; }

    /** The value texts of a take, in field order. Under the model lock. */
    static juce::StringArray textsOf (const RecorderTake& take);
    /** Seconds as printf's "%g" writes them (6 significant digits). */
    static juce::String durationText (juce::int64 milliseconds);
    /** The recorded messages less the start and end markers, never below 0. */
    static int shownMessageCount (int numMessages) noexcept { return juce::jmax (0, numMessages - 2); }

    /** Where each caption and value goes in a row of that width (captions first). */
    struct Layout
    {
        juce::Rectangle<int> caption[numFields], value[numFields];
    };
    static Layout layoutFor (int width, int cell, const juce::Font& font);

private:
    void idChanged (Comp::Component*, const juce::String&) override          { changed.set(); }
    void descriptionChanged (Comp::Component*, const juce::String&) override { changed.set(); }
    void willBeDeleted (Comp::Component* component) override;

    juce::WeakReference<RecorderTake> take;
    juce::Label captions[numFields], values[numFields];
    ViewHop::Flag changed { *controller, [this] { refresh(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TakeItemComponent)
};
