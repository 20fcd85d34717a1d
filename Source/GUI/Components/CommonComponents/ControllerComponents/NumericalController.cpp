/*
 * Binds one value widget to one of three model Values and carries changes both ways.
 * modelValueToEdit picks the Value from the binding mode, bindChanger puts a watch and a gesture
 * on it, and configure, which needs the model lock, redoes this when the instance or the tag's
 * type changes. User edits pass through valueChanged into the model until fileGesture closes them.
 * Model notices feed the LED or post change bits, and applyChanges then reads the tag afresh on
 * the message thread. The child positions come from layoutFor, which depends on its arguments
 * alone.
 */
#include "NumericalController.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "Program/ModelChecker.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    void setUpSmallLabel (juce::Label& label, const Controller* controller)
    {
        if (auto* settings = controller->getSettingsModel())
            label.setFont (settings->getPlainFont());

        // A minimum scale of 1 stops JUCE from squeezing the text horizontally to make it fit.
        label.setMinimumHorizontalScale (1.0f);
        label.setBorderSize (juce::BorderSize<int> (3));
    }

    // Falls back to 20 pixels without a settings model; a fractional height is cut to whole
    // pixels.
    int labelHeightOf (const Controller* controller)
    {
        auto* settings = controller->getSettingsModel();
        return static_cast<int> (settings != nullptr ? settings->getLabelHeight() : 20.0f);
    }
}

// The widget gets the requested direction and shape only for a ranged tag, and otherwise a plain
// horizontal bar. displayShape keeps the requested shape either way, since layoutFor needs it.
NumericalController::NumericalController (Controller* c, TypeTag* tag, int direction, int shape, bool showName,
                                          juce::Colour barColour)
    : controller (c),
      typeTag (tag),
      colour (barColour),
      activityLed (c, 0, 2),
      valueComponent (c, tag != nullptr && tag->isRanged() ? direction : ValueChanger::horizontal,
                      tag != nullptr && tag->isRanged() ? shape : ValueComponent::horizontalBar,
                      ValueComponent::outlineOnly, 0, nullptr, 0, barColour),
      dragDirection (direction),
      displayShape (shape),
      changes (*c, [this] (juce::uint32 bits) { applyChanges (bits); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    activityLed.setValueKind (2);

    addAndMakeVisible (valueComponent);
    auto& changer = valueComponent.getValueChanger();
    changer.setViewFlag (0, true);   // grey until a value has been set
    changer.addListener (this);
    changer.setCommitHandler ([this] { return fileGesture(); });

    if (showName)
        addAndMakeVisible (nameLabel);

    nameLabel.setInterceptsMouseClicks (false, false);
    nameLabel.setBorderSize (juce::BorderSize<int> (3));
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::lightGrey));
    nameLabel.setJustificationType (juce::Justification::left);

    setUpSmallLabel (typeLabel, controller);

    for (auto* label : { &rangeStartLabel, &rangeEndLabel })
    {
        setUpSmallLabel (*label, controller);
        label->setColour (juce::Label::textColourId, juce::Colour (XandrelColours::lightGrey));
        label->setInterceptsMouseClicks (false, false);
    }

    rangeStartLabel.setJustificationType (juce::Justification::left);
    // A ranged horizontal bar gives both range labels the same rectangle, so the start text goes
    // to its left edge and the end text to its right. The other ranged shapes have separate
    // rectangles.
    rangeEndLabel.setJustificationType (tag != nullptr && tag->isRanged() && shape != horizontalBar
                                            ? juce::Justification::left : juce::Justification::right);

    activityLed.setInterceptsMouseClicks (false, false);

    for (auto* child : std::initializer_list<juce::Component*> { &typeLabel, &rangeStartLabel, &rangeEndLabel, &activityLed })
        addAndMakeVisible (child);

    {
        // configure asserts that this lock is held. Listening starts before the tag is read, so a
        // later change is posted rather than missed.
        const juce::ScopedLock modelLock (controller->getModelLock());
        followTag (true);
        configure();
    }

    setInterceptsMouseClicks (false, true);
}

NumericalController::~NumericalController()
{
    // The hop is cancelled first so that applyChanges cannot run on a half-destroyed object. The
    // commit handler captures this and is cleared for the same reason.
    changes.cancel();
    valueComponent.getValueChanger().removeListener (this);
    valueComponent.getValueChanger().setCommitHandler (nullptr);

    // willBeDeleted runs under this lock on the deleting thread, so holding it keeps a deletion
    // from interleaving with the removal from the listener lists.
    const juce::ScopedLock modelLock (controller->getModelLock());
    followInstance (false);
    followTag (false);
}

