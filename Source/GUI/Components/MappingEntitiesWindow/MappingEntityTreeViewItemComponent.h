#pragma once

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/Components/CommonComponents/OpenCloseButton.h"

/** The row base of the mapping-entity tree: the name over the kind in words, the kind's
    icon at the right, and an open/close triangle of one cell at the left (shown by the
    rows that can open). Message thread. */
class MappingEntityTreeViewItemComponent : public EditTreeBaseComponent,
                                           private juce::Button::Listener
{
public:
    MappingEntityTreeViewItemComponent (Controller* controller, const juce::String& name, EditTreeBase* item);
    ~MappingEntityTreeViewItemComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** Repaints and shows the open flag on the triangle. */
    void refresh() override;
    /** The item opened or closed. */
    void setOpenState (bool isOpen);

    juce::String getNameText() const { return nameLabel.getText(); }
    juce::String getKindText() const { return kindLabel.getText(); }
    bool hasIcon() const noexcept    { return icon != nullptr; }
    OpenCloseButton& getOpenCloseButton() noexcept { return openClose; }

protected:
    juce::Label nameLabel, kindLabel;
    OpenCloseButton openClose;
    std::unique_ptr<juce::Drawable> icon;
    bool open = false;

private:
    void buttonClicked (juce::Button*) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingEntityTreeViewItemComponent)
};
