#pragma once

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/Components/CommonComponents/OpenCloseButton.h"

/** The row base of the namespace node tree: an open/close triangle of one cell at the
    left that opens and closes the item. Message thread. */
class NodeTBaseComponent : public EditTreeBaseComponent,
                           private juce::Button::Listener
{
public:
    NodeTBaseComponent (EditTreeBase* item, const juce::String& name, Controller* controller);
    ~NodeTBaseComponent() override;

    /** Repaints and shows the open flag on the triangle. */
    void refresh() override;
    /** The item opened or closed. */
    virtual void setOpenState (bool isOpen);

    OpenCloseButton& getOpenCloseButton() noexcept { return openClose; }

protected:
    OpenCloseButton openClose;
    bool open = false;

private:
    void buttonClicked (juce::Button*) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodeTBaseComponent)
};
