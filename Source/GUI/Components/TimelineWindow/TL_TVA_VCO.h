#pragma once

#include "Patterns/ViewContextObject.h"

#include <juce_events/juce_events.h>

/** The view state of one timeline lane, kept on the lane under its name + "_TL_TV_A" and
    saved with it ("TL_TVA_VCO": "V", "ID", "ScrollPosition", "Visible"): the height of the
    lane's rows (66 at first and after every load, not saved), a scroll position and a
    visibility flag. Message thread; the listener list has a lock of its own. */
class TL_TVA_VCO : public ViewContextObject
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void rowHeightChanged() = 0;
        virtual void visibilityChanged() {}
    };

    TL_TVA_VCO (const juce::String& key, Controller* controller);
    ~TL_TVA_VCO() override;

    int getRowHeight() const noexcept { return rowHeight; }
    /** Tells the listeners only when the height changes. */
    void setRowHeight (int newHeight);

    bool isVisible() const noexcept { return visible; }
    /** Sets Visible and tells the listeners. */
    void makeVisible();

    int getScrollPosition() const noexcept { return scrollPosition; }

    /** Once; removing during a notification skips and repeats no listener. */
    void addListener (Listener* listener)    { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Into the element given, or into a new "TL_TVA_VCO" (then with "V" = 1). */
    juce::XmlElement* writeToXml (juce::XmlElement* element) override;
    /** "ScrollPosition" (0 when missing); "Visible" only when present. Tells no listener. */
    void readFromXml (const juce::XmlElement* element) override;
    juce::String getTypeName() const override { return "TL_TVA_VCO"; }

private:
    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> listeners;
    int rowHeight = 66;
    int scrollPosition = 0;
    bool visible = true;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TL_TVA_VCO)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TL_TVA_VCO)
};
