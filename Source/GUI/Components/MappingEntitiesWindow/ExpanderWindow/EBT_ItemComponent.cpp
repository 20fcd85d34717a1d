/*
 * Shows and edits one bucket: its name, its address pattern and either two comparisons with their
 * bounds (types "i" and "f") or one text (type "s"). Edits go from the combos through
 * RemapperValueSource, and from the text editor through firstValue, into the bucket's values.
 * Changes come back by two ways: watch runs showModel for the values, and changeHop gathers flags
 * for applyChanges, which renews layout and labels. Once the bucket goes, letGo makes getBucket
 * null; showModel then returns early and applyChanges only repaints.
 */
#include "EBT_ItemComponent.h"
#include "EBT_Item.h"

#include "GUI/CellSize.h"
#include "Model/MappingEntities/ExpanderTypaTagTuple.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Patterns/ScopedLockingValueSource.h"
#include "Patterns/ValueListeners.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"
#include "GUI/XandrelColours.h"

//==============================================================================
EBT_ItemComponent::RemapperValueSource::RemapperValueSource (const juce::Value& s, const juce::StringArray& c)
    : source (s), codes (c)
{
    // Changes of the wrapped value arrive in valueChanged, which passes them on to the listeners
    // of the remapped one.
    ValueListeners::attach (source, this);
}

EBT_ItemComponent::RemapperValueSource::~RemapperValueSource()
{
    ValueListeners::detach (source, this);
}

juce::var EBT_ItemComponent::RemapperValueSource::getValue() const
{
    // Turns the held code into a combo item number, its place in the list plus one. With the codes
    // "2", "1", "4" a held "1" gives 2, the item "="; a held "5" is not in the list and gives 0,
    // no selection.
    const auto held = source.getValue();

    for (int i = 0; i < codes.size(); ++i)
        if (ScopedLockingValueSource::isSameTypeAndValue (juce::var (codes[i]), held))
            return i + 1;

    // A looser pass for codes held as another type: an int 4 equals the string "4" here and gives
    // 3.
    for (int i = 0; i < codes.size(); ++i)
        if (juce::var (codes[i]) == held)
            return i + 1;

    return 0;
}

void EBT_ItemComponent::RemapperValueSource::setValue (const juce::var& itemNumber)
{
    // The way back: item 3 becomes index 2 and, in the lower list, the code "4". Item 0 becomes
    // index -1, which is out of range and stores a void value.
    const int index = static_cast<int> (itemNumber) - 1;
    const auto code = juce::isPositiveAndBelow (index, codes.size()) ? juce::var (codes[index]) : juce::var();

    // Writing an unchanged code would only send needless change messages. The type counts as well,
    // so an int 4 is replaced by the string "4".
    if (! ScopedLockingValueSource::isSameTypeAndValue (source.getValue(), code))
        source.setValue (code);
}

void EBT_ItemComponent::RemapperValueSource::valueChanged (juce::Value&)
{
    // True tells the listeners within this call instead of through a later message.
    sendChangeMessage (true);
}

//==============================================================================
const juce::StringArray& EBT_ItemComponent::lowerTexts() { static const juce::StringArray t { ">", "=", ">=" }; return t; }
// Codes and texts are paired by place: ">" is "2", "=" is "1", ">=" is "4", and in the upper lists
// "<" is "3" and "<=" is "5". A change to one list needs the same change in its partner.
const juce::StringArray& EBT_ItemComponent::lowerCodes() { static const juce::StringArray c { "2", "1", "4" }; return c; }
const juce::StringArray& EBT_ItemComponent::upperTexts() { static const juce::StringArray t { "<", "<=" }; return t; }
const juce::StringArray& EBT_ItemComponent::upperCodes() { static const juce::StringArray c { "3", "5" }; return c; }

namespace
{
    constexpr juce::uint32 boundColour = XandrelColours::red;

    void fill (juce::ComboBox& combo, const juce::StringArray& texts)
    {
        // IDs start at 1 because a ComboBox keeps 0 for no selection.
        for (int i = 0; i < texts.size(); ++i)
            combo.addItem (texts[i], i + 1);

        combo.setEditableText (false);
    }
}

