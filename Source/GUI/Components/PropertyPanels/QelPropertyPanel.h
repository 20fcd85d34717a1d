#pragma once

#include "Model/Model.h"
#include "Program/Controller.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class GlobalTransport;
class GuiFactory;
class TextUndoablePropertyComponent;
class XandrelIconButton;

/** The frame of every property panel: the rows in a juce::PropertyPanel, scrolled by
    dragging or by the "Up" and "Down" buttons, which show only while the rows do not
    fit; one cell at the bottom always stays free. Concrete panels build the rows.
    Message thread. */
class QelPropertyPanel : public juce::Component,
                         public Controller::Listener,
                         public Comp::Component::Listener,
                         public juce::Button::Listener
{
public:
    QelPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~QelPropertyPanel() override;

    void resized() override;
    void buttonClicked (juce::Button* button) override;

    /** A text row on the model Value, bound through its own AsyncValue, with the
        preferred height; the caller adds it to its rows. */
    std::unique_ptr<TextUndoablePropertyComponent> createTextRow (const juce::String& name, const int& height,
                                                                  Comp::Component* component, juce::Value& value,
                                                                  bool multiLine);

    juce::PropertyPanel& getPropertyPanel() noexcept { return propertyPanel; }
    XandrelIconButton& getUpButton() noexcept        { return *upButton; }
    XandrelIconButton& getDownButton() noexcept      { return *downButton; }

protected:
    using Rows = juce::Array<juce::PropertyComponent*>;

    int getCellSize() const;
    /** The model's transport, or null without a model. */
    static GlobalTransport* transportOf (Controller* controller);

    static void addRow (Rows& rows, std::unique_ptr<juce::PropertyComponent> row, int height);
    /** The section title in the panels' grey, half a cell high. */
    void addTitle (Rows& rows, const juce::String& title, int cellSize);
    /** The "Name" row (or another name) on the object's ID, one cell high; with plainFont
        its label takes the settings' plain font. */
    void addNameRow (Rows& rows, Comp::Component& object, const juce::String& name, int cellSize, bool plainFont);
    /** "R.C. Address": the object's path, brought up to date first. */
    void addPathRow (Rows& rows, Comp::Component& object, int characterLimit, int height);
    /** The rows of an object that shows only its name (plain font), path and description. */
    void addNamePathAndDescription (Rows& rows, Comp::Component& object, int cellSize);

    GuiFactory* guiFactory;
    Controller* controller;
    juce::PropertyPanel propertyPanel;

private:
    std::unique_ptr<XandrelIconButton> upButton, downButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelPropertyPanel)
};