//==============================================================================
template <typename Model, typename ModelListener>
static void followModel (Model* model, NumericalController& view, bool listen)
{
    if (model == nullptr)
        return;

    // The view is registered twice, as the model's own listener type and as a plain component
    // listener; the casts select the base to pass. Adding and removing must stay paired for both.
    auto* own = static_cast<ModelListener*> (&view);
    auto* lifetime = static_cast<Comp::Component::Listener*> (&view);

    if (listen)
    {
        model->addListener (own);
        model->addListener (lifetime);
    }
    else
    {
        model->removeListener (own);
        model->removeListener (lifetime);
    }
}

void NumericalController::followInstance (bool listen)
{
    followModel<TypeTagInstance, TypeTagInstance::Listener> (typeTagInstance.get(), *this, listen);
}

void NumericalController::followTag (bool listen)
{
    followModel<TypeTag, TypeTag::Listener> (typeTag.get(), *this, listen);
}

void NumericalController::setTypeTagInstance (TypeTagInstance* instance, int mode)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    // The old instance must be left while typeTagInstance still points to it. The new instance and
    // mode are then stored before configure, because modelValueToEdit reads both.
    followInstance (false);
    typeTagInstance = instance;
    bindingMode = mode;
    configure();
    followInstance (true);

    if (instance != nullptr)
        activityLed.showValue (instance->getSentValueObject().getValue());

    // configure may have changed isRanged, which selects the layout.
    resized();
}

// The returned pointer belongs to the instance or tag. An instance binding without an instance
// gives null and does not fall back to the tag's default, so nothing is editable then.
juce::Value* NumericalController::modelValueToEdit() const
{
    auto* instance = typeTagInstance.get();

    switch (bindingMode.load())
    {
        case messageValueBinding: return instance != nullptr ? &instance->getMessageValueObject() : nullptr;
        case valueBinding:        return instance != nullptr ? &instance->getValueObject() : nullptr;
        default: break;
    }

    auto* tag = typeTag.get();
    return tag != nullptr ? &tag->getDefaultValue() : nullptr;
}

void NumericalController::bindChanger()
{
    // model points into the watch and the gesture was built from it, so both are dropped before
    // the watch is replaced.
    gesture.reset();
    model = nullptr;
    watch = std::make_unique<ModelValueWatch> (*controller, [this] { showModelValue(); });

    if (auto* source = modelValueToEdit())
    {
        model = &watch->watch (*source);
        gesture = std::make_unique<ModelGesture> (*controller, *model);
    }

    showModelValue();
}

void NumericalController::showModelValue()
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (model != nullptr)
        valueComponent.getValueChanger().showValue (model->getValue());
}

// Requires the model lock. The order matters: type is stored before updateRange, which formats the
// range ends with it, and the value kind is set before bindChanger shows the current value.
void NumericalController::configure()
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);
    auto* tag = typeTag.get();

    if (tag == nullptr)
        return;

    type = tag->getType();
    const auto kind = ModelChecker::getValueKindForTypeTag (type);
    auto& changer = valueComponent.getValueChanger();
    changer.setValueKind (kind);

    changer.setKind4Flag (kind == 7);   // a trigger shows no text

    bindChanger();

    typeLabel.setText (type, juce::dontSendNotification);
    updateRange();
    nameLabel.setText (tag->getName(), juce::dontSendNotification);
    activityLed.setValueKind (kind);

    // isRanged is current here because updateRange has just run.
    if (displayShape == verticalBar && isRanged)
        activityLed.setStyle (juce::Justification::left);
}

juce::String NumericalController::rangeText (const juce::String& tagType, double end)
{
    if (tagType == "f")
        return juce::String (end, 1);

    // For example 127 gives "127" and 1234567 gives "1.23457e+06". Six digits also hide float
    // rounding, so a range end of 0.1f reads "0.1". The longest result fits well within the 32
    // characters.
    char text[32];
    std::snprintf (text, sizeof (text), "%.6g", end);
    return text;
}

