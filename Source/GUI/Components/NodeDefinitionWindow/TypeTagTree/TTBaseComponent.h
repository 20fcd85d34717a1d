#pragma once

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/Components/CommonComponents/OpenCloseButton.h"

#include <atomic>

/** The row base of the type-tag tree: its own open/close triangle at the left, one cell
    square, which opens and closes the item; label helpers for the rows' captions and
    values. Message thread. */
class TTBaseComponent : public EditTreeBaseComponent,
                        private juce::Button::Listener
{
public:
    TTBaseComponent (EditTreeBase* item, const juce::String& name, Controller* controller);
    ~TTBaseComponent() override;

    /** Repaints and shows the open flag on the button. */
    void refresh() override;

    OpenCloseButton& getOpenCloseButton() noexcept { return openClose; }

protected:
    /** The row font's height and the width of a caption in it, rounded up. */
    int getTextHeight() const;
    int getTextWidth (const juce::String& text) const;
    /** A label as the rows show it: clicks pass through, a 3-pixel border, the row font. */
    void addRowLabel (juce::Label& label, const juce::String& text = {});
    /** The flag and the button follow an openness set elsewhere. */
    void showOpen (bool isOpen);
    /** The Selector selected an object of the row's kind (any thread): the view state's
        selection flag becomes whether it is the row's object, on the message thread. */
    void selectionReported (const void* selected);

    OpenCloseButton openClose;
    bool open = false;
    /** The shown object's address, only compared: set by the subclass at construction. */
    const void* shownIdentity = nullptr;

    /** Repaints on the message thread; set from the model's notices on any thread. */
    ViewHop::Flag refreshHop;

private:
    std::atomic<bool> selectedHere { false };
    ViewHop::Flag selectionHop;

    void buttonClicked (juce::Button* button) override;
    juce::Font getRowFont() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTBaseComponent)
};
