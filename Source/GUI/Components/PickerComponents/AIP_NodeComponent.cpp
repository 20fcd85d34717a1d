/*
 * Draws a node's row in the address-instance picker and keeps it up to date. Notices reach the row
 * through the watch and the refresh hop, which calls refresh() to read address and node under the
 * model lock. There describe() turns them into texts and decides whether the node fits the wanted
 * direction, and that result drives both the label colour and the shade of the depth bars. The
 * triangle and the tree item inform each other of openness, without a notification on the way
 * back.
 */
#include "AIP_NodeComponent.h"
#include "AIP_Node.h"

#include "GUI/CellSize.h"
#include "GUI/Components/SceneDefinitionWindow/ATBaseComponent.h"
#include "GUI/XandrelColours.h"
#include "Model/Location.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    constexpr juce::uint32 dimmed = XandrelColours::muted;

    // The text is appended straight to the address name, so each result starts with a comma. A
    // continuity other than the two named cases is shown as a plain name.
    juce::String behaviourOf (Node* node)
    {
        if (node == nullptr)
            return ", no node!";

        switch (node->getContinuity())
        {
            case Node::continuous: return ", Continuous";
            case Node::discrete:   return ", Discreet";
            default:               return ", Name";
        }
    }

    // The codes are the node's message direction: 1, 2 and 3 have a text, and another value adds
    // nothing to the location line.
    juce::String directionText (int direction)
    {
        switch (direction)
        {
            case 1:  return "Destination, ";
            case 2:  return "Source, ";
            case 3:  return "Bidirectional, ";
            default: return {};
        }
    }

    // Without settings the size is 0, which makes every palette index out of range.
    int paletteSizeOf (Controller* c)
    {
        auto* settings = c->getSettingsModel();
        return settings != nullptr ? settings->getNumPaletteColours() : 0;
    }
}

// The refresh hop is declared before the watch, so it already exists when the watch receives it
// and is destroyed after it. Keep that order in the header.
AIP_NodeComponent::AIP_NodeComponent (AIP_Node* treeItem, Controller* c, GuiFactory* guiFactory)
    : PickBaseComponent (treeItem, c),
      nodeItem (treeItem),
      openCloseButton (c),
      patternText (c),
      address (treeItem->getAddress()),
      node (treeItem->getNode()),
      requiredDirection (treeItem->getRequiredDirection()),
      depth (treeItem->getDepth()),
      paletteSize (paletteSizeOf (c)),
      refreshHop (*c, [this] { refresh(); }),
      watch (*c, treeItem->getNode(), refreshHop)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (auto* settings = c->getSettingsModel())
    {
        const auto& font = settings->getPlainFont();
        // The width of the longest caption, rounded up, becomes the common left edge of the three
        // values. Without settings it stays 0.
        valueX = (int) std::ceil (font.getStringWidthFloat ("Network Location: "));
        lineHeight = (int) font.getHeight();
    }

    addressCaption.setText ("Address: ", juce::dontSendNotification);
    patternCaption.setText ("Pattern: ", juce::dontSendNotification);
    locationCaption.setText ("Network Location: ", juce::dontSendNotification);

    for (auto* label : getLabels())
    {
        // The labels let clicks through, so that pressing on a text reaches the row behind it.
        label->setInterceptsMouseClicks (false, false);
        label->setBorderSize (juce::BorderSize<int> (3));
        addAndMakeVisible (label);
    }

    // The row can be made for an item that is already open, so the triangle starts from the item's
    // state.
    openCloseButton.setToggleState (treeItem->isOpen(), juce::dontSendNotification);
    openCloseButton.addListener (this);
    // Added hidden; refresh() shows it if the node has sub-items.
    addChildComponent (openCloseButton);

    // Both marks are made together or not at all, which is why later code tests dataIn alone
    // before using either.
    if (treeItem->getIndicator() != nullptr)
    {
        auto makeMark = [&] (const juce::String& name)
        {
            auto mark = std::make_unique<XandrelIconButton> (c, guiFactory, name, name, 1.0f, XandrelIconButton::dot, 0,
                                                             juce::DrawableButton::ImageFitted);
            mark->setToggledColour (juce::Colour (XandrelColours::white));
            mark->setInterceptsMouseClicks (false, false);
            addAndMakeVisible (*mark);
            return mark;
        };
        dataIn = makeMark ("HasRecordedDataIn");
        dataOut = makeMark ("HasRecordedDataOut");
    }

    refresh();
}

AIP_NodeComponent::~AIP_NodeComponent()
{
    // The hop's callback uses this row, so it is cancelled before the members are destroyed.
    refreshHop.cancel();
    openCloseButton.removeListener (this);
}

juce::Array<juce::Label*> AIP_NodeComponent::getLabels()
{
    return { &addressCaption, &patternCaption, &locationCaption, &addressText, &patternText, &locationText };
}

