/*
 * Translates between three or four model values and one colour, and keeps a selector and a painted
 * swatch in step with them. componentValues() picks the bound Values, readModelColour() turns them
 * into a colour, and writeColourToModel() goes the opposite way. A selector change runs through
 * changeListenerCallback(), which writes live and files the undo step at the release. Model
 * changes end in refresh(), through refreshHop or the watch, which updates modelColour, the swatch
 * and the selector. Model reads and writes happen under the model lock, while repainting and
 * moving the selector wait until it is released.
 */
#include "ColourController.h"

#include "GUI/Binding/RowEdit.h"
#include "GUI/CellSize.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    // Truncates and then keeps the low eight bits, so a value outside 0..255 wraps instead of
    // being clamped: 12.9 gives 12, 256 gives 0 and -1 gives 255.
    juce::uint8 lowByteOf (float v) { return static_cast<juce::uint8> (static_cast<int> (v) & 0xff); }
}

// Returns 1 unless there are three or four tags, all "f" or all "i", and the control type is 4 or
// 5. An even format has three components and the odd one after it adds alpha: four "i" tags under
// control type 5 give 9.
int ColourController::getColourFormat (TypeTagString* tts, Node* n)
{
    if (tts == nullptr || n == nullptr)
        return 1;

    const int count = tts->getNumTypeTags();

    if (count != 3 && count != 4)
        return 1;

    const auto type = tts->getTypeTag (0)->getType();

    for (int i = 1; i < count; ++i)
        if (tts->getTypeTag (i)->getType() != type)
            return 1;

    const auto controlType = n->getControlTypeValue().getValue();
    const bool four = count == 4;

    if (controlType == juce::var (4))
        return type == "f" ? (four ? 3 : 2) : type == "i" ? (four ? 5 : 4) : 1;

    if (controlType == juce::var (5))
        return type == "f" ? (four ? 7 : 6) : type == "i" ? (four ? 9 : 8) : 1;

    return 1;
}

