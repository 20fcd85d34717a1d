#pragma once

#include "QelPropertyPanel.h"

#include "GUI/Binding/ModelValueWatch.h"

#include <memory>

class IndexPoint;

/** The panel of one matrix cell: name, the cell value (for a pair of tags that converts),
    the cell's script and its switch, path and description. Every resize rebuilds the
    rows, so the script row fills the panel but for 8.5 cells (never less than one cell);
    it follows "Use Expression" in a hop. Message thread. */
class IndexPointPropertyPanel : public QelPropertyPanel
{
public:
    using QelPropertyPanel::QelPropertyPanel;
    ~IndexPointPropertyPanel() override;

    void setIndexPoint (IndexPoint* cell);
    void resized() override;

    static int expressionHeight (int panelHeight, int cellSize);

    juce::PropertyComponent* getExpressionRow() const noexcept { return expressionRow; }

private:
    void forgetRows() override;
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;
    /** Whether the cell's tags convert as numbers or as the same kind of text. */
    static bool showsCellValue (IndexPoint& cell);
    void attachToModel (Comp::Component& object) override;
    void detachFromModel() override;
    void updateExpressionRowEnabled();

    juce::PropertyComponent* expressionRow = nullptr;
    std::unique_ptr<ModelValueWatch> useExpression;   // stays after a deletion: message thread

    JUCE_DECLARE_NON_COPYABLE (IndexPointPropertyPanel)
};