//==============================================================================
AIP_NodeComponent::Texts AIP_NodeComponent::describe (Address& a, Node& n, int required)
{
    Texts texts;
    auto* location = a.getLocation();
    // An address without a location counts as not on the internal one.
    const bool internal = a.getAddressType() == Address::internalAddress
                       || (location != nullptr && location->getLocationType() == Location::internal);
    const int direction = n.getMessageDirection();

    // The behaviour comes from the address's own node, not from the row's node, so the rows below
    // one address show the same first line.
    texts.address = a.getName() + behaviourOf (a.getNode());
    // An internal address fits whatever is required, and so does direction 3. If 1 is required, a
    // node with direction 2 does not fit and its row is dimmed.
    texts.fits = internal || direction == required || direction == 3;

    if (internal)
    {
        texts.pattern = "Internal" + n.getAddressString();
        texts.location = "Internal";
        return texts;
    }

    // The pattern joins the location's root, the address path and the node's path. A missing
    // location or an address that is not an OSC one leaves its part empty.
    juce::StringArray parts;
    parts.add (location != nullptr ? location->getRootOscAddress() : juce::String());
    parts.add (a.getAddressType() == Address::oscAddress ? a.getPathTokens().joinIntoString ("/") : juce::String());
    parts.add (n.getAddressString());

    // Outer slashes are trimmed and empty parts dropped, so that joining cannot double a slash:
    // "/synth/", "a/b" and "/freq" give "/synth/a/b/freq". If all three are empty the result is
    // "/".
    for (auto& part : parts)
        part = part.trimCharactersAtStart ("/").trimCharactersAtEnd ("/");

    parts.removeEmptyStrings();
    texts.pattern = "/" + parts.joinIntoString ("/");
    texts.location = (location != nullptr ? location->getName() : juce::String ("-")) + ", Direction: "
                   + directionText (direction);
    return texts;
}

AIP_NodeComponent::Texts AIP_NodeComponent::getShownTexts() const
{
    return { addressText.getText(), patternText.getText(), locationText.getText(), fits };
}

void AIP_NodeComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    repaint();

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* n = node.get();
    auto* a = address.get();

    // Returning here leaves texts, colours and marks as they were last set. The null tests are
    // made under the lock, which is held until the end of the method.
    if (n == nullptr || a == nullptr || ! watch.isWatching())
        return;

    const auto texts = describe (*a, *n, requiredDirection);
    fits = texts.fits;
    addressText.setText (texts.address, juce::dontSendNotification);
    patternText.setAddress (texts.pattern);
    locationText.setText (texts.location, juce::dontSendNotification);
    openCloseButton.setVisible (n->getNumSubItems() > 0);

    for (auto* label : getLabels())
        label->setColour (juce::Label::textColourId, juce::Colour (fits ? XandrelColours::white : dimmed));

    if (dataIn != nullptr)
    {
        // The indicator function runs with the model lock held, so it must not wait for a thread
        // that needs that lock.
        const auto marks = nodeItem->getIndicator() (n);
        dataIn->setToggleState (marks.first, juce::dontSendNotification);
        dataOut->setToggleState (marks.second, juce::dontSendNotification);
    }
}

void AIP_NodeComponent::setOpenState (bool isOpen)
{
    // No notification is sent: the item has already changed, and a click handler run from here
    // would set its openness again.
    openCloseButton.setToggleState (isOpen, juce::dontSendNotification);
}

void AIP_NodeComponent::buttonClicked (juce::Button* button)
{
    // Opening the item leads to AIP_Node::itemOpennessChanged(), which makes or deletes the
    // sub-items and then calls setOpenState() on this row.
    if (button == &openCloseButton && item != nullptr)
        item->setOpen (openCloseButton.getToggleState());
}

//==============================================================================
void AIP_NodeComponent::paint (juce::Graphics& g)
{
    PickBaseComponent::paint (g);
    auto* settings = controller->getSettingsModel();

    if (settings == nullptr)
        return;

    const auto bars = ATBaseComponent::depthBarsFor (getWidth(), cellSizeOf (controller), valueX, depth);
    // A row that does not fit keeps a third of each colour channel, with the alpha unchanged.
    const float shade = fits ? 1.0f : 1.0f / 3.0f;

    for (int k = 0; k <= depth; ++k)
    {
        // Colours are taken from the end of the palette backwards: with 8 colours and depth 2 the
        // indices are 7, 6 and 5. A depth beyond the palette gives a negative index and a
        // transparent bar.
        const int index = paletteSize - 1 - k;
        auto colour = juce::isPositiveAndBelow (index, paletteSize) ? settings->getPaletteColour (index)
                                                                     : juce::Colours::transparentBlack;
        colour = juce::Colour::fromFloatRGBA (colour.getFloatRed() * shade, colour.getFloatGreen() * shade,
                                              colour.getFloatBlue() * shade, colour.getFloatAlpha());
        g.setColour (colour);
        // The bars lie below the three text lines: with a line height of 14 the last label ends at
        // 44 and the bars start at 45. Taking 2 from the pitch leaves a gap between neighbours.
        g.fillRoundedRectangle ((float) (bars.x + k * bars.pitch), (float) (2 * lineHeight + 17),
                                (float) (bars.pitch - 2), 5.0f, 1.0f);
    }
}

void AIP_NodeComponent::resized()
{
    const int c = cellSizeOf (controller);
    const int w = getWidth() - c - 5;
    const int l = lineHeight;

    openCloseButton.setBounds (0, 0, c, c);
    addressCaption.setBounds (c, 2, w, l);
    patternCaption.setBounds (c, l + 2, w, l);
    locationCaption.setBounds (c, 2 * l + 2, w, l);
    addressText.setBounds (c + valueX, 2, w, l);
    patternText.setBounds (c + valueX, l + 2, w, l);
    locationText.setBounds (c + valueX, 2 * l + 2, w, l);

    if (dataIn != nullptr)
    {
        // The marks stand half a cell apart: with a cell of 40 their left edges are 50 and 30
        // pixels from the row's right edge.
        dataIn->setBounds (getWidth() - (int) (1.25 * c), c / 3, c, c / 2);
        dataOut->setBounds (getWidth() - (int) (0.75 * c), c / 3, c, c / 2);
    }
}