EBT_ItemComponent::EBT_ItemComponent (EBT_Item* item, const juce::String& rowName, ExpanderBucket* b,
                                      ExpanderTypaTagTuple* t, Controller* c)
    : EBT_BaseComponent (c, rowName, item),
      bucket (b),
      tuple (t),
      patternLabel (c),
      lowerValue (c, ValueChanger::vertical, ValueComponent::horizontalBar, ValueComponent::filled, 0, nullptr, 0,
                  juce::Colour (boundColour)),
      upperValue (c, ValueChanger::vertical, ValueComponent::horizontalBar, ValueComponent::filled, 0, nullptr, 0,
                  juce::Colour (boundColour)),
      watch (*c, [this] { showModel(); }),
      changeHop (*c, [this] (juce::uint32 changes) { applyChanges (changes); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    fill (lowerCombo, lowerTexts());
    fill (upperCombo, upperTexts());
    lowerCombo.onChange = [this] { comparisonPicked (lowerCombo, lowerRemapped); };
    upperCombo.onChange = [this] { comparisonPicked (upperCombo, upperRemapped); };

    for (auto* v : { &lowerValue, &upperValue })
        v->getValueChanger().setValueKind (2);

    auto* settings = controller->getSettingsModel();

    if (settings != nullptr)
        textEditor.setFont (settings->getPlainFont());

    textEditor.setJustificationType (juce::Justification::centredLeft);
    textEditor.setMinimumHorizontalScale (1.0f);
    // A single click starts editing, and losing the focus keeps the typed text.
    textEditor.setEditable (true, false, false);
    textEditor.onTextChange = [this] { textCommitted(); };

    for (auto* label : { &nameTitle, &patternTitle, &nameLabel, static_cast<juce::Label*> (&patternLabel) })
    {
        label->setBorderSize (juce::BorderSize<int> (3));
        // The labels let the mouse through, so clicks on them reach the row.
        label->setInterceptsMouseClicks (false, false);

        if (settings != nullptr)
            label->setFont (settings->getPlainFont());

        addAndMakeVisible (label);
    }

    for (juce::Component* child : { static_cast<juce::Component*> (&lowerCombo), static_cast<juce::Component*> (&lowerValue),
                                    static_cast<juce::Component*> (&upperCombo), static_cast<juce::Component*> (&upperValue),
                                    static_cast<juce::Component*> (&textEditor) })
        addAndMakeVisible (child);

    if (b != nullptr)
    {
        // A juce::Value holds its source by reference count, so these sources are freed with the
        // last Value that uses them.
        lowerRemapped = juce::Value (new RemapperValueSource (b->getFirstComparison(), lowerCodes()));
        upperRemapped = juce::Value (new RemapperValueSource (b->getSecondComparison(), upperCodes()));
        firstValue.referTo (b->getFirstValue());

        for (auto* v : { &b->getFirstValue(), &b->getSecondValue(), &b->getFirstComparison(), &b->getSecondComparison() })
            watch.watch (*v);

        b->addListener (static_cast<ExpanderBucket::Listener*> (this));
        static_cast<Comp::Component*> (b)->addListener (static_cast<Comp::Component::Listener*> (this));

        // The node is followed too, as the address pattern is made from it.
        if (auto* n = b->getNode())
        {
            node = n;
            n->addListener (static_cast<Comp::Component::Listener*> (this));
        }
    }
    else
    {
        // Nothing was registered, so stopListening has nothing to undo and returns at once.
        letGo = true;
    }

    attachVCO();
    showModel();
    refreshArgumentType();
}

EBT_ItemComponent::~EBT_ItemComponent()
{
    stopFollowingModel ([this] { stopListening(); });
    changeHop.cancel();
}

void EBT_ItemComponent::stopListening()
{
    // Reached from willBeDeleted or the destructor; only the first call removes the listeners.
    if (letGo.exchange (true))
        return;

    if (auto* b = bucket.get())
    {
        b->removeListener (static_cast<ExpanderBucket::Listener*> (this));
        static_cast<Comp::Component*> (b)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }

    if (auto* n = node.get())
        n->removeListener (static_cast<Comp::Component::Listener*> (this));
}

ExpanderBucket* EBT_ItemComponent::getBucket() const
{
    // The flag counts before the weak reference does: while the bucket is being deleted the
    // reference can still find it, but callers already get null.
    return letGo ? nullptr : bucket.get();
}

Comp::Component* EBT_ItemComponent::getVCOHost() const
{
    return getBucket();
}

Comp::Component* EBT_ItemComponent::getSelectionComponent()
{
    return getBucket();
}

//==============================================================================
void EBT_ItemComponent::refreshArgumentType()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    // Any missing link from the tuple to its type tag gives an empty type.
    auto* t = tuple.get();
    auto* tti = t != nullptr ? t->getTypeTagInstance() : nullptr;
    auto* tag = tti != nullptr ? tti->getTypeTag() : nullptr;
    const auto type = tag != nullptr ? tag->getType() : juce::String();

    // Controls are shown, hidden and bound again only when the type differs from the last one
    // seen.
    if (type != argumentType)
    {
        argumentType = type;
        auto* b = getBucket();
        const bool numeric = type == "i" || type == "f";

        // Types other than "i", "f" and "s" leave the controls, bindings and value kinds as they
        // were.
        if (b != nullptr && (numeric || type == "s"))
        {
            for (auto* c : { static_cast<juce::Component*> (&lowerCombo), static_cast<juce::Component*> (&lowerValue),
                             static_cast<juce::Component*> (&upperCombo), static_cast<juce::Component*> (&upperValue) })
                c->setVisible (numeric);

            textEditor.setVisible (! numeric);
            // Text mode edits the bucket's first value, the same one that serves as lower bound in
            // numeric mode. The flag keeps showModel and textCommitted off the editor while the
            // bounds are in use.
            textBound = ! numeric;

            if (numeric)
            {
                lowerValue.getValueChanger().referTo (b->getFirstValue());
                upperValue.getValueChanger().referTo (b->getSecondValue());
            }

            const int kind = type == "i" ? 3 : (type == "f" ? 2 : 4);

            for (auto* v : { &lowerValue, &upperValue })
                v->getValueChanger().setValueKind (kind);

            showModel();
        }
    }

    // Posted even when the type is the same: the address pattern is made by the tuple, so its
    // label may need new text.
    changeHop.post (refreshChange);
}

