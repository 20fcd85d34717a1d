#pragma once

#include "Patterns/ViewContextObject.h"

#include <juce_events/juce_events.h>

namespace Comp { class Component; }

/** The view state of one address instance's row in a controller's tree, kept on the
    instance and saved with it ("AI_TV_VCO": "V", "ID"): the height the row needs, 150 at
    first and after every load (not saved). Message thread; the listener list has a
    lock of its own. */
class AI_TV_VCO : public ViewContextObject
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The height was set. */
        virtual void heightChanged() {}
        /** The row has laid itself out again. */
        virtual void layoutChanged() {}
    };

    AI_TV_VCO (const juce::String& key, Controller* controller);
    ~AI_TV_VCO() override;

    int getHeight() const noexcept { return height; }
    /** Tells the listeners on every call, changed or not. */
    void setHeight (int newHeight);
    void notifyLayoutChanged();

    /** The row state filed on the instance under the item's key + "_C_AI_TV_AI", made and
        filed when it has none. Under the model lock. */
    static AI_TV_VCO& findOrCreate (Comp::Component& instance, const juce::String& itemKey, Controller* controller);

    /** Once; removing during a notification is safe. */
    void addListener (Listener* listener)    { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Into the element given, or into a new "AI_TV_VCO" (then with "V" = 1). */
    juce::XmlElement* writeToXml (juce::XmlElement* element) override;
    // Reading takes only the ID (the base's).
    juce::String getTypeName() const override { return "AI_TV_VCO"; }

private:
    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> listeners;
    int height = 150;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AI_TV_VCO)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AI_TV_VCO)
};
