/*
 * Runs the binding between a panel of rows and the one model object it shows, held by a weak
 * reference. bindTo and rebind let go of the object, rebuild the rows and then hold it again,
 * taking the model lock for each step rather than across the whole sequence. The atomic listening
 * flag pairs each attach with one detach, whether letGo or willBeDeleted gets there first.
 * Concrete panels supply the rows through addRows, using the helpers at the end.
 */
#include "QelPropertyPanel.h"

#include "GUI/CellSize.h"
#include "PropertyComponents/IDPropertyComponent.h"
#include "PropertyComponents/NonEditablePropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"
#include "PropertyComponents/TitlePropertyComponent.h"

#include "GUI/Components/CommonComponents/XandrelIconButton.h"
#include "GUI/XandrelColours.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

QelPropertyPanel::QelPropertyPanel (Controller* c, GuiFactory* factory)
    : guiFactory (factory),
      controller (c)
{
    upButton = std::make_unique<XandrelIconButton> (controller, guiFactory, "Up", "Up", 0.5f,
                                                    XandrelIconButton::upTriangle, 1,
                                                    juce::DrawableButton::ImageOnButtonBackground);
    downButton = std::make_unique<XandrelIconButton> (controller, guiFactory, "Down", "Down", 0.5f,
                                                      XandrelIconButton::downTriangle, 1,
                                                      juce::DrawableButton::ImageOnButtonBackground);
    controller->addListener (this);

    auto& viewport = propertyPanel.getViewport();
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::nonHover);
    // Hides both scroll bars but still allows vertical scrolling without one; sideways scrolling
    // stays off.
    viewport.setScrollBarsShown (false, false, true, false);

    upButton->addListener (this);
    downButton->addListener (this);
    // Both buttons start hidden; resized shows them once the rows are too tall.
    addChildComponent (*upButton);
    addChildComponent (*downButton);
    addAndMakeVisible (propertyPanel);
}

QelPropertyPanel::~QelPropertyPanel()
{
    // In this destructor virtual calls no longer reach a concrete panel, so its detachFromModel
    // can't run from here. If the concrete destructor has already called unbind, this call finds
    // nothing shown and does nothing.
    unbind();
    controller->removeListener (this);
    downButton.reset();
    upButton.reset();
    propertyPanel.clear();
}

//==============================================================================
void QelPropertyPanel::bindTo (Comp::Component* object)
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        const juce::ScopedLock sl (controller->getModelLock());
        // Must come before the assignment, since letGo reads the former object from shown.
        letGo();
        shown = object;
    }

    refreshProperties();
    const juce::ScopedLock sl (controller->getModelLock());
    // The object may have been deleted between the two locked sections; shown is then null and
    // hold does nothing.
    hold();
}

void QelPropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();
    forgetRows();
    // Holds plain pointers; addProperties passes them to the inner panel, which owns the rows and
    // deletes them in clear.
    Rows rows;

    {
        const juce::ScopedLock sl (controller->getModelLock());

        if (auto* object = shown.get())
            addRows (rows, *object, getCellSize());
    }

    // Laid out (and their texts measured) without the lock.
    if (! rows.isEmpty())
        propertyPanel.addProperties (rows);
}

void QelPropertyPanel::rebind()
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        const juce::ScopedLock sl (controller->getModelLock());
        letGo();
    }

    refreshProperties();
    const juce::ScopedLock sl (controller->getModelLock());
    hold();
}

void QelPropertyPanel::unbind()
{
    const juce::ScopedLock sl (controller->getModelLock());
    letGo();
    shown = nullptr;
}

