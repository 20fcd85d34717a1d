#pragma once

#include "QelPropertyPanel.h"

#include "GUI/Binding/ModelValueWatch.h"

#include <memory>

class AsyncValue;
class Node;
class TypeTag;

/** The panel of one type tag: name, the type choice, the rows of its type (default,
    range, clip) and the description. The node it was opened for decides whether the type
    and range may be edited (OSC only; no node counts as OSC). A type choice is one undo
    step on the tag's type; a change of the type rebuilds the rows in a hop, a change of
    "UseRanges" switches the range rows. Message thread. */
class TypeTagPropertyPanel : public QelPropertyPanel
{
public:
    TypeTagPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~TypeTagPropertyPanel() override;

    void setTypeTag (TypeTag* tag, Node* node);

    juce::PropertyComponent* getRangeRow() const noexcept { return rangeRow; }
    juce::PropertyComponent* getClipRow() const noexcept  { return clipRow; }
    int getNumRebuilds() const noexcept                   { return rebuilds; }

private:
    void forgetRows() override;
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;
    void attachToModel (Comp::Component& object) override;
    void detachFromModel() override;
    void addToggle (Rows& rows, juce::Value& value, const juce::String& name, int c);
    void addRangeRows (Rows& rows, TypeTag& t, const juce::String& type, int c);
    /** After the tag's type or "UseRanges" changed (message thread). */
    void modelChanged();
    void updateRangeRowsEnabled();

    juce::WeakReference<Comp::Component> node;
    std::unique_ptr<AsyncValue> type;
    juce::PropertyComponent* rangeRow = nullptr;
    juce::PropertyComponent* clipRow = nullptr;
    juce::PropertyComponent* useRangesRow = nullptr;
    juce::String builtType;
    bool editable = true;
    int rebuilds = 0;
    std::unique_ptr<ModelValueWatch> watch;   // stays after a deletion: message thread

    juce::StringArray typeTexts;
    juce::Array<juce::var> typeValues;

    JUCE_DECLARE_NON_COPYABLE (TypeTagPropertyPanel)
};
