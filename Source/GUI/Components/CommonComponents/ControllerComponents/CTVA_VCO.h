#pragma once

#include "Patterns/ViewContextObject.h"

#include <juce_events/juce_events.h>

class Address;
namespace Comp { class Component; }

/** The view state of one address as one controller shows it, kept on the address under
    address ID + "_" + controller ID + "_C_TV_A" and saved with it ("CTVA_VCO": "V", "ID",
    "ScrollPosition", "Visible", "SelectedValue"): the thickness of the address's strip
    (not saved), whether the strip shows while the controller shows only chosen strips, the
    scroll position of its instance tree and the value mode (0 current value, 1 offset).
    Message thread; the listener list has a lock of its own. */
class CTVA_VCO : public ViewContextObject
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void heightChanged (CTVA_VCO& vco) = 0;
        virtual void visibilityChanged (CTVA_VCO&) {}
    };

    CTVA_VCO (const juce::String& key, Controller* controller);
    ~CTVA_VCO() override;

    int getHeight() const noexcept { return height; }
    /** Tells the listeners only when the height changes. */
    void setHeight (int newHeight);

    bool isVisible() const noexcept { return visible; }
    /** Tells the listeners on every call. */
    void setVisible (bool shouldBeVisible);

    int getScrollPosition() const noexcept       { return scrollPosition; }
    void setScrollPosition (int position) noexcept { scrollPosition = position; }
    int getSelectedValue() const noexcept        { return selectedValue; }
    void setSelectedValue (int mode) noexcept    { selectedValue = mode; }

    /** Tells the listeners that the strip should be measured again, the height unchanged. */
    void notifyHeightListeners();

    /** The key of the address's state for the controller entity. */
    static juce::String keyFor (const Address& address, const Comp::Component& entity);
    /** The address's state for the entity, made and filed on the address when it has none.
        Under the model lock. */
    static CTVA_VCO& findOrCreate (Address& address, const Comp::Component& entity, Controller* controller);

    /** Once; a listener removed during a notification is not called for the rest of it. */
    void addListener (Listener* listener)    { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Into the element given, or into a new "CTVA_VCO" (then with "V" = 1). */
    juce::XmlElement* writeToXml (juce::XmlElement* element) override;
    /** "ScrollPosition" always (0 when missing); "Visible" and "SelectedValue" only when
        present. Tells no listener. */
    void readFromXml (const juce::XmlElement* element) override;
    juce::String getTypeName() const override { return "CTVA_VCO"; }

private:
    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> listeners;
    int height = 25;
    int scrollPosition = 0;
    bool visible = true;
    int selectedValue = 1;

    JUCE_DECLARE_WEAK_REFERENCEABLE (CTVA_VCO)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CTVA_VCO)
};