void QelPropertyPanel::letGo()
{
    // The null test comes first, so the flag is untouched when nothing is shown. The exchange
    // returns the former state, so a second call does not detach twice.
    if (auto* object = shown.get(); object != nullptr && listening.exchange (false))
    {
        detachFromModel();
        object->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void QelPropertyPanel::hold()
{
    if (auto* object = shown.get(); object != nullptr && ! listening.exchange (true))
    {
        object->addListener (static_cast<Comp::Component::Listener*> (this));
        attachToModel (*object);
    }
}

void QelPropertyPanel::willBeDeleted (Comp::Component* component)
{
    // Ignores other objects and an object already let go. Clearing the flag here keeps a later
    // letGo from detaching again.
    if (component == nullptr || component != shown.get() || ! listening.exchange (false))
        return;

    component->removeListener (static_cast<Comp::Component::Listener*> (this));
    shownWillBeDeleted (*component);
    shown = nullptr;
}

//==============================================================================
int QelPropertyPanel::getCellSize() const
{
    return cellSizeOf (controller);
}

void QelPropertyPanel::resized()
{
    const auto w = getWidth(), h = getHeight(), c = getCellSize();
    auto* settings = controller->getSettingsModel();
    const bool touch = settings != nullptr && static_cast<bool> (settings->getMouseTouchSwitchValue().getValue());
    const auto b = touch ? c : c / 2;

    // Takes the height without buttons first, so the rows are laid out at the current width before
    // their height is compared.
    propertyPanel.setBounds (0, 0, w, h - c);
    const auto* content = propertyPanel.getViewport().getViewedComponent();

    if (content != nullptr && content->getHeight() > h - c)
    {
        // With a height of 480, a cell of 48 and no touch mode, the rows get 480 - 48 - 24 = 408,
        // the buttons fill 408 to 432 and the last 48 stay free.
        propertyPanel.setBounds (0, 0, w, h - c - b);
        auto shrunk = [] (juce::Rectangle<int> r)
        {
            // Leaves a one-pixel margin on each side; in a very small panel the size stops at 0
            // instead of going negative.
            return juce::Rectangle<int> (r.getX() + 1, r.getY() + 1, juce::jmax (0, r.getWidth() - 2),
                                         juce::jmax (0, r.getHeight() - 2));
        };
        upButton->setBounds (shrunk ({ 0, h - c - b, w / 2, b }));
        downButton->setBounds (shrunk ({ w / 2, h - c - b, w / 2, b }));
        upButton->setVisible (true);
        downButton->setVisible (true);
    }
    else
    {
        upButton->setVisible (false);
        downButton->setVisible (false);
    }
}

void QelPropertyPanel::buttonClicked (juce::Button* button)
{
    const auto c = getCellSize();
    auto& viewport = propertyPanel.getViewport();
    const auto position = viewport.getViewPosition();

    // Each click moves the rows by one cell. The viewport limits the position to its content, so a
    // click at either end goes no further.
    if (button == upButton.get())
        viewport.setViewPosition (position.x, position.y - c);
    else if (button == downButton.get())
        viewport.setViewPosition (position.x, position.y + c);
}

std::unique_ptr<TextUndoablePropertyComponent> QelPropertyPanel::createTextRow (const juce::String& name,
                                                                                const int& height,
                                                                                Comp::Component* component,
                                                                                juce::Value& value, bool multiLine)
{
    auto row = std::make_unique<TextUndoablePropertyComponent> (name, component, &value, controller, multiLine);
    // Replaces the 100 or 25 that the row's constructor chose from multiLine.
    row->setPreferredHeight (height);
    return row;
}

GlobalTransport* QelPropertyPanel::transportOf (Controller* c)
{
    auto* model = c != nullptr ? c->getModel() : nullptr;
    return model != nullptr ? model->getGlobalTransport() : nullptr;
}

void QelPropertyPanel::addRow (Rows& rows, std::unique_ptr<juce::PropertyComponent> row, int height)
{
    row->setPreferredHeight (height);
    // The array does not delete its elements, so from here the row belongs to whoever adds the
    // array to a panel.
    rows.add (row.release());
}

void QelPropertyPanel::addTitle (Rows& rows, const juce::String& title, int cellSize)
{
    addRow (rows, std::make_unique<TitlePropertyComponent> (title, controller, guiFactory, XandrelColours::grey), cellSize / 2);
}

void QelPropertyPanel::addNameRow (Rows& rows, Comp::Component& object, const juce::String& name, int cellSize,
                                   bool plainFont)
{
    auto row = std::make_unique<IDPropertyComponent> (object.getIDValue(), name, cellSize, controller, &object);

    // Without settings the label keeps the font it was built with.
    if (auto* settings = controller->getSettingsModel(); settings != nullptr && plainFont)
        row->getLabel().setFont (settings->getPlainFont());

    addRow (rows, std::move (row), cellSize);
}

void QelPropertyPanel::addPathRow (Rows& rows, Comp::Component& object, int characterLimit, int height)
{
    addRow (rows, std::make_unique<NonEditablePropertyComponent> (object.updatePath(), "R.C. Address", characterLimit,
                                                                  height, controller, &object), height);
}

void QelPropertyPanel::addNamePathAndDescription (Rows& rows, Comp::Component& object, int cellSize)
{
    addNameRow (rows, object, "Name", cellSize, true);
    // Twice the cell size serves as both character limit and height: a cell of 48 gives 96
    // characters and a height of 96.
    addPathRow (rows, object, 2 * cellSize, 2 * cellSize);
    rows.add (createTextRow ("Description", 2 * cellSize, &object, object.getDescriptionValue(), true).release());
}