juce::Colour ColourController::colourFromComponents (int format, const std::array<float, 4>& c)
{
    // Formats 6 to 9 must reach the float constructor, which reads hue, saturation, brightness and
    // alpha, so the int forms are divided by 255 first. Passing bytes there would select the RGB
    // constructor instead.
    switch (format)
    {
        case 2: return juce::Colour::fromFloatRGBA (c[0], c[1], c[2], 1.0f);
        case 3: return juce::Colour::fromFloatRGBA (c[0], c[1], c[2], c[3]);
        case 4: return juce::Colour (lowByteOf (c[0]), lowByteOf (c[1]), lowByteOf (c[2]), (juce::uint8) 255);
        case 5: return juce::Colour (lowByteOf (c[0]), lowByteOf (c[1]), lowByteOf (c[2]), lowByteOf (c[3]));
        case 6: return juce::Colour (c[0], c[1], c[2], 1.0f);
        case 7: return juce::Colour (c[0], c[1], c[2], c[3]);
        case 8: return juce::Colour (c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
        case 9: return juce::Colour (c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
        default: return juce::Colour (0x00000000);
    }
}

// Goes the opposite way to colourFromComponents(), with the values in tag order and as many as the
// format has components. Float channels come from 8-bit ones, so they move in steps of 1/255: a
// red of 51 is written as 0.2. An unknown format gives an empty list, and nothing is written.
std::vector<juce::var> ColourController::componentsFromColour (int format, juce::Colour colour)
{
    float h = 0.0f, s = 0.0f, v = 0.0f;
    colour.getHSB (h, s, v);
    const auto unit = [] (juce::uint8 channel) { return static_cast<double> (static_cast<float> (channel) / 255.0f); };
    const auto scaled = [] (float x) { return static_cast<double> (255.0f * x); };
    std::vector<juce::var> values;

    switch (format)
    {
        case 2: case 3:
            values = { unit (colour.getRed()), unit (colour.getGreen()), unit (colour.getBlue()) };
            if (format == 3) values.emplace_back (unit (colour.getAlpha()));
            break;
        case 4: case 5:
            values = { (int) colour.getRed(), (int) colour.getGreen(), (int) colour.getBlue() };
            if (format == 5) values.emplace_back ((int) colour.getAlpha());
            break;
        case 6: case 7:
            values = { (double) h, (double) s, (double) v };
            if (format == 7) values.emplace_back (unit (colour.getAlpha()));
            break;
        case 8: case 9:
            // Hue is spread over 0..255 like the other channels, not over degrees. Opaque pure red
            // becomes 0, 255, 255, and format 9 adds an alpha of 255.
            values = { scaled (h), scaled (s), scaled (v) };
            if (format == 9) values.emplace_back ((int) colour.getAlpha());
            break;
        default:
            break;
    }

    return values;
}

//==============================================================================
ColourController::ColourController (Controller* c, Node* n, TypeTagString* tts, int format)
    : controller (c),
      colourFormat (format),
      node (n),
      typeTagString (tts),
      refreshHop (*c, [this] { refresh(); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto* settings = controller->getSettingsModel();
    cellLessOne = cellSizeOf (controller) - 1;
    treeWidth = settings != nullptr ? settings->getTreeWidth() : 200;

    if (settings != nullptr)
        font = settings->getPlainFont();

    const auto cl = static_cast<float> (cellLessOne), w = static_cast<float> (treeWidth);
    // The half-pixel offsets let the one-pixel outline fall on whole pixels. With a cell size of
    // 20 and a tree width of 200 the swatch is 118 wide and 9 high.
    swatchPath.addRoundedRectangle (10.5f, 5.5f, w * 0.5f + 2.0f * cl - 20.0f, cl - 10.0f, 1.0f, 1.0f,
                                    true, true, true, true);

    selector = std::make_unique<XandrelColourSelector> (XandrelColourSelector::colourSpaceAndHue
                                                            | (hasAlpha (format) ? XandrelColourSelector::alphaStrip : 0),
                                                        2, 5);
    selector->setColour (XandrelColourSelector::backgroundColourId, backgroundColour);

    {
        // One lock spans the first read, the registration and the watch, so no deletion can slip
        // in between. bindingMode is still noBinding here, so the tags' default values are read
        // and watched.
        const juce::ScopedLock modelLock (controller->getModelLock());
        modelColour = readModelColour();

        if (tts != nullptr)
            tts->addListener (static_cast<Comp::Component::Listener*> (this));

        rewatch();
    }

    selector->setCurrentColour (modelColour);
    selector->setBounds (2, cellLessOne + 2, treeWidth - 6, treeWidth - cellLessOne - 6);
    addAndMakeVisible (*selector);
    // Clicks on the swatch pass through to whatever lies behind; only the child selector takes
    // them.
    setInterceptsMouseClicks (false, true);
    selector->addChangeListener (this);
}

ColourController::~ColourController()
{
    // The hop's callback uses this object, so it is cancelled before anything it touches is taken
    // down.
    refreshHop.cancel();
    selector->removeChangeListener (this);
    const juce::ScopedLock modelLock (controller->getModelLock());
    detachFromInstance();

    if (auto* tts = typeTagString.get())
        tts->removeListener (static_cast<Comp::Component::Listener*> (this));

    watch.reset();
}

//==============================================================================
void ColourController::setAddressInstance (AddressInstance* instance, int mode)
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        // Has to run before addressInstance is replaced, because it finds the lists to leave
        // through that reference. Otherwise the old instance would keep this object as a listener.
        detachFromInstance();
        addressInstance = instance;
        bindingMode = mode;
        // The start values of an open drag belong to the former targets, so that drag is dropped
        // and no undo step is filed from it.
        dragOpen = false;
        attachToInstance();
        rewatch();
        modelColour = readModelColour();
    }

    repaint();

    if (modelColour != selector->getCurrentColour())
        selector->setCurrentColour (modelColour);
}

void ColourController::attachToInstance()
{
    auto* instance = addressInstance.get();

    if (instance == nullptr)
        return;

    caption = "Current";
    instance->addListener (static_cast<Comp::Component::Listener*> (this));

    for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
        if (auto* tti = instance->getTypeTagInstance (i))
            tti->addListener (static_cast<TypeTagInstance::Listener*> (this));
}

void ColourController::detachFromInstance()
{
    auto* instance = addressInstance.get();

    if (instance == nullptr)
        return;

    instance->removeListener (static_cast<Comp::Component::Listener*> (this));

    for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
        if (auto* tti = instance->getTypeTagInstance (i))
            tti->removeListener (static_cast<TypeTagInstance::Listener*> (this));
}

// Replaces the whole watch instead of editing it. Call it after addressInstance and bindingMode
// are set, since componentValues() chooses the Values by both.
void ColourController::rewatch()
{
    watch = std::make_unique<ModelValueWatch> (*controller, [this] { refresh(); });

    if (auto* n = dynamic_cast<Node*> (node.get()))
        watch->watch (n->getControlTypeValue());

    for (auto* v : componentValues())
        watch->watch (*v);
}

// Hands out raw pointers into model objects, so the callers hold the model lock while they use
// them. At most four are returned, and a null tag instance is left out.
std::vector<juce::Value*> ColourController::componentValues() const
{
    std::vector<juce::Value*> values;

    if (bindingMode == noBinding)
    {
        if (auto* tts = dynamic_cast<TypeTagString*> (typeTagString.get()))
            for (int i = 0; i < juce::jmin (4, tts->getNumTypeTags()); ++i)
                values.push_back (&tts->getTypeTag (i)->getDefaultValue());

        return values;
    }

    if (auto* instance = addressInstance.get())
        for (int i = 0; i < juce::jmin (4, instance->getNumTypeTagInstances()); ++i)
            if (auto* tti = instance->getTypeTagInstance (i))
                values.push_back (bindingMode == valueBinding ? &tti->getValueObject() : &tti->getMessageValueObject());

    return values;
}

std::vector<juce::var> ColourController::readComponents() const
{
    std::vector<juce::var> values;

    for (auto* v : componentValues())
        values.push_back (v->getValue());

    return values;
}

// Gives transparent black for fewer than three values, as when the bound instance is gone. Under
// format 4 the values 255, 0, 0 read as opaque red.
juce::Colour ColourController::readModelColour() const
{
    const auto values = readComponents();

    if (values.size() < 3)
        return juce::Colour (0x00000000);

    std::array<float, 4> c { 0.0f, 0.0f, 0.0f, 1.0f };

    for (size_t i = 0; i < (values.size() == 4 ? 4u : 3u); ++i)
        c[i] = static_cast<float> (static_cast<double> (values[i]));

    return colourFromComponents (colourFormat, c);
}

//==============================================================================
void ColourController::writeColourToModel()
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);
    const auto colour = selector->getCurrentColour();

    // Stops an echo: if the selector reports a change that refresh() caused, the two colours
    // already agree and the model is not written again.
    if (readModelColour() == colour)
        return;

    const auto values = componentsFromColour (colourFormat, colour);
    auto* instance = addressInstance.get();

    // The loop below dereferences the instance under these bindings, so a deleted one ends the
    // write here.
    if (bindingMode != noBinding && instance == nullptr)
        return;

    // The first live write of a drag remembers where it started.
    if (! dragOpen)
    {
        // Needed when no callback saw the pressed state, for instance if a press and its release
        // fell between two callbacks and dragState already reads released.
        undoValues = readComponents();
        dragOpen = true;
    }

    for (size_t i = 0; i < values.size(); ++i)
    {
        if (bindingMode == noBinding)
        {
            auto targets = componentValues();

            if (i < targets.size())
                targets[i]->setValue (values[i]);
        }
        else if (auto* tti = static_cast<int> (i) < instance->getNumTypeTagInstances()
                                 ? instance->getTypeTagInstance (static_cast<int> (i)) : nullptr)
        {
            if (bindingMode == valueBinding)
                tti->setValue (values[i], false);
            else
                tti->setMessageValue (values[i]);
        }
    }
}

