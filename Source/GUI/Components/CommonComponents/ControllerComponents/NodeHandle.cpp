/*
 * Wraps one node's controllers as a box on the free-layout canvas, with a caption, and lets the
 * user drag it. The node's position values and the box's place follow each other: a watch moves
 * the handle when the values change, and a finished drag writes the places back as one undo step.
 * While the EditorController reports a drag, the watch leaves positions alone. Mouse handling
 * depends on the edit mode: boxes are dragged in mode 0, and the controllers are enabled in mode
 * 1. The canvas is simply the parent component, so methods allow for its absence.
 */
#include "NodeHandle.h"

#include "ColourController.h"
#include "EditorContainer.h"
#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/MultiComponentDragger.h"
#include "Model/TypeTag.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/ValueChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "Program/Threading/ThreadChecks.h"
#include "QelOwner.h"
#include "SettingsModel.h"
#include "GUI/XandrelColours.h"

namespace
{
    constexpr juce::uint32 outlineColour = XandrelColours::orangeRed;
    constexpr float captionFontHeight = 10.0f;

    int labelHeightOf (const Controller* c)
    {
        auto* settings = c != nullptr ? c->getSettingsModel() : nullptr;
        return settings != nullptr ? static_cast<int> (settings->getLabelHeight()) : 20;
    }

    TypeTagString* firstStringOf (Node* node)
    {
        return node != nullptr && node->getNumTypeTagStrings() > 0 ? node->getTypeTagString (0) : nullptr;
    }

    int controlTypeOf (Node* node)
    {
        return node != nullptr ? static_cast<int> (node->getControlTypeValue().getValue()) : Node::horizontalSlider;
    }
}

NodeHandle::NodeHandle (Controller* c, Node* n, MultiComponentDragger* d, EditorController* e)
    : EditorController::Listener (e),
      PopUpMenuHost (c),
      node (n),
      typeTagString (firstStringOf (n)),
      controller (c),
      dragger (d),
      editorController (e),
      cellSize (cellSizeOf (c)),
      controllerBox (c, n, firstStringOf (n), false, controlTypeOf (n)),
      shownControlType (controlTypeOf (n)),
      layoutHop (*c, [this] { layoutContents(); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    self = this;

    caption.setFont (juce::Font (captionFontHeight, juce::Font::plain));
    caption.setBorderSize (juce::BorderSize<int> (3));
    caption.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::white));
    caption.setColour (juce::Label::backgroundColourId, juce::Colour (XandrelColours::clearWhite));
    // Clicks on the caption go to the handle beneath, which can then be dragged by it.
    caption.setInterceptsMouseClicks (false, false);
    // The text is not squeezed: placeCaption() shortens it to the width instead.
    caption.setMinimumHorizontalScale (1.0f);
    caption.setJustificationType (juce::Justification::centredRight);

    startListening();

    if (auto* tts = dynamic_cast<TypeTagString*> (typeTagString.get()))
        tts->addListener (static_cast<TypeTagString::Listener*> (this));

    if (auto* commands = getApplicationCommands())
        commands->registerAllCommandsForTarget (this);

    addAndMakeVisible (controllerBox);
    controllerBox.addComponentListener (this);
    addAndMakeVisible (caption);
    layoutContents();
}

NodeHandle::~NodeHandle()
{
    // The watch's callback uses the box and the node, so it goes before anything else is taken
    // apart.
    watch.reset();
    controllerBox.removeComponentListener (this);
    stopListening();

    if (auto* tts = dynamic_cast<TypeTagString*> (typeTagString.get()))
        tts->removeListener (static_cast<TypeTagString::Listener*> (this));

    // Whoever is the target now: a deleted handle must never be one.
    if (auto* commands = getApplicationCommands())
        commands->setFirstCommandTarget (juce::JUCEApplication::getInstance());
}

//==============================================================================
void NodeHandle::startListening()
{
    auto* n = getNode();

    if (n == nullptr || controller == nullptr)
        return;

    n->addListener (this);
    watch = std::make_unique<ModelValueWatch> (*controller, [this]
    {
        // During a drag the mouse decides the position; the old model value would pull the box
        // back.
        if (editorController == nullptr || ! editorController->isDragging())
            updateBoundsFromValues();

        // A new style: new controllers, so a new size.
        if (const int style = controlTypeOf (getNode()); style != shownControlType)
        {
            // One callback serves all three watched values, so the comparison with
            // shownControlType keeps a mere move from rebuilding the controllers.
            shownControlType = style;
            controllerBox.setControllerStyle (style);
            layoutContents();
        }
    });
    watch->watch (n->getPositionXValue());
    watch->watch (n->getPositionYValue());
    watch->watch (n->getControlTypeValue());
}

