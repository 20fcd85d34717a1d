#pragma once

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/Components/CommonComponents/OpenCloseButton.h"

class AT;

/** The row of an address item: the open/close triangle at the left and, under the texts,
    one small bar per level of depth in the palette's last colours. Message thread. */
class ATBaseComponent : public EditTreeBaseComponent,
                        protected juce::Button::Listener
{
public:
    ATBaseComponent (AT* item, const juce::String& name, Controller* controller);
    ~ATBaseComponent() override;

    void paint (juce::Graphics& g) override;

    /** The item opened or closed: the triangle follows at the next refresh. */
    virtual void setOpenState (bool isOpen);

    /** Where the depth bars of a row of width W start and their pitch (cell c, caption
        width a): bar i at x + i × pitch, pitch - 2 wide. */
    struct DepthBars
    {
        int x, pitch;
    };
    static DepthBars depthBarsFor (int rowWidth, int cell, int captionWidth, int depth);

    juce::Button& getOpenCloseButton() noexcept { return openCloseButton; }

protected:
    void buttonClicked (juce::Button* button) override;

    AT* getATItem() const;
    int getCell() const;

    OpenCloseButton openCloseButton;
    bool open = false;
    int captionWidth = 0, textHeight = 0, paletteSize = 0;
    ViewHop::Flag refreshHop;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ATBaseComponent)
};