// Closes the drag by pairing what each Value holds now with what it held at the start. A channel
// dragged from 10 to 40 is filed as 40, with 10 to return to. If every channel is back where it
// began, moved stays false and no step is filed.
void ColourController::fileDrag()
{
    if (! dragOpen)
        return;

    dragOpen = false;
    const auto targets = componentValues();
    std::vector<RowEdit::Write> writes;
    bool moved = false;

    for (size_t i = 0; i < targets.size() && i < undoValues.size(); ++i)
    {
        writes.push_back ({ *targets[i], targets[i]->getValue(), undoValues[i] });
        moved = moved || ! (writes.back().newValue == undoValues[i]);
    }

    if (! moved)
        return;

    // One commit, then every channel: the drag is one step, and nothing pending before it joins.
    RowEdit::performAll (*controller, writes);
}

void ColourController::changeListenerCallback (juce::ChangeBroadcaster*)
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        // The instance cannot go while its channels are read, written and filed.
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (selector->dragState == XandrelColourSelector::pressed)
        {
            // Remembered now, before this drag's first write.
            undoValues = readComponents();
            dragOpen = true;
            selector->dragState = XandrelColourSelector::idle;
        }

        // Comes before the release branch, so that the last colour of the drag is in the model
        // when fileDrag() reads it.
        writeColourToModel();

        if (selector->dragState == XandrelColourSelector::released)
        {
            controller->markDocumentChanged();
            fileDrag();
            // Without this reset the next change would be taken for another release.
            selector->dragState = XandrelColourSelector::idle;
        }

        modelColour = readModelColour();
    }

    refreshHop.set();
}

void ColourController::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        modelColour = readModelColour();
    }

    repaint();

    // Done outside the lock, and only on a difference, so a refresh after the user's own drag
    // leaves a matching selector alone.
    if (modelColour != selector->getCurrentColour())
        selector->setCurrentColour (modelColour);
}

//==============================================================================
void ColourController::sentValueChanged (TypeTagInstance*)
{
    refreshHop.set();
}

void ColourController::willBeDeleted (Comp::Component* component)
{
    // Under the model lock, on the deleting thread: leave the lists, read nothing more.
    if (component == addressInstance.get() || component == typeTagString.get())
    {
        // Runs for the tag string too, so the instance is let go even when only the tags are
        // deleted. The redraw is left to the hop, because this may be any thread.
        detachFromInstance();
        refreshHop.set();
    }
}

//==============================================================================
void ColourController::paint (juce::Graphics& g)
{
    const bool enabled = isEnabled();
    g.setFont (font);
    // Painting uses the cached modelColour and therefore needs no model lock.
    g.setColour (XandrelColourSelector::forEnablement (modelColour, enabled));
    g.fillPath (swatchPath);

    const auto outline = XandrelColourSelector::forEnablement (outlineColour, enabled);
    g.setColour (outline);
    g.strokePath (swatchPath, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    // Drawn in the outline colour, which is still set, on one line that may be squeezed to 90
    // percent of its width.
    g.drawFittedText (caption, 13, 6, 2 * cellLessOne - 15 + treeWidth / 2, cellLessOne - 10,
                      juce::Justification::topLeft, 1, 0.9f);
}