// Both callers, configure and applyChanges, hold the model lock while the tag is read here. For an
// unranged tag from and to stay empty, which clears the two labels.
void NumericalController::updateRange()
{
    auto* tag = typeTag.get();

    if (tag == nullptr)
        return;

    isRanged = tag->isRanged();
    auto& changer = valueComponent.getValueChanger();
    juce::String from, to;

    if (isRanged)
    {
        const auto start = static_cast<float> (static_cast<double> (tag->getRangeFromValue().getValue()));
        const auto end = static_cast<float> (static_cast<double> (tag->getRangeToValue().getValue()));
        changer.setMinimum (start);
        changer.setMaximum (end);
        from = rangeText (type, start);
        to = rangeText (type, end);
    }
    else
    {
        changer.setMinimum (0.0f);
        changer.setMaximum (0.0f);
    }

    // Clamping follows the range, since the 0 to 0 limits of an unranged tag are placeholders and
    // not bounds.
    changer.enableClamping (isRanged);
    valueComponent.setBarHidden (isRanged ? 0 : 1);
    valueComponent.updateLabelJustification();
    rangeStartLabel.setText (from, juce::dontSendNotification);
    rangeEndLabel.setText (to, juce::dontSendNotification);
    valueComponent.updateLabelText();
    valueComponent.repaint();
}

//==============================================================================
void NumericalController::valueChanged (ValueChanger*, const juce::var& value)
{
    QEL_ASSERT_MESSAGE_THREAD();

    // Without a bound model Value an edit stays in the widget and is written nowhere.
    if (model == nullptr || gesture == nullptr)
        return;

    const auto kind = valueComponent.getValueChanger().getValueKind();
    juce::var toWrite;

    // Kind 2 is written as a double and kind 3 as an int, so 2.7 becomes 2. Other kinds ignore the
    // argument and take the changer's own Value.
    switch (kind)
    {
        case 2:  toWrite = static_cast<double> (value); break;
        case 3:  toWrite = static_cast<int> (value); break;
        default: toWrite = valueComponent.getValueChanger().getValueObject().getValue(); break;
    }

    // This comes before setValue, while the model still holds the value from before this write.
    gesture->aboutToWrite();
    const juce::ScopedLock modelLock (controller->getModelLock());
    model->setValue (toWrite);
}

// Without a gesture there is nothing to file, and the result is true. The null changer passed to
// valueChanged is fine because that method ignores its first parameter.
bool NumericalController::fileGesture()
{
    if (gesture == nullptr)
        return true;

    // The gesture's last value may have been held back from the notifications.
    valueChanged (nullptr, valueComponent.getValueChanger().getValueObject().getValue());
    return gesture->file();
}

//==============================================================================
void NumericalController::messageValueChanged (TypeTagInstance* instance)
{
    // This may run off the message thread, which is why bindingMode is atomic. The LED takes
    // message values only in binding 1.
    if (bindingMode == messageValueBinding && instance != nullptr)
        activityLed.setValue (instance->getMessageValue());
}

// The counterpart for binding 2. In binding 3 neither notice reaches the LED.
void NumericalController::sentValueChanged (TypeTagInstance* instance)
{
    if (bindingMode == valueBinding && instance != nullptr)
        activityLed.setValue (instance->getSentValueObject().getValue());
}

// The bits carry no values: applyChanges reads whatever the tag holds when the hop runs.
void NumericalController::useRangesChanged (TypeTag*) { changes.post (rangeChange); }
void NumericalController::rangeFromChanged (TypeTag*) { changes.post (rangeChange); }
void NumericalController::rangeToChanged (TypeTag*)   { changes.post (rangeChange); }
void NumericalController::typeChanged (TypeTag*)      { changes.post (typeChange); }

void NumericalController::idChanged (Comp::Component*, const juce::String&)
{
    changes.post (nameChange);
}

void NumericalController::willBeDeleted (Comp::Component* component)
{
    // Under the model lock, on the deleting thread: leave the lists here, the rest hops.
    if (component == typeTagInstance.get())
    {
        // The listener lists must be left now, because once the hop runs the weak reference may be
        // empty and followInstance would do nothing.
        followInstance (false);
        changes.post (instanceGone);
    }
    else if (component == typeTag.get())
    {
        followTag (false);
        changes.post (tagGone);
    }
}

