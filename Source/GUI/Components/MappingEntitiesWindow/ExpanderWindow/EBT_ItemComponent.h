#pragma once

#include "EBT_BaseComponent.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/Binding/RowChangeHop.h"
#include "GUI/Components/CommonComponents/AddressPartLabel.h"
#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "Model/MappingEntities/ExpanderBucket.h"

class EBT_Item;
class ExpanderTypaTagTuple;
class Node;

/** The row of one bucket: its name and the address pattern its node sends to, and the
    editors of its range. For an "i" or "f" argument: the lower comparison (">", "=",
    ">="), the lower bound, the upper comparison ("<", "<=") and the upper bound; while
    the lower comparison is "=" the upper ones are disabled. For an "s" argument: a text
    editor for the word to match ("Bucket_First").

    The combos and the text editor show the bucket's Values through a ModelValueWatch
    (writes on any thread reach them on the message thread) and write on the message
    thread, marking the document changed; the value components' changers refer to the
    bucket's bounds. Model notices about the bucket, its node and the tuple's binding
    arrive on any thread and reach the row through its hop. */
class EBT_ItemComponent : public EBT_BaseComponent,
                          private ExpanderBucket::Listener,
                          private Comp::Component::Listener
{
public:
    /** A comparison code in the model shown as a combo's item number: item n stands for
        the n-th code of the list. Reading finds the first code equal with the same type,
        else the first equal by value ("2" equals 2), else 0 (no item). Writing item n
        stores code n - 1 (an empty value when out of range) unless the model holds that
        code already with the same type. Its listeners hear of model changes on the
        writing thread. */
    class RemapperValueSource : public juce::Value::ValueSource,
                                private juce::Value::Listener
    {
    public:
        RemapperValueSource (const juce::Value& source, const juce::StringArray& codes);
        ~RemapperValueSource() override;

        juce::var getValue() const override;
        void setValue (const juce::var& itemNumber) override;

    private:
        void valueChanged (juce::Value&) override;

        juce::Value source;
        const juce::StringArray codes;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RemapperValueSource)
    };

    /** Make it on the message thread with the model lock held. */
    EBT_ItemComponent (EBT_Item* item, const juce::String& name, ExpanderBucket* bucket, ExpanderTypaTagTuple* tuple,
                       Controller* controller);
    ~EBT_ItemComponent() override;

    juce::String getVCOKeySuffix() override { return "_EBT_Item"; }
    Comp::Component* getSelectionComponent() override;

    /** Reads the tuple's argument type and switches the editors for "i", "f" and "s"
        (other types leave them as they are). Message thread. */
    void refreshArgumentType();
    /** The bucket's name and its node's address pattern. Message thread. */
    void refreshLabels();
    void refresh() override;
    void resized() override;

    static const juce::StringArray& lowerTexts();
    static const juce::StringArray& lowerCodes();
    static const juce::StringArray& upperTexts();
    static const juce::StringArray& upperCodes();

    juce::ComboBox& getLowerCombo() noexcept      { return lowerCombo; }
    juce::ComboBox& getUpperCombo() noexcept      { return upperCombo; }
    ValueComponent& getLowerValue() noexcept      { return lowerValue; }
    ValueComponent& getUpperValue() noexcept      { return upperValue; }
    juce::Label& getTextEditor() noexcept         { return textEditor; }
    juce::String getNameText() const              { return nameLabel.getText(); }
    juce::String getPatternText() const           { return patternLabel.getText(); }
    const juce::String& getArgumentType() const noexcept { return argumentType; }
    bool isTextBound() const noexcept             { return textBound; }

protected:
    Comp::Component* getVCOHost() const override;

private:
    enum Change : juce::uint32
    {
        refreshChange   = 1u << 0,
        structureChange = 1u << 1,
        continuityChange = 1u << 2,
        nameChange      = 1u << 3
    };

    void bucketChanged (ExpanderBucket*) override;
    void idChanged (Comp::Component*, const juce::String&) override;
    void addressChanged (Comp::Component*) override;
    void pathChanged (Comp::Component*, const juce::String&) override;
    void messageDirectionChanged (Comp::Component*) override;
    void continuityChanged (Comp::Component*, int) override;
    void willBeDeleted (Comp::Component* component) override;

    void applyChanges (juce::uint32 changes);
    void showModel();
    void updateUpperEnabled();
    void comparisonPicked (juce::ComboBox& combo, juce::Value& remapped);
    void textCommitted();
    void layOut();
    void stopListening();
    ExpanderBucket* getBucket() const;

    juce::WeakReference<ExpanderBucket> bucket;
    juce::WeakReference<ExpanderTypaTagTuple> tuple;
    juce::WeakReference<Comp::Component> node;
    std::atomic<bool> letGo { false };
    juce::String argumentType;
    bool textBound = false;
    std::atomic<bool> reopenFlag { false };

    juce::Label nameTitle { {}, "Name: " }, patternTitle { {}, "Address Pattern: " };
    juce::Label nameLabel;
    AddressPartLabel patternLabel;
    juce::ComboBox lowerCombo, upperCombo;
    ValueComponent lowerValue, upperValue;
    juce::Label textEditor;
    juce::Value lowerRemapped, upperRemapped;
    juce::Value firstValue;
    ModelValueWatch watch;
    RowChangeHop changeHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EBT_ItemComponent)
};
