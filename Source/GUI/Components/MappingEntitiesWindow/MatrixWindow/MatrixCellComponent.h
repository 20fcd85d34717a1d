#pragma once

#include "GUI/Binding/ModelGesture.h"
#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/Components/CommonComponents/ActivityLed.h"
#include "GUI/Components/CommonComponents/ValueComponent.h"
#include "GUI/ViewHop.h"
#include "Model/AddressInstance.h"
#include "Model/MappingEntities/IndexPoint.h"
#include "Model/TypeTagInstance.h"
#include "Program/Selector.h"

#include <memory>

class GuiFactory;
class MatrixME;

/** One square of the matrix grid, re-bound by the panel to whichever pair of rows it
    joins now. A cell joining one source argument with one destination argument shows and
    edits the "cell" value of that pair's IndexPoint (a double-click toggles it between 0
    and 1, one undo step) and flashes its LED while the source's values pass; a cell
    crossing two instances with several arguments shows the "multiple" icon and asks its
    listeners to open both; any other cell is inert.

    Message thread. Model notices (values, the LED's values, deletions) come on the
    writing thread: each sets a coalescing hop or feeds the LED, which hops once for a
    flood; the cell reads the model again in the hop. */
class MatrixCellComponent : public ValueComponent,
                            private TypeTagInstance::Listener,
                            private Selector::Listener,
                            private Comp::Component::Listener,
                            private ValueChanger::Listener
{
public:
    enum CellKind { empty = -1, bothMultiple = 0, singlePair = 1, oneSideMultiple = 2 };
    enum ValueKind { inert = 1, numeric = 2, sameKind = 4, multiple = 5, incompatible = 7 };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A "multiple" cell was clicked. */
        virtual void multipleCellClicked (MatrixCellComponent* cell) = 0;
    };

    MatrixCellComponent (Controller* controller, GuiFactory* factory, MatrixME* matrix);
    ~MatrixCellComponent() override;

    /** The kind of a cell from its two entries: whether each side has an instance and
        whether it stands for one argument. */
    static int cellKindFor (bool hasSource, bool sourceSingle, bool hasDestination, bool destinationSingle);
    /** The value kind of a cell: multiple, the conversion between the two arguments' types
        for a single pair with an index point, else inert. */
    static int valueKindFor (int cellKind, bool hasIndexPoint, const juce::String& sourceType,
                             const juce::String& destinationType);

    /** The point shown (or none), with the arguments whose values the LED follows; under
        the model lock (the panel's updateCells holds it). */
    void setIndexPoint (IndexPoint* indexPoint);
    void updateValueKind();

    void setCellKind (int kind) noexcept { cellKind = kind; }
    int getCellKind() const noexcept     { return cellKind; }
    void setRow (int r) noexcept         { row = r; }
    void setColumn (int c) noexcept      { column = c; }
    int getRow() const noexcept          { return row; }
    int getColumn() const noexcept       { return column; }
    void setSourceInstance (AddressInstance* instance)      { sourceInstance = instance; }
    void setDestinationInstance (AddressInstance* instance) { destinationInstance = instance; }
    AddressInstance* getSourceInstance() const      { return sourceInstance.get(); }
    AddressInstance* getDestinationInstance() const { return destinationInstance.get(); }
    IndexPoint* getIndexPoint() const               { return indexPoint.get(); }
    int getValueKind()                              { return getValueChanger().getValueKind(); }

    ActivityLed& getActivityLed() noexcept { return led; }
    bool showsExpressionMarker() const noexcept { return expressionShown; }

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    /** The double-click's work (posted): the cell value between 0 and 1, one undo step. */
    void toggle();
    /** The click's work (posted): the index point becomes the last selected object. */
    void select();

    /** The fill of a cell for its value and highlight state (ValueComponent::Highlight). */
    static juce::Colour fillFor (bool valueIsOn, int highlight);

private:
    /** The binding of one index point's values: watched, and written by a gesture. */
    struct Binding
    {
        Binding (Controller& controller, IndexPoint& point, std::function<void()> onChange);

        ModelValueWatch watch;
        juce::Value& cell;
        juce::Value& useExpression;
        ModelGesture gesture;
    };

    void refreshFromModel();
    void followArgument (TypeTagInstance* tti);
    void stopFollowingIndexPoint();
    bool isLastSelected() const;

    // Any thread.
    void messageValueChanged (TypeTagInstance* tti) override;
    void valueTriggered (TypeTagInstance* tti, bool, juce::uint64, int) override;
    void lastSelectedChanged (Selectable*) override { repaintHop.set(); }
    void willBeDeleted (Comp::Component* component) override;

    // Message thread: the user's writes go live into the cell value.
    void valueChanged (ValueChanger*, const juce::var& newValue) override;

    Controller* controller;
    juce::WeakReference<MatrixME> matrix;
    juce::WeakReference<IndexPoint> indexPoint;
    juce::WeakReference<AddressInstance> sourceInstance, destinationInstance;
    juce::WeakReference<TypeTagInstance> followed;   // the argument the LED follows
    std::unique_ptr<Binding> binding;
    int cellKind = empty;
    int row = 0, column = 0;
    bool expressionShown = false;
    juce::Colour baseColour { XandrelColours::grey };
    juce::Colour iconColour { XandrelColours::grey };
    std::unique_ptr<juce::Drawable> icon;
    ActivityLed led;
    ViewHop::Flag repaintHop;

    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MatrixCellComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixCellComponent)
};
