#pragma once

#include "Model/Model.h"
#include "Program/Controller.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

class GlobalTransport;
class GuiFactory;
class TextUndoablePropertyComponent;
class XandrelIconButton;

/** The frame of every property panel: the rows in a juce::PropertyPanel, scrolled by
    dragging or by the "Up" and "Down" buttons, which show only while the rows do not
    fit; one cell at the bottom always stays free. It binds the panel to its one object
    (bindTo, unbind): concrete panels build the rows and listen to what else they need.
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

    /** Rebuilds every row for the object shown: the former rows go (then forgetRows), the
        new ones are made under the model lock (addRows) and handed to the inner panel,
        which lays them out, after it. Without an object the panel stays empty. */
    virtual void refreshProperties();

    /** Any thread, under the model lock: the object shown is going. The panel stops
        listening and forgets it; the rows stay until the panel is replaced. */
    void willBeDeleted (Comp::Component* component) override;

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

    /** Shows the object from now on: under the model lock the panel lets go of the former
        object and stores this one, rebuilds the rows without holding the lock itself,
        then, under the lock again, listens to the object and attaches to it. */
    void bindTo (Comp::Component* object);
    /** Lets go of the object shown and attaches to it again around a rebuild. */
    void rebind();
    /** Lets go of the object, under the model lock; every concrete destructor that
        attaches to more than the object starts with it. */
    void unbind();

    /** The object shown, while it exists; read it under the model lock. */
    Comp::Component* getShown() const noexcept { return shown.get(); }
    template <typename Object>
    Object* getShownAs() const noexcept { return dynamic_cast<Object*> (shown.get()); }

    /** After the former rows were deleted: forget what pointed into them. */
    virtual void forgetRows() {}
    /** Under the model lock: the object's rows in order, with their heights set and switched
        on or off as the object's state says. */
    virtual void addRows (Rows&, Comp::Component& /*object*/, int /*cellSize*/) {}

    /** Message thread, under the model lock, after the panel listens to the object: listen
        to the Values that switch rows or ask for a rebuild. */
    virtual void attachToModel (Comp::Component&) {}
    /** Message thread, under the model lock: the exact reverse of attachToModel. */
    virtual void detachFromModel() {}
    /** Any thread, under the model lock: the object is being deleted (after the panel
        stopped listening to it, before it forgets it). */
    virtual void shownWillBeDeleted (Comp::Component&) {}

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
    void letGo();
    void hold();

    std::unique_ptr<XandrelIconButton> upButton, downButton;
    juce::WeakReference<Comp::Component> shown;
    std::atomic<bool> listening { false };

    JUCE_DECLARE_NON_COPYABLE (QelPropertyPanel)
};
