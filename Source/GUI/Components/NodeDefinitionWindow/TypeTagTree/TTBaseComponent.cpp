/*
 * Keeps a row's button, its open flag and its tree item in step. A click goes from the button to
 * the item, while refresh and showOpen carry the state back to the button silently. Selection
 * reports may come from any thread, so they store an atomic flag and set a hop that passes it to
 * the view state.
 */
#include "TTBaseComponent.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/EditTreeBase.h"
#include "SettingsModel.h"

TTBaseComponent::TTBaseComponent (EditTreeBase* treeItem, const juce::String& rowName, Controller* c)
    : EditTreeBaseComponent (c, rowName, 1, treeItem),
      openClose (c),
      refreshHop (*c, [this] { refresh(); }),
      selectionHop (*c, [this]
                    {
                        // The flag is read when the hop runs, so the latest of several reports
                        // wins.
                        if (auto* v = vco.get())
                            v->setSelected (selectedHere.load());
                    })
{
    const int cell = cellSizeOf (c);
    open = treeItem != nullptr && treeItem->isOpen();
    openClose.setToggleState (open, juce::dontSendNotification);
    openClose.setBounds (0, 0, cell, cell);
    openClose.addListener (this);
    addAndMakeVisible (openClose);
}

TTBaseComponent::~TTBaseComponent()
{
    // Both hops hold callbacks that use this object, so they are cancelled before its members go.
    refreshHop.cancel();
    selectionHop.cancel();
    openClose.removeListener (this);
}

void TTBaseComponent::refresh()
{
    EditTreeBaseComponent::refresh();
    openClose.setToggleState (open, juce::dontSendNotification);
}

void TTBaseComponent::showOpen (bool isOpen)
{
    open = isOpen;
    openClose.setToggleState (isOpen, juce::dontSendNotification);
}

void TTBaseComponent::selectionReported (const void* selected)
{
    // The null test matters for a row without an object: null would equal its null identity and
    // mark it selected.
    selectedHere = selected != nullptr && selected == shownIdentity;
    selectionHop.set();
}

void TTBaseComponent::buttonClicked (juce::Button* button)
{
    if (button != &openClose || item == nullptr)
        return;

    if (! openClose.getToggleState())
    {
        // The flag is written before setOpen, so a refresh during that call already shows the new
        // state.
        open = false;
        item->setOpen (false);
    }
    else if (item->mightContainSubItems())
    {
        open = true;
        item->setOpen (true);
    }
}

//==============================================================================
juce::Font TTBaseComponent::getRowFont() const
{
    auto* settings = controller->getSettingsModel();
    return settings != nullptr ? settings->getPlainFont() : juce::Font (12.0f, juce::Font::plain);
}

int TTBaseComponent::getTextHeight() const
{
    return (int) getRowFont().getHeight();
}

int TTBaseComponent::getTextWidth (const juce::String& text) const
{
    // Rounded up so that a value placed after its caption does not cover the last pixel: 80.2
    // gives 81.
    return (int) std::ceil (getRowFont().getStringWidthFloat (text));
}

void TTBaseComponent::addRowLabel (juce::Label& label, const juce::String& text)
{
    label.setInterceptsMouseClicks (false, false);
    label.setBorderSize (juce::BorderSize<int> (3));
    label.setFont (getRowFont());
    label.setText (text, juce::dontSendNotification);
    addAndMakeVisible (label);
}