void NumericalController::applyChanges (juce::uint32 bits)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    if ((bits & (instanceGone | tagGone)) != 0)
    {
        // Nothing left to edit: the widget keeps showing its last value.
        if ((bits & tagGone) != 0 || bindingMode != noBinding)
        {
            // Released in the same order as in bindChanger. An instance deleted under binding 3
            // does not get here, because the tag's default is still there to edit.
            gesture.reset();
            model = nullptr;
            watch.reset();
        }

        return;
    }

    // configure ends up calling updateRange, so a type change covers a range change: bits 3 (1 +
    // 2) run configure once and skip the else branch.
    if ((bits & typeChange) != 0)
    {
        configure();
        resized();
    }
    else if ((bits & rangeChange) != 0)
    {
        updateRange();
    }

    if ((bits & nameChange) != 0)
        if (auto* tag = typeTag.get())
            nameLabel.setText (tag->getName(), juce::dontSendNotification);
}

//==============================================================================
void NumericalController::enablementChanged()
{
    // The controller itself takes no clicks in either state; the flag decides whether its children
    // do.
    const bool enabled = isEnabled();
    setInterceptsMouseClicks (false, enabled);
    valueComponent.setEnabled (enabled);
}

// C is the cell size and L the label height. The halving is integer division: C = 40 gives c = 39
// and half = 19.
NumericalController::Layout NumericalController::layoutFor (int shape, bool ranged, int w, int h, int C, int L)
{
    using R = juce::Rectangle<int>;
    const int c = C - 1, half = c / 2;
    Layout l;

    if (! ranged)
    {
        // A shape outside 0 to 2 gets empty rectangles, leaving no child any area.
        if (shape < knob || shape > verticalBar)
            return l;

        l.value = R (w - C, 0, C - 1, h);
        l.type = R (0, C + 1 - L, C - 1, L);
        l.name = R (0, 0, w, L);
        l.led = R (0, C + 1 - L, w, L);
        return l;
    }

    l.rangesShown = true;
    l.typeJustification = juce::Justification::right;

    switch (shape)
    {
        case verticalBar:
            l.value = R (w - C, 0, C - 1, h);
            // The range start sits below the range end: with h = 120, C = 40 and L = 20 their y
            // positions are 86 and 5.
            l.rangeStart = R (half - 10, h + 6 - 2 * L, C - 10, L);
            l.rangeEnd = R (half - 10, C + 5 - 2 * L, C - 10, L);
            l.type = R (w - C - 12, C + 5 - L, C - 10, L);
            l.name = R (c / 4 + 5, h / 2 - L - 3, C - 10, L);
            l.led = R (half - 10, h - L + 2, w, L);
            break;
        case horizontalBar:
            l.value = R (half + 1, 0, w - half - 2, h);
            l.rangeStart = R (half + 5, C + 5 - 2 * L, w - half - 9, L);
            l.rangeEnd = l.rangeStart;
            // The negative x pushes the right-justified type text up against the value widget:
            // with C = 40 the rectangle runs from -19 to 20, and the widget starts at 20.
            l.type = R (-half, C + 5 - 2 * L, C - 1, L);
            l.led = R (0, C + 1 - L, w, L);
            l.name = R (half + 2, C + 1 - L, w - 2 * C - 4, L);
            break;
        case knob:
            l.rangeStart = R (half / 2, h - 2 * L + 6, w - half - 9, L);
            // Both ends share one line and their rectangles can overlap, but the texts are
            // left-justified: with C = 40 they start at x = 9 and x = 58.
            l.rangeEnd = R (half / 2 + 10 + c, h - 2 * L + 6, w - half - 9, L);
            l.type = R (0, h - L + 2, half, L);
            l.value = R (half / 2 + 1, 0, w - half - 2, h);
            l.led = R (0, h - L + 2, w, L);
            l.name = R (half + 2, h - 2 * L, C - 1, L);
            l.nameJustification = juce::Justification::centred;
            break;
        default:
            l.rangesShown = false;
            break;
    }

    return l;
}

void NumericalController::resized()
{
    // Uses isRanged as updateRange last left it, so the range must be refreshed before a new
    // layout.
    const auto l = layoutFor (displayShape, isRanged, getWidth(), getHeight(), cellSizeOf (controller),
                              labelHeightOf (controller));
    valueComponent.setBounds (l.value);
    rangeStartLabel.setBounds (l.rangeStart);
    rangeEndLabel.setBounds (l.rangeEnd);
    rangeStartLabel.setVisible (l.rangesShown);
    rangeEndLabel.setVisible (l.rangesShown);
    typeLabel.setBounds (l.type);
    typeLabel.setJustificationType (l.typeJustification);
    nameLabel.setBounds (l.name);
    nameLabel.setJustificationType (l.nameJustification);
    activityLed.setBounds (l.led);
}
