#pragma once

#include "../Patterns/Composite/Leaf.h"
#include "../Patterns/LockedListenerList.h"
#include "../Patterns/ValueMirror.h"

#include <atomic>

/** One typed argument of a message signature: its OSC type character, an optional
    range with a clipping switch, and the default a new live value starts from. */
class TypeTag : public Comp::Leaf
{
public:
    /** Observers of the tag's own Values; each callback names the Value that changed. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void useRangesChanged (TypeTag*) {}
        virtual void typeChanged (TypeTag*) {}
        virtual void rangeFromChanged (TypeTag*) {}
        virtual void defaultChanged (TypeTag*) {}
        virtual void rangeToChanged (TypeTag*) {}
        virtual void clipChanged (TypeTag*) {}
    };

    TypeTag (const juce::var& defaultValue, const juce::String& name, Controller* controller);
    TypeTag (const juce::String& name, Controller* controller);
    TypeTag (const TypeTag& other);
    ~TypeTag() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    bool affectsRoutes() const override { return true; }

    using Comp::Component::addListener;
    using Comp::Component::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void setType (const juce::String& type);
    void setRangeFrom (double min);
    void setRangeTo (double max);
    void setUseRanges (bool useRanges);
    void setClip (bool clip);
    void setDefault (const juce::var& value);

    juce::Value& getTypeValue() noexcept      { return tag; }
    juce::Value& getRangeFromValue() noexcept { return min; }
    juce::Value& getRangeToValue() noexcept   { return max; }
    juce::Value& getUseRangesValue() noexcept { return useRanges; }
    juce::Value& getClipValue() noexcept      { return clip; }
    juce::Value& getDefaultValue() noexcept   { return defaultValue; }
    bool isClipping() const noexcept          { return clipping.get(); }
    /** The range and its switch as the road reads them, kept beside their Values. */
    double getRangeFrom() const noexcept      { return rangeFrom.get(); }
    double getRangeTo() const noexcept        { return rangeTo.get(); }
    bool usesRanges() const noexcept          { return ranging.get(); }

    juce::String getType() const { return tag.toString(); }
    /** The type as its one character, 0 when it is not one character; kept beside the
        Value, so that routing reads it without touching the Value. */
    juce::juce_wchar getTypeChar() const noexcept { return typeChar.load (std::memory_order_relaxed); }

    /** A range applies: UseRanges is on and the tag is "i" or "f". */
    bool isRanged() const;

    void valueChanged (juce::Value& value) override;

private:
    void attachValues();
    void detachValues();
    void updateTypeChar();

    juce::Value useRanges, min, max, tag, clip, defaultValue;
    ValueMirror<bool> clipping { clip };
    ValueMirror<double> rangeFrom { min }, rangeTo { max };
    ValueMirror<bool> ranging { useRanges };
    std::atomic<juce::juce_wchar> typeChar { 0 };
    LockedListenerList<Listener> tagListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TypeTag)
    TypeTag& operator= (const TypeTag&) = delete;
};
