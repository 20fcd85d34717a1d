#pragma once

#include "Patterns/ViewContextObject.h"

#include <juce_events/juce_events.h>

/** The view state of an edit-tree item, kept on the model component that the item shows
    and saved with it ("EditTreeVCO": "V", "ID", "isOpen"): whether the item is open, and
    the width, the might-contain-sub-items flag and the selection that the item and its row
    share. Items and rows hold it through weak references; the component owns it.

    Message thread, except its deletion, which goes with its component's (then the
    listeners hear vcoDeleted on the deleting thread). Its lock guards only the listener
    list and that notice; setters notify on the caller's thread, in listener order. */
class EditTreeVCO : public ViewContextObject
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void vcoOpenChanged (bool isOpen) = 0;
        virtual void vcoSubItemsChanged (bool mightContainSubItems) = 0;
        virtual void vcoWidthChanged (EditTreeVCO* vco) = 0;
        virtual void vcoSelectionChanged (EditTreeVCO*) {}
        /** Sent while the object is being destroyed. */
        virtual void vcoDeleted (EditTreeVCO* vco) = 0;
    };

    EditTreeVCO (const juce::String& key, Controller* controller);
    ~EditTreeVCO() override;

    void setOpen (bool shouldBeOpen);
    bool isOpen() const noexcept { return open; }
    void setSubItemsFlag (bool mightContainSubItems);
    bool getSubItemsFlag() const noexcept { return subItemsFlag; }
    void setWidth (int newWidth);
    int getWidth() const noexcept { return width; }
    void setSelected (bool isSelected);
    bool isSelected() const noexcept { return selected; }

    /** Once; removing during a notification is safe. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Into the element given, or into a new one (then with "V" = 1). */
    juce::XmlElement* writeToXml (juce::XmlElement* element) override;
    /** "ID" as the key; "isOpen" when present: true when it starts with 1, t, T, y or Y.
        Tells no listener. */
    void readFromXml (const juce::XmlElement* element) override;
    juce::String getTypeName() const override { return "EditTreeVCO"; }

private:
    /** Stores a changed member and tells the listeners, on the caller's thread. */
    template <typename Member, typename Notice>
    void change (Member& member, Member newValue, Notice notice);

    juce::ListenerList<Listener> listeners;
    juce::CriticalSection lock;
    int width = 25;
    bool open = true;
    bool subItemsFlag = false;
    bool selected = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (EditTreeVCO)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditTreeVCO)
};