void EBT_ItemComponent::showModel()
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (getBucket() == nullptr)
        return;

    // Set without notification, or onChange would take the model's own value for a user's pick.
    lowerCombo.setSelectedId (static_cast<int> (lowerRemapped.getValue()), juce::dontSendNotification);
    upperCombo.setSelectedId (static_cast<int> (upperRemapped.getValue()), juce::dontSendNotification);
    updateUpperEnabled();

    if (textBound)
        textEditor.setText (firstValue.getValue().toString(), juce::dontSendNotification);

    // Runs an update that is still pending in the value views, so the bounds change together with
    // the combos.
    for (auto* v : { &lowerValue, &upperValue })
        v->handleUpdateNowIfNeeded();
}

void EBT_ItemComponent::updateUpperEnabled()
{
    auto* b = getBucket();
    // An equal comparison needs only the first value, so the upper pair is disabled. Without a
    // bucket the pair stays enabled.
    const bool equal = b != nullptr && b->getFirstComparison().getValue() == juce::var (ExpanderBucket::equal);
    upperCombo.setEnabled (! equal);
    upperValue.setEnabled (! equal);
}

void EBT_ItemComponent::comparisonPicked (juce::ComboBox& combo, juce::Value& remapped)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (getBucket() == nullptr)
        return;

    const int picked = combo.getSelectedId();

    // No selection, or the item already held, writes nothing and leaves the document unmarked.
    // Picking ">=" in the lower combo gives 3, which the remapper stores as "4".
    if (picked != 0 && picked != static_cast<int> (remapped.getValue()))
    {
        remapped.setValue (picked);
        controller->markDocumentChanged();
    }

    updateUpperEnabled();
}

void EBT_ItemComponent::textCommitted()
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! textBound || getBucket() == nullptr)
        return;

    const auto text = textEditor.getText();

    // Equal text is skipped only if a string is held: with an int 5 held, committing "5" still
    // writes and turns the value into a string.
    if (firstValue.getValue().toString() == text && firstValue.getValue().isString())
        return;

    firstValue.setValue (text);
    controller->markDocumentChanged();
}

//==============================================================================
void EBT_ItemComponent::refreshLabels()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* b = getBucket();

    if (b == nullptr)
        return;

    nameLabel.setText (b->getName(), juce::dontSendNotification);

    auto* t = tuple.get();
    auto* n = b->getNode();
    auto* settings = controller->getSettingsModel();

    // The name needs only the bucket and is already set; without a tuple, node or settings the
    // pattern label keeps its last text.
    if (t == nullptr || n == nullptr || settings == nullptr)
        return;

    // The pattern is shortened to the row's width less 5.5 cells: a row of 600 with cells of 40
    // leaves it 380.
    const int d = cellSizeOf (controller);
    patternLabel.setAddress (shortenAddressForWidth (settings->getPlainFont(), t->makeAddressPattern (*n),
                                                     (int) ((float) getWidth() - 5.5f * (float) d)));
}

