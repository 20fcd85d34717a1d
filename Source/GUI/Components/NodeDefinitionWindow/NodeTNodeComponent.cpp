/*
 * Shows one node as a row of captions, values and depth bars, and keeps its texts in step with the
 * model. The constructor registers the row as a listener on the node; a notice sets a flag, whose
 * callback runs refresh, and that reads the node again through readTexts. Values are copied out
 * under the model lock and put into the labels after it is released. The node is held weakly and
 * may be gone by the time a read comes.
 */
#include "NodeTNodeComponent.h"
#include "NodeTNode.h"

#include "GUI/CellSize.h"
#include "Model/Node.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

NodeTNodeComponent::NodeTNodeComponent (EditTreeBase* treeItem, const juce::String& rowName, Node* n, int d,
                                        Controller* c)
    : NodeTBaseComponent (treeItem, rowName, c),
      node (n),
      patternValue (c),
      depth (d),
      changed (*c, [this] { refresh(); })
{
    if (auto* settings = c->getSettingsModel())
    {
        font = settings->getPlainFont();
        paletteSize = settings->getNumPaletteColours();
    }

    // The captions share one column, sized by the longest of them, so both values start at the
    // same x.
    captionWidth = (int) std::ceil (font.getStringWidthFloat ("Direction: "));
    textHeight = (int) font.getHeight();

    {
        const juce::ScopedLock modelLock (c->getModelLock());
        // Name or pattern is settled once, here; later refreshes change only the texts. A null
        // node gets the pattern form.
        showName = n != nullptr && (dynamic_cast<NodeRoot*> (n) != nullptr || n->getNamespaceType() != Node::plainNamespace);

        if (n != nullptr)
            n->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    setUpLabel (nameCaption, "Name: ");
    setUpLabel (patternCaption, "Pattern: ");
    setUpLabel (directionCaption, "Direction: ");
    setUpLabel (nameValue, {});
    setUpLabel (patternValue, {});
    setUpLabel (directionValue, {});
    nameCaption.setVisible (showName);
    nameValue.setVisible (showName);
    patternCaption.setVisible (! showName);
    patternValue.setVisible (! showName);

    attachVCO();
    readTexts();
}

NodeTNodeComponent::~NodeTNodeComponent()
{
    changed.cancel();
    stopFollowingModel ([this]
    {
        // A node deleted before its row leaves a null reference, and then there is nothing to
        // unregister from.
        if (auto* n = node.get())
            n->removeListener (static_cast<Comp::Component::Listener*> (this));
    });
}

void NodeTNodeComponent::setUpLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setBorderSize (juce::BorderSize<int> (3));
    // Clicks fall through the labels to the row beneath, which handles selection and dragging for
    // the whole area.
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
}

Comp::Component* NodeTNodeComponent::getSelectionComponent()
{
    return node.get();
}

Comp::Component* NodeTNodeComponent::getVCOHost() const
{
    return node.get();
}

juce::String NodeTNodeComponent::getVCOKeySuffix()
{
    return NodeTNode::suffix;
}

//==============================================================================
void NodeTNodeComponent::readTexts()
{
    juce::String nodeName, path;
    int direction = 0;
    bool hasChildren = false;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* n = node.get();

        // With the node gone, the labels keep their last texts.
        if (n == nullptr)
            return;

        nodeName = n->getName();
        path = n->getAddressString();
        direction = n->getMessageDirection();
        hasChildren = n->getNumSubItems() > 0;
    }

    const auto cell = cellSizeOf (controller);
    const juce::Font small (10.0f, juce::Font::plain);
    nameValue.setText (nodeName, juce::dontSendNotification);
    // The address is cut to the row's current width, so resized has to run readTexts again.
    patternValue.setAddress (shortenAddressForWidth (small, path, getWidth() - captionWidth - 3 * cell));

    static const juce::StringArray directions { "Destination", "Source", "Bidirectional" };

    // Directions count from 1: 2 gives index 1, "Source". A value outside 1 to 3 leaves the label
    // as it was.
    if (juce::isPositiveAndBelow (direction - 1, directions.size()))
        directionValue.setText (directions[direction - 1], juce::dontSendNotification);

    openClose.setVisible (hasChildren);
}

void NodeTNodeComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    readTexts();
    NodeTBaseComponent::refresh();
}

//==============================================================================
void NodeTNodeComponent::resized()
{
    const auto cell = cellSizeOf (controller);
    const int y1 = textHeight / 2 + 6;
    // With a cell of 60 and a text height of 14, y1 is 13 and y2 is 20 + 13 - 2 = 31.
    const int y2 = (int) ((float) cell / 3.0f + (float) y1 - 2.0f);
    const int w = juce::jmax (0, getWidth() - 2 * cell - captionWidth);

    (showName ? nameCaption : patternCaption).setBounds (cell, y1, w, textHeight);
    (showName ? static_cast<juce::Label&> (nameValue) : patternValue).setBounds (cell + captionWidth, y1, w, textHeight);
    directionCaption.setBounds (cell, y2, w, textHeight);
    directionValue.setBounds (cell + captionWidth, y2, w, textHeight);
    openClose.setBounds (0, 0, cell, cell);
    readTexts();
}

// With a cell of 60, a row of 400 and a caption of 60, e is 17 and room is 160. Depth 16 needs
// 272, within 120 + 160 = 280, and keeps 17; depth 17 needs 289 and narrows to 160 / 17, about
// 9.4.
float NodeTNodeComponent::barPitch (int cell, int rowWidth, int caption, int d)
{
    const float e = (float) cell / 3.0f - 3.0f;
    const float room = (float) (rowWidth - caption - 3 * cell);

    if (d > 0 && (float) d * e > 2.0f * (float) cell + room)
        return juce::jmin (e, room / (float) d);

    return e;
}

void NodeTNodeComponent::paint (juce::Graphics& g)
{
    if (node == nullptr)
        return;

    EditTreeBaseComponent::paint (g);

    const auto cell = cellSizeOf (controller);
    const float pitch = barPitch (cell, getWidth(), captionWidth, depth);
    auto* settings = controller->getSettingsModel();

    // Colours run backwards from the end of the palette: with 8 colours and depth 2 the bars take
    // 7, 6 and 5. The 2 taken off the pitch is the gap between bars.
    for (int i = 0; i <= depth; ++i)
    {
        const auto colour = settings != nullptr ? settings->getPaletteColour (paletteSize - 1 - i) : juce::Colour();
        g.setColour (colour);
        g.fillRoundedRectangle ((float) cell + 3.0f + (float) i * pitch, (float) (2 * textHeight + 17), pitch - 2.0f, 5.0f, 1.0f);
    }
}