void NodeHandle::stopListening()
{
    watch.reset();

    if (auto* n = getNode())
        n->removeListener (this);
}

void NodeHandle::willBeDeleted (Comp::Component* component)
{
    if (component != node.get() || controller == nullptr)
        return;

    // Under the model lock, maybe on another thread: only the hop touches components.
    ViewHop::post (*controller, self, [] (NodeHandle& handle)
    {
        handle.stopListening();

        if (auto* canvas = handle.getCanvas())
            canvas->removeHandle (&handle);
    });
}

//==============================================================================
void NodeHandle::setEditMode (int mode)
{
    editMode = mode;
    controllerBox.setEnabled (mode == 1);
}

// The order matters: rebuild() comes first because the preferred size depends on the controllers,
// and fitToControllers() sizes the handle from that. placeCaption() is called explicitly, since
// resized() comes only when the size really changes.
void NodeHandle::layoutContents()
{
    pressOffset = {};
    controllerBox.rebuild();
    const auto preferred = controllerBox.getPreferredSize();
    controllerBox.setBounds (0, 0, preferred.x, preferred.y);
    fitToControllers();
    placeCaption();
}

void NodeHandle::placeCaption()
{
    caption.toFront (false);
    const int labelHeight = labelHeightOf (controller) - 5;
    const int w = getWidth();

    // Room for the text is the width less one cell and 7 pixels: a handle 200 wide with cells of
    // 20 leaves 173.
    if (auto* n = getNode())
        caption.setText (shortenAddressForWidth (juce::Font (captionFontHeight), n->getName(), w - cellSize - 7),
                         juce::dontSendNotification);

    auto* tts = dynamic_cast<TypeTagString*> (typeTagString.get());
    const bool verticalWithOneRange = controlTypeOf (getNode()) == Node::verticalSlider && tts != nullptr
                                      && tts->getNumTypeTags() == 1 && tts->getTypeTag (0)->isRanged();

    if (verticalWithOneRange)
    {
        caption.setJustificationType (juce::Justification::centredLeft);
        // The bounds are those before the rotation, which turns them a quarter counter-clockwise
        // about (w, labelHeight). With cells of 20, w = 40 and labelHeight = 15, the label (-55,
        // -20, 60, 15) ends up covering x from 5 to 20 and y from 50 to 110, its text starting at
        // the bottom.
        caption.setBounds (static_cast<int> (-2.5 * cellSize - 5), -cellSize / 2 - 10, 3 * cellSize, labelHeight);
        caption.setTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi,
                                                               static_cast<float> (w), static_cast<float> (labelHeight)));
    }
    else
    {
        // Clears the rotation left from an earlier vertical slider style, which would turn these
        // bounds too.
        caption.setTransform ({});
        caption.setBounds (0, -1, w, labelHeight);
        caption.setJustificationType (juce::Justification::centredRight);
    }
}

void NodeHandle::fitToControllers()
{
    const auto preferred = controllerBox.getPreferredSize();
    const int style = controlTypeOf (getNode());
    const bool colour = style == Node::colourRgbA || style == Node::colourHsvA;
    const bool colourString = colour
                              && ColourController::getColourFormat (dynamic_cast<TypeTagString*> (typeTagString.get()), getNode()) != 1;
    int extra = 0;

    // For these styles the box is lowered and the handle grows: with cells of 20, extra is 10, the
    // box starts at y = 6 and the handle is 10 pixels taller than the preferred size.
    if (style == Node::envelope || colourString)
    {
        extra = cellSize / 2;
        controllerBox.setTopLeftPosition (0, extra - 4);
    }

    // A changed size brings resized(), which places the caption again.
    setSize (preferred.x, preferred.y + extra);
}

void NodeHandle::updateBoundsFromValues()
{
    if (auto* n = getNode())
        setTopLeftPosition (static_cast<int> (n->getPositionXValue().getValue()),
                            static_cast<int> (n->getPositionYValue().getValue()));
}

void NodeHandle::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    // Moves are ignored: fitToControllers() itself moves the box, and only its size matters here.
    if (&component == &controllerBox && wasResized)
        fitToControllers();
}

//==============================================================================
juce::Value& NodeHandle::getXValue()
{
    auto* n = getNode();
    // Without a node both position getters hand out the same fallback Value, so callers still get
    // a valid reference and their writes reach no node.
    return n != nullptr ? n->getPositionXValue() : fallbackPosition;
}