void EBT_ItemComponent::refresh()
{
    refreshLabels();
    EBT_BaseComponent::refresh();
}

void EBT_ItemComponent::resized()
{
    layOut();
    // The pattern's shortening depends on the width, so a resize has to make the text again.
    refreshLabels();
}

void EBT_ItemComponent::layOut()
{
    const int w = getWidth(), d = cellSizeOf (controller);
    auto* settings = controller->getSettingsModel();
    // Without settings the row falls back to a font of 14 and a label height of 20.
    const auto font = settings != nullptr ? settings->getPlainFont() : juce::Font (14.0f);
    const int f = (int) font.getHeight();
    const int l = settings != nullptr ? (int) settings->getLabelHeight() : 20;
    // The longer title sets the indent for both lines, so name and pattern start at the same x.
    const int lw = (int) std::ceil (font.getStringWidthFloat ("Address Pattern: "));

    // The editor is centred on the cell: d 40 and l 20 put it at y 10, over the last five cells of
    // the row.
    textEditor.setBounds (w - 5 * d, d / 2 - l / 2, 5 * d, l);
    nameTitle.setBounds (0, 10, w - 4 * d, f);
    patternTitle.setBounds (0, 10 + f, w - 4 * d, f);
    // The texts end where the editors start, so no combo hides under them.
    nameLabel.setBounds (lw, 10, w - 4 * d - lw, f);
    patternLabel.setBounds (lw, 10 + f, w - 4 * d - lw, f);
    // With w 600 and d 40 the four controls start at 440, 480, 520 and 560. Each combo is 2 wider
    // than its cell and runs under the value beside it, which was added later and so lies in
    // front.
    lowerCombo.setBounds (w - 4 * d, 0, d + 2, d);
    lowerValue.setBounds (w - 3 * d, 0, d, d);
    upperCombo.setBounds (w - 2 * d, 0, d + 2, d);
    upperValue.setBounds (w - d, 0, d, d);
}

//==============================================================================
void EBT_ItemComponent::applyChanges (juce::uint32 changes)
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* b = getBucket();

        // The row keeps its last texts when the bucket or its node is gone.
        if (b == nullptr || b->getNode() == nullptr)
        {
            repaint();
            return;
        }
    }

    // The exchange clears the flag, so several address or path changes gathered into one call
    // close and reopen the view state once. A closed state stays closed.
    if ((changes & structureChange) != 0 && reopenFlag.exchange (false))
    {
        if (auto* v = vco.get(); v != nullptr && v->isOpen())
        {
            v->setOpen (false);
            v->setOpen (true);
        }
    }

    layOut();
    refreshLabels();
    repaint();
}

// Model callbacks only post a flag and leave the work to applyChanges. It singles out
// structureChange; the other flags lead to the same new layout, labels and repaint.
void EBT_ItemComponent::bucketChanged (ExpanderBucket*)                      { changeHop.post (refreshChange); }
void EBT_ItemComponent::idChanged (Comp::Component*, const juce::String&)   { changeHop.post (nameChange); }
void EBT_ItemComponent::messageDirectionChanged (Comp::Component*)          { changeHop.post (refreshChange); }
void EBT_ItemComponent::continuityChanged (Comp::Component*, int)           { changeHop.post (continuityChange); }

void EBT_ItemComponent::addressChanged (Comp::Component*)
{
    // Set before the post, so that applyChanges finds it even if it runs at once on another
    // thread.
    reopenFlag = true;
    changeHop.post (structureChange);
}

void EBT_ItemComponent::pathChanged (Comp::Component*, const juce::String&)
{
    reopenFlag = true;
    changeHop.post (structureChange);
}

void EBT_ItemComponent::willBeDeleted (Comp::Component* component)
{
    // Under the model lock: the row keeps its last texts until the panel rebuilds.
    if (component == static_cast<Comp::Component*> (bucket.get()))
        stopListening();
    else if (auto* n = node.get(); n != nullptr && component == n)
        n->removeListener (static_cast<Comp::Component::Listener*> (this));
}
