#pragma once

#include "QelPropertyPanel.h"

#include "PropertyComponents/ModelValueWatch.h"

#include <atomic>
#include <memory>

class IndexPoint;

/** The panel of one matrix cell: name, the cell value (for a pair of tags that converts),
    the cell's script and its switch, path and description. Every resize rebuilds the
    rows, so the script row fills the panel but for 8.5 cells (never less than one cell);
    it follows "Use Expression" in a hop. Message thread. */
class IndexPointPropertyPanel : public QelPropertyPanel
{
public:
    IndexPointPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~IndexPointPropertyPanel() override;

    void setIndexPoint (IndexPoint* cell);
    void refreshProperties();
    void attachToModel();
    void detachFromModel();

    /** Any thread, under the model lock: stops listening to the cell. */
    void willBeDeleted (Comp::Component* component) override;
    void resized() override;

    static int expressionHeight (int panelHeight, int cellSize);

    juce::PropertyComponent* getExpressionRow() const noexcept { return expressionRow; }

private:
    /** Whether the cell's tags convert as numbers or as the same kind of text. */
    static bool showsCellValue (IndexPoint& cell);
    void updateExpressionRowEnabled();

    juce::WeakReference<Comp::Component> cell;
    juce::PropertyComponent* expressionRow = nullptr;
    std::unique_ptr<ModelValueWatch> useExpression;
    std::atomic<bool> listening { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IndexPointPropertyPanel)
};