juce::Value& NodeHandle::getYValue()
{
    auto* n = getNode();
    return n != nullptr ? n->getPositionYValue() : fallbackPosition;
}

juce::int64 NodeHandle::getValueForX (int x, int width)
{
    auto* canvas = getCanvas();
    const auto range = canvas != nullptr ? canvas->getPositionRange() : juce::Range<juce::int64> (0, 0xffffff);
    // A negative width stands for the canvas' own, and 0 when there is no canvas, which the next
    // test catches before the division.
    const auto w = width < 0 ? (canvas != nullptr ? canvas->getWidth() : 0) : width;

    if (w == 0)
        return range.getStart();

    // A range of 0 to 1000 on a width of 500 maps x = 50 to 1000 * 50 / 500 = 100. Multiplying
    // first keeps what an earlier integer division would cut off.
    return range.getLength() * x / w + range.getStart();
}

int NodeHandle::getXForValue (juce::int64 value)
{
    auto* canvas = getCanvas();
    const auto range = canvas != nullptr ? canvas->getPositionRange() : juce::Range<juce::int64> (0, 0xffffff);

    if (range.isEmpty() || canvas == nullptr)
        return 0;

    // Clipping keeps the result on the canvas: with the range 0 to 1000 and a width of 500, 100
    // gives 50, while 1200 counts as 1000 and gives 500.
    const auto v = range.clipValue (value);
    return static_cast<int> (static_cast<double> (v - range.getStart()) / static_cast<double> (range.getLength())
                             * canvas->getWidth());
}

void NodeHandle::snapToGrid (juce::int64 step)
{
    const auto x = MultiComponentDragger::snapDown (getX(), step);
    const auto y = MultiComponentDragger::snapDown (getY(), step);
    setTopLeftPosition (static_cast<int> (x), static_cast<int> (y));
    rememberedPosition = getPosition();
}

//==============================================================================
bool NodeHandle::isSelected() const
{
    auto* canvas = getCanvas();
    return canvas != nullptr && canvas->getSelection().isSelected (const_cast<NodeHandle*> (this));
}

void NodeHandle::paint (juce::Graphics& g)
{
    const bool showsSelectedNode = controller != nullptr && getNode() != nullptr
                                   && controller->getSelector().getSelectedNode() == getNode();

    // The outline needs a disabled handle or parent; setEditMode() disables only the controller
    // box, so it does not bring up the outline by itself.
    if (! isEnabled() && (isSelected() || showsSelectedNode))
    {
        g.setColour (juce::Colour (outlineColour));
        g.drawRect (juce::Rectangle<int> (0, 1, getWidth(), getHeight() - 2), 1);
    }
}

void NodeHandle::resized()
{
    placeCaption();
}

void NodeHandle::moved()
{
    if (dragger != nullptr && dragger->isDragStarted() && isSelected())
        rememberedPosition = getPosition();
}

void NodeHandle::mouseEnter (const juce::MouseEvent&)
{
    if (editMode == 0)
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void NodeHandle::mouseDown (const juce::MouseEvent& e)
{
    // Comes before the mode check, so in play mode too Select All reaches the canvas through the
    // box last pressed.
    if (auto* commands = getApplicationCommands())
        commands->setFirstCommandTarget (this);

    if (editMode != 0)
        return;

    auto* canvas = getCanvas();

    if (canvas != nullptr && editorController != nullptr)
        editorController->setActiveListener (canvas);

    setMouseCursor (juce::MouseCursor::NoCursor);
    pressOffset = e.getPosition();

    if (dragger != nullptr)
        dragger->handleMouseDown (this, e, 0);

    // Start places are taken for the whole selection, after the dragger has dealt with the press,
    // so a selection changed there is covered. recordDrag() uses them as undo values.
    if (canvas != nullptr)
        for (auto* selected : canvas->getSelection())
            if (auto* handle = dynamic_cast<NodeHandle*> (selected))
                handle->dragStart = handle->getPosition();
}

void NodeHandle::mouseDrag (const juce::MouseEvent& e)
{
    if (editMode != 0 || dragger == nullptr)
        return;

    dragger->handleMouseDrag (e);

    // From here on the watch callbacks leave positions alone, until mouseUp() clears the flag.
    if (editorController != nullptr)
        editorController->setDragging (true);

    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
    {
        const auto inViewport = viewport->getLocalPoint (this, e.getPosition());
        // Scrolls when the pointer is within 100 pixels of a viewport edge, by at most 10 pixels a
        // step.
        viewport->autoScroll (inViewport.x, inViewport.y, 100, 10);
    }

    rememberedPosition = getPosition();

    // Against the right or bottom edge the canvas doubles; it shrinks to its content later.
    if (auto* canvas = getCanvas())
        if (getRight() >= canvas->getWidth() || getBottom() >= canvas->getHeight())
            canvas->setSize (canvas->getWidth() * 2, canvas->getHeight() * 2);
}

void NodeHandle::mouseUp (const juce::MouseEvent& e)
{
    // The right button opens the menu in either mode, hence before the mode check.
    if (e.mods.isRightButtonDown())
    {
        showPopupMenu();
        return;
    }

    if (editMode != 0)
        return;

    auto* canvas = getCanvas();

    if (! e.mouseWasDraggedSinceMouseDown())
    {
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);

        if (canvas != nullptr && editorController != nullptr)
            editorController->setActiveListener (canvas);
    }
    else
    {
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
        // Asked before handleMouseUp(), since the dragger's state may change in that call.
        const bool dragHadStarted = dragger != nullptr && dragger->isDragStarted();

        if (dragger != nullptr)
            dragger->handleMouseUp (this);

        if (editorController != nullptr)
            editorController->setDragging (false);

        pressOffset = {};

        if (dragHadStarted)
            recordDrag();
    }

    // The Selector follows only an unambiguous choice; with several boxes selected it keeps its
    // node. The one selected handle need not be this one.
    if (canvas != nullptr && canvas->getSelection().getNumSelected() == 1 && controller != nullptr)
        if (auto* handle = dynamic_cast<NodeHandle*> (canvas->getSelection().getSelectedItem (0)))
            if (auto* n = handle->getNode())
                controller->getSelector().selectNode (n);
}

void NodeHandle::recordDrag()
{
    auto* canvas = getCanvas();

    if (controller == nullptr || canvas == nullptr)
        return;

    auto& commands = controller->getCommandManager();

    // Recording during an undo or redo would file new steps in the middle of it.
    if (commands.isUndoRedoInProgress())
        return;

    // One commit, then every position of every moved handle: the whole drag is one step.
    const juce::ScopedLock modelLock (controller->getModelLock());
    commands.commit();

    for (auto* selected : canvas->getSelection())
    {
        auto* handle = dynamic_cast<NodeHandle*> (selected);
        auto* n = handle != nullptr ? handle->getNode() : nullptr;

        if (n == nullptr)
            continue;

        // Each handle adds two messages, even for an unchanged coordinate: a drag from (40, 60) to
        // (100, 60) records x from 40 to 100 and y from 60 to 60. The undo value is set explicitly
        // to the place at the press.
        auto setX = std::make_unique<ValueChangeMessage> (&n->getPositionXValue(), juce::var (handle->getX()), [] { return true; });
        setX->setUndoValue (juce::var (handle->dragStart.x));
        commands.perform (std::move (setX));

        auto setY = std::make_unique<ValueChangeMessage> (&n->getPositionYValue(), juce::var (handle->getY()), [] { return true; });
        setY->setUndoValue (juce::var (handle->dragStart.y));
        commands.perform (std::move (setY));
    }
}

//==============================================================================
juce::ApplicationCommandManager* NodeHandle::commandManagerOf (const Controller* controller)
{
    auto* owner = controller != nullptr ? controller->getOwner() : nullptr;
    return owner != nullptr ? owner->getApplicationCommandManager() : nullptr;
}

EditorContainer* NodeHandle::getCanvas() const
{
    // Null until the handle is added to a canvas, so also throughout the constructor.
    return dynamic_cast<EditorContainer*> (getParentComponent());
}

juce::ApplicationCommandTarget* NodeHandle::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void NodeHandle::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.add (juce::StandardApplicationCommandIDs::selectAll);
}

void NodeHandle::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    if (id == juce::StandardApplicationCommandIDs::selectAll)
    {
        info.setInfo ("Select All", "Select All", "Editing", 0);
        // commandModifier is Cmd on macOS and Ctrl elsewhere.
        info.addDefaultKeypress ('a', juce::ModifierKeys::commandModifier);
    }
}

bool NodeHandle::perform (const InvocationInfo& info)
{
    // Select All is the canvas'; every other id goes on along the chain.
    if (info.commandID == juce::StandardApplicationCommandIDs::selectAll)
        if (auto* canvas = getCanvas())
            return canvas->perform (info);

    return false;
}
